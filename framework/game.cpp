/*
 * Runs one game from title to end. Each frame arrives in frameScript(), which picks the title,
 * instruction, set-up or end step, or builds the play view named by the frame's label. The title
 * opens the store and restores or resets Data; set-up empties the inventory column, and shortly
 * afterwards startgame() hooks up input and the timer and shows the view to resume. From then on
 * clicks reach route(), whose view changes lead back into frameScript(). Flags, the view label and
 * the play time go to both Data and the store, while visit_ and tornDown_ tell running or delayed
 * steps that their view or play is over.
 */
#include "framework/game.hpp"

#include <cmath>

#include "framework/furniture.hpp"
#include "framework/patterns/looks.hpp"
#include "framework/presentation.hpp"
#include "platform/runtime.hpp"
#include "platform/sound.hpp"

namespace framework {

using platform::Clip;
using platform::Event;
using platform::EventType;
using platform::List;
using platform::Value;

namespace {
// Searching backwards from position 0 can match only at the very start, so the rest of a long
// string is not scanned.
bool startsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }
}  // namespace

// ---------------------------------------------------------------- SceneClip

GameMc* SceneClip::game() const { return GameMc::of(*this); }

// ---------------------------------------------------------------- construction

GameMc::GameMc(GameRootMc& root) : root_(&root) {
    const GameTables& s = root.tables();
    config_ = familyConfig(s.family, s.tweaks, s.routes);
    // The map holds pointers into the root's tables, so those must stay in place and unchanged
    // while this clip lives. Of two views with the same label the later one wins.
    for (const auto& v : s.views) viewsByLabel_[v.label] = &v;
    for (const auto& w : s.windows)
        for (const auto& t : w.tags) windowByTag_[t] = w.label;
    w = platform::kStageWidth;
    h = platform::kStageHeight;
    role = platform::Role::Scene;
}

GameMc::~GameMc() {
    // This listener sits on the runtime's root and not on this clip, so it has to be taken off
    // here, or it could still be called after the clip is gone.
    if (hasRuntime()) runtime().root().off(EventType::Release, stageReleaseKey());
}

// The walk starts at the clip itself, so the game clip finds itself too.
GameMc* GameMc::of(const Clip& c) {
    for (const Clip* p = &c; p; p = p->parent())
        if (auto g = dynamic_cast<const GameMc*>(p)) return const_cast<GameMc*>(g);
    return nullptr;
}

Data& GameMc::data() const { return root_->data(); }
const GameTables& GameMc::tables() const { return root_->tables(); }

// Slots count from 1 to kSlots and index 0 stays unused. A number outside that range reads as not
// placed, and setPlaced() ignores it.
bool GameMc::placed(int k) const { return k >= 1 && k <= kSlots && placed_[k]; }
void GameMc::setPlaced(int k, bool v) {
    if (k >= 1 && k <= kSlots) placed_[k] = v;
}

bool GameMc::flag(const std::string& name) const { return data().flag(name); }

void GameMc::setFlag(const std::string& name) { setFlag(name, true); }

void GameMc::setFlag(const std::string& name, bool value) {
    // Data decides first: it refuses an undeclared name, and then nothing is stored and no clue is
    // refreshed.
    if (!data().setFlag(name, value)) return;
    storeSet(name, value);
    refreshClues(*this);  // a clue its puzzle now takes shows at once
}

void GameMc::storeSet(const std::string& key, const Value& v) {
    // Until the title frame has opened the store, a write is dropped without notice.
    if (sharedobj) sharedobj->set(key, v);
}

void GameMc::setViewDone(const std::string& view, bool done) {
    // Leaves when nothing changes, so the list is written only for a real change: insert() reports
    // false for a view already in the set, and erase() returns 0 for one that is not.
    if (done ? !doneViews.insert(view).second : doneViews.erase(view) == 0) return;
    platform::List names(doneViews.begin(), doneViews.end());
    storeSet(kDoneViewsKey, names);
}

// Only the exact text "saved" counts. A store that holds just a label or a language is no saved
// game, so the title resets Data and keeps Continue hidden.
bool GameMc::hasSaved() const {
    if (!sharedobj) return false;
    auto s = sharedobj->getText("saved");
    return s && *s == "saved";
}

void GameMc::showView(const std::string& label) {
    if (label.empty()) return;
    gotoAndStop(label);
}

void GameMc::delayInView(double ms, std::function<void()> fn) {
    // The visit number is compared, not the label, so the step is also dropped when the player
    // left the view and came back to it before the time was up.
    const uint64_t v = visit_;
    delay(ms, [this, v, fn = std::move(fn)] {
        if (visit_ == v) fn();
    });
}

void GameMc::deferEnd(double ms, std::function<void()> end) {
    // The end is kept in a member and not in the timer, so finishPendingEnd() can run it early;
    // the timer then finds nothing left to do. There is room for one waiting end, and a later call
    // replaces it.
    pendingEnd_ = std::move(end);
    delay(ms, [this] { finishPendingEnd(); });
}

void GameMc::finishPendingEnd() {
    if (!pendingEnd_) return;
    // Moved out and cleared before the call, so an end that comes back here, directly or through
    // the timer, does not run twice, and one that defers a new end does not have it wiped.
    std::function<void()> end = std::move(pendingEnd_);
    pendingEnd_ = nullptr;
    end();
}

// The step's own clip path goes before the default one. A path that finds no clip leaves a trace
// and changes nothing, so a wrong table entry does not stop the game.
void GameMc::runStep(const TargetStep& s, const std::string& defaultClip) {
    if (s.kind == Step::None) return;
    const std::string path = s.clip.empty() ? defaultClip : s.clip;
    Clip* c = find(path);
    if (!c) {
        platform::trace("step: no clip \"" + path + "\" in view \"" + view() + "\"");
        return;
    }
    switch (s.kind) {
        case Step::PlayFrom:
            c->gotoAndPlay(s.frame);
            break;
        case Step::PlayFromLabel:
            c->gotoAndPlay(s.label);
            break;
        case Step::ShowFrame:
            c->gotoAndStop(s.frame);
            break;
        case Step::ShowLabel:
            c->gotoAndStop(s.label);
            break;
        case Step::PlayOn:
            c->play();
            break;
        case Step::None:
            break;
    }
}

// ---------------------------------------------------------------- frames

void GameMc::frameScript(int f) {
    // Counted before anything else, so the script below already runs under the new number and
    // whatever was bound to the previous showing is out of date.
    ++visit_;
    const ShellFrames& sh = tables().shell;
    if (f == sh.start) return titleFrame();
    if (f == sh.inst) return instFrame();
    if (f == sh.game) return setupFrame();
    if (f == sh.cong) return congFrame();
    std::string label = frameLabel();
    if (const ViewDef* v = viewDef(label)) viewFrame(*v);
}

const ViewDef* GameMc::viewDef(const std::string& label) const {
    auto it = viewsByLabel_.find(label);
    return it == viewsByLabel_.end() ? nullptr : it->second;
}

// Settles the Default setting by label and family; an explicit setting in the view goes before
// both. In family B, for example, "main1" records its label without the saved mark and "main2"
// records nothing, while in APrime "main2" records both. A "zoom" view records both in every
// family.
bool GameMc::recordsLabel(const ViewDef& v, bool& saved) const {
    Records r = v.records;
    if (r == Records::Default) {
        if (startsWith(v.label, "zoom")) {
            r = Records::LabelAndSaved;
        } else if (startsWith(v.label, "main")) {
            switch (config_.family) {
                case Family::A:
                case Family::C:
                case Family::CPrime:
                    r = Records::LabelAndSaved;
                    break;
                case Family::APrime:
                    r = v.label == "main1" ? Records::Label : Records::LabelAndSaved;
                    break;
                case Family::B:
                    r = v.label == "main1" ? Records::Label : Records::No;
                    break;
            }
        } else {
            r = Records::No;
        }
    }
    saved = r == Records::LabelAndSaved;
    return r != Records::No;
}

void GameMc::recordView(bool writeSaved) {
    data().currentlabel = view();
    storeSet("labelname", data().currentlabel);
    // This mark is what hasSaved() looks for, so writing it is what makes Continue appear at the
    // next title.
    if (writeSaved) storeSet("saved", std::string("saved"));
}

void GameMc::viewFrame(const ViewDef& v) {
    // A clip's fun(), a pickup or the hook may show another view, which runs frameScript() again
    // inside this call. Once visit_ differs from this number, the rest belongs to a view that is
    // gone and must not run.
    const uint64_t me = visit_;
    // A clip of this view that ended the game while it was built leaves the cleared store alone.
    if (tornDown_) return;
    bool saved = false;
    if (recordsLabel(v, saved)) recordView(saved);
    if (!v.back.empty()) backFrame = v.back;
    for (const auto& f : v.clueFlags) setFlag(f);
    for (const auto& path : v.funClips) {
        if (visit_ != me) return;
        if (auto* s = dynamic_cast<SceneClip*>(find(path)))
            s->fun();
        else
            platform::trace("view \"" + v.label + "\": \"" + path + "\" is no scene clip with fun()");
    }
    for (const auto& p : v.pickups) {
        if (visit_ != me) return;
        // A pickup's clip is found by its number: id 7 is the child "pt7". One that is absent is
        // skipped.
        Clip* c = child("pt" + std::to_string(p.id));
        if (!c) continue;
        // The flag is set once the item has been taken, so a view shown again, or a continued
        // game, does not offer it twice.
        if (flag(p.flag)) {
            c->visible = false;
            continue;
        }
        c->buttonMode = true;
        std::weak_ptr<Clip> wc = c->weak_from_this();
        // The pickup entry is captured by copy and the clip weakly, so the listener neither keeps
        // the clip alive nor touches one that has been removed.
        c->on(EventType::Click, "takeFun", [this, p, wc](Event&) {
            auto cl = wc.lock();
            if (!cl) return;
            if (!p.needs.empty() && !flag(p.needs)) return;  // stays on offer, still listening
            playsound("itemcollect");
            clickFunction(p.id, p.flag);
            cl->visible = false;
            cl->off(EventType::Click, "takeFun");
        });
    }
    // The hook comes after the pickups are set up, so it can still change them. If it moves to
    // another view, that view's own run does the marking below.
    if (visit_ == me && v.hook) v.hook(*this);
    if (visit_ != me) return;
    markRouted();
    patterns::showState(*this);
}

void GameMc::titleFrame() {
    stop();
    Data& d = data();
    d.stageIns = this;
    Dummy = 1;
    clicked = false;
    globalMc = nullptr;
    goingToGame_ = false;
    slotCache_.clear();
    // Has to come before fun(), hasSaved() and sharedfun(), which all read this store.
    sharedobj.emplace(runtime().stores().open(std::to_string(tables().catalogue), tables().storeName));
    if (config_.language != LanguageRestore::None) fun();
    Clip* cont = child("continuebtn");
    Clip* play = child("playbtn");
    if (cont) {
        cont->visible = false;
        cont->buttonMode = true;
        cont->on(EventType::Click, "continuefun", [this](Event&) { continuefun(); });
    }
    if (play) {
        play->buttonMode = true;
        play->on(EventType::Click, "playfn", [this](Event&) {
            if (config_.newGameAlwaysClears)
                playfn1();
            else
                playfn();
        });
    }
    if (!hasSaved()) {
        d.resets();
    } else {
        // Progress is loaded here already, before any button is pressed; Continue then only has to
        // move on to the game frame.
        sharedfun();
        if (cont) cont->visible = true;
    }
    d.stageIns = this;
    // Out of play from here on: markRouted() does nothing, and soundreset() clears the pause
    // without starting the sound panel.
    sount = false;
    pausevar = false;
}

// Takes the language number from one of two stored keys, and the setting decides which goes first.
// With Dummy 2 and langvar 3 stored, LangvarFirst gives 3 and the other order gives 2. With
// neither stored, langvar stays as it is.
void GameMc::fun() {
    if (!sharedobj) return;
    auto dummy = sharedobj->getInt("Dummy");
    auto lv = sharedobj->getInt("langvar");
    if (config_.language == LanguageRestore::LangvarFirst) {
        if (dummy && !lv) {
            data().langvar = *dummy;
            lang();
        } else if (lv) {
            data().langvar = *lv;
            lang();
        }
        return;
    }
    if (dummy) {
        data().langvar = *dummy;
        lang();
    } else if (lv) {
        data().langvar = *lv;
        lang();
    }
}

void GameMc::sharedfun() {
    if (!sharedobj) return;
    Data& d = data();
    d.restoreFrom(*sharedobj);
    // An unknown or non-recording label resumes at the first room view.
    d.currentlabel = "main1";
    if (auto l = sharedobj->getText("labelname")) {
        bool saved = false;
        const ViewDef* v = viewDef(*l);
        if (v && recordsLabel(*v, saved)) d.currentlabel = *l;
    }
}

void GameMc::playfn() {
    if (view() != "start") return;
    if (config_.newGameSound && !config_.newGameSoundAfterClear) btnsound();
    // Read before the store is cleared, which would lose it; further down it goes into Data and
    // the emptied store as langvar. A stored 2 thus carries over into the new game, and without
    // one Dummy still has the 1 set by the title frame.
    auto dummy = sharedobj ? sharedobj->getInt("Dummy") : std::nullopt;
    if (dummy)
        Dummy = *dummy;
    else
        data().langvar = 1;
    // Any stored key means an earlier game: a new game never inherits it.
    if (sharedobj && !sharedobj->empty()) {
        data().resets();
        sharedobj->clear();
    }
    if (config_.newGameSound && config_.newGameSoundAfterClear) btnsound();
    data().langvar = Dummy;
    storeSet("langvar", data().langvar);
    showView("inst");
}

// Unlike playfn(), this starts over without carrying the stored language number across the clear.
void GameMc::playfn1() {
    if (view() != "start") return;
    data().resets();
    if (sharedobj) sharedobj->clear();
    showView("inst");
}

void GameMc::toGameAfter(double ms, bool sound) {
    if (goingToGame_) return;  // first press only
    goingToGame_ = true;
    if (sound) btnsound();
    if (ms <= 0) {
        showView("game");
        return;
    }
    // The frame is remembered so that a late timer does not pull the player into the game from
    // some other frame reached meanwhile. The title, instruction and set-up frames each allow a
    // new press again.
    const int from = currentFrame();
    delay(ms, [this, from] {
        if (currentFrame() == from) showView("game");
    });
}

void GameMc::continuefun() { toGameAfter(config_.continueDelayMs, config_.continueSound); }

void GameMc::instFrame() {
    stop();
    goingToGame_ = false;
    if (Clip* b = child("backbtn")) {
        b->buttonMode = true;
        b->on(EventType::Click, "backfn", [this](Event&) { backfn(); });
    }
    // The language number serves directly as the frame number of the text clip, so langvar 2 shows
    // its frame 2.
    if (Clip* t = child("ins_txtbox")) t->gotoAndStop(data().langvar);
    // Instructions in a scroll panel of the game: the how-to lines go into its empty text rather
    // than over it.
    if (Clip* howto = child("fw_howto"))
        for (const auto& c : children())
            if (auto* panel = dynamic_cast<DragScrollMc*>(c.get()); panel && panel->visible)
                if (Clip* content = panel->child("content_mc"); content && content->text.empty()) {
                    content->text = howto->text;
                    howto->visible = false;
                    break;
                }
}

void GameMc::backfn() { toGameAfter(config_.instDelayMs, config_.instSound); }

void GameMc::setupFrame() {
    stop();
    goingToGame_ = false;
    // Emptied before reading the store, so a new game, whose store was cleared, does not keep the
    // marks of the one before. Entries that are not text are skipped.
    doneViews.clear();
    if (auto names = sharedobj ? sharedobj->getList(kDoneViewsKey) : std::nullopt)
        for (const auto& n : *names)
            if (const auto* v = std::get_if<std::string>(&n)) doneViews.insert(*v);
    if (config_.captions == CaptionStyle::Pages)
        if (Clip* t = child("text_mc")) t->visible = false;
    strInventoryObject.assign(1, std::string());
    for (const auto& it : tables().items) {
        // Captions are indexed by item id, so the list grows to the highest id: id 12 makes it 13
        // long, with empty text in the gaps. The upper bound keeps one stray id from making it
        // huge.
        if (it.id < 1 || it.id > 10000) continue;
        if (strInventoryObject.size() <= static_cast<size_t>(it.id)) strInventoryObject.resize(it.id + 1);
        strInventoryObject[it.id] = it.caption;
    }
    nums = 0;
    ScrollbarContentExampleView();
    posXarray.clear();
    posYarray.clear();
    // The column is empty until the start of play builds it from the records: nothing of an
    // ended game, and no fresh slot's first picture, shows meanwhile.
    slotCache_.clear();
    for (int k = 1; k <= kSlots; ++k) {
        setPlaced(k, false);
        if (ContainerMc* s = slot(k)) s->visible = false;
    }
    const int frame = currentFrame();
    // The start waits a moment and is dropped if the clip has left the set-up frame by then.
    delay(5, [this, frame] {
        if (currentFrame() == frame) startgame();
    });
    sount = true;
    mcCustom = this;
    Mc_root = root_->parentContainer;
    data().stageIns = this;
}

void GameMc::startgame() {
    // Must be cleared before showView() below, because viewFrame() returns at once while it is
    // set.
    tornDown_ = false;
    if (config_.captions == CaptionStyle::TextShown)
        if (Clip* t = child("txtObject")) t->visible = false;
    if (config_.startClearsBackFrame) backFrame.clear();
    lastFrame.clear();
    lastobj.clear();
    Data& d = data();
    d.bgsoundon = true;
    d.effctsound = true;
    if (SoundPanelMc* p = soundPanel()) p->Soundinit();
    inventaryitemcount = kSlots;
    interaction();
    hideinventary();
    // Rules for items that should already be gone are applied before the first view is shown, so
    // its script meets the inventory as it should stand.
    inerwindowfun();
    if (tables().onStartOfPlay) tables().onStartOfPlay(*this);
    // One listener on the game clip serves the clicks of the clips inside it; route() tells them
    // apart by the name of the event's target.
    on(EventType::Click, "zoomFun", [this](Event& e) { zoomFun(e); });
    // Clips a scene clip places later (a door that opens onto a hotspot) get the hand cursor on
    // the next frame.
    on(EventType::EnterFrame, "markRouted", [this](Event&) {
        markRouted();
        patterns::showState(*this);
        // Also runs while a target is still lit after the drag has ended, so that its light is put
        // out.
        if (clicked || !dropGlow_.expired()) updateDropGlow();
    });
    showView(d.currentlabel);
    if (view() == "game") showView("main1");  // a label the game clip lacks
}

void GameMc::interaction() {
    // A timer left from an earlier start is cancelled first, or each second of play would count
    // twice.
    if (id) cancelTimer(id);
    id = every(1000, [this] { timerfun(); });
    if (!hasSaved())
        if (Clip* t = child("timeText")) t->text = "0:0";
    if (Clip* m = child("btnMute")) {
        m->buttonMode = true;
        m->on(EventType::Click, "soundActions", [this](Event&) { soundActions(); });
    }
    if (Clip* p = child("pausebut")) {
        p->buttonMode = true;
        p->on(EventType::Press, "pauseGame", [this](Event&) { pauseGame(); });
    }
}

// Minutes and seconds with at least two digits and no hours: 65 gives "01:05" and 3725 gives
// "62:05". Negative input counts as 0.
std::string GameMc::timeText(int32_t seconds) {
    if (seconds < 0) seconds = 0;
    auto two = [](int v) { return v < 10 ? "0" + std::to_string(v) : std::to_string(v); };
    return two(seconds / 60) + ":" + two(seconds % 60);
}

void GameMc::timerfun() {
    // Paused seconds are not counted, so they reach neither the stored time nor the score.
    if (pausevar) return;
    Data& d = data();
    ++d.timeCount;
    storeSet("timeCount", d.timeCount);
    // With this setting one second of play is enough to make a game that can be continued,
    // whichever view it is in.
    if (config_.timerWritesSaved) storeSet("saved", std::string("saved"));
    const int s = d.timeCount % 60, m = d.timeCount / 60;
    if (mcCustom) mcCustom->timerFun(m, s);
    std::string t = timeText(d.timeCount);
    min = t.substr(0, t.find(':'));
    sec = t.substr(t.find(':') + 1);
    if (Clip* tt = child("timeText")) tt->text = t;
}

void GameMc::pauseGame() {
    pausevar = true;
    if (Clip* p = child("pauseMc")) p->gotoAndStop(2);
    runtime().sound().stopAll();
}

// Lifts the pause, but takes it back if the pause overlay is still open: coming back to the
// application must not set the clock going behind it. The sound panel is started again only in
// play and with the overlay closed.
void GameMc::soundreset() {
    pausevar = false;
    if (!sount) return;
    Clip* p = child("pauseMc");
    if (p && p->currentFrame() != 1) {
        pausevar = true;  // still paused behind the overlay
        return;
    }
    if (SoundPanelMc* s = soundPanel()) s->Soundinit();
}

void GameMc::unhookSlots() {
    for (int k = 1; k <= kSlots; ++k) {
        ContainerMc* s = slot(k);
        if (!s) continue;
        s->off(EventType::Press, "downFun");
        if (config_.removelUnhooksHover) {
            s->off(EventType::HoverIn, "mouseOver");
            s->off(EventType::HoverOut, "mouseOut");
        }
    }
}

void GameMc::removel() {
    // Set first, so view scripts that still run during or after the clean-up record nothing. The
    // rest undoes what startgame() and interaction() set up; startgame() hooks it all up again.
    tornDown_ = true;
    runtime().sound().stopAll();
    if (id) {
        cancelTimer(id);
        id = 0;
    }
    unhookSlots();
    // A slot in mid-drag is let go without testing any drop rule.
    if (globalMc) {
        globalMc->stopDrag();
        globalMc = nullptr;
    }
    setDropGlow(nullptr);
    clicked = false;
    if (Clip* m = child("btnMute")) m->off(EventType::Click, "soundActions");
    if (Clip* p = child("pausebut")) p->off(EventType::Press, "pauseGame");
    off(EventType::Release, "upFun");
    runtime().root().off(EventType::Release, stageReleaseKey());
    off(EventType::Click, "zoomFun");
    off(EventType::EnterFrame, "markRouted");
}

// Adds 1000 to a million divided by the seconds, rounded to the nearest whole number by adding
// half the divisor before dividing. For 600 seconds that is 2000600 / 1200 = 1667, so 2667. The
// 64-bit type keeps the doubled seconds from overflowing.
int GameMc::score(int32_t seconds) {
    const int64_t s = seconds < 1 ? 1 : seconds;  // 0 seconds count as 1
    return static_cast<int>(1000 + (2000000 + s) / (2 * s));
}

void GameMc::congFrame() {
    stop();
    slotCache_.clear();
    // Score and time are read before resets() below clears the record they come from.
    if (Clip* s = child("score")) s->text = std::to_string(score(data().timeCount));
    if (Clip* e = child("fw_escaped")) e->text = "You escaped\nin " + timeText(data().timeCount);
    runtime().sound().stopAll();
    data().resets();
    // A finished game leaves nothing behind to continue.
    if (sharedobj) sharedobj->clear();
    if (Clip* b = child("playagnbtn")) {
        b->buttonMode = true;
        b->on(EventType::Click, "playagnfn", [this](Event&) { playagnfn(); });
    }
    sount = false;
    // mcCustom is set by the set-up frame; without it this clip makes the launcher calls itself.
    GameMc* custom = mcCustom ? mcCustom : this;
    custom->checkRFun();
    custom->shared_object();
    if (Clip* b = child("MainMeneumc")) {
        b->buttonMode = true;
        b->on(EventType::Click, "ff", [this](Event&) { ff(); });
    }
}

void GameMc::playagnfn() {
    data().resets();
    if (sharedobj) sharedobj->clear();
    // The title's script then finds no saved mark and offers a new game only.
    showView("start");
}

void GameMc::ff() {
    // Mc_root is null until set-up has run, and also when the root was given no launcher, so this
    // and the forwarders below then do nothing.
    if (Mc_root) Mc_root->MainMenu();
}

void GameMc::rFun() {
    if (Mc_root) Mc_root->rFun();
}

void GameMc::checkRFun() {
    if (Mc_root) Mc_root->checkRFun();
}

void GameMc::shared_object() {
    if (Mc_root) Mc_root->shared_object(root_->WalkThrough_url_no);
}

// ---------------------------------------------------------------- sound

void GameMc::btnsound() {
    // The effects switch is not asked here, unlike in playsound(): this sound also belongs to the
    // title and instruction buttons, which come before startgame() turns effects on.
    if (config_.buttonSound.empty()) return;
    runtime().sound().play(config_.buttonSound, false, data().volumse);
}

void GameMc::playsound(const std::string& name) {
    if (!data().effctsound) return;
    runtime().sound().play(name, false, config_.effectsFullVolume ? 1.0 : data().volumse);
}

void GameMc::soundActions() {
    if (Clip* p = child("soundmc")) p->visible = true;
}

SoundPanelMc* GameMc::soundPanel() const { return dynamic_cast<SoundPanelMc*>(child("soundmc")); }

// ---------------------------------------------------------------- navigation

void GameMc::zoomFun(Event& e) {
    // The click may have changed the view or shown a clip, so the marks are brought up to date at
    // once and not on the next frame.
    route(e);
    markRouted();
    patterns::showState(*this);
}

// The order of the tests matters: fixed names first, then the game's routes, then names containing
// "zoom". The first route with the clip's name settles the click even if it leads nowhere, so a
// route can override the general rule for a "zoom" name.
void GameMc::route(Event& e) {
    if (!e.target) return;
    const std::string n = e.target->name();
    auto go = [this](const std::string& label) {
        // Checked before the sound, so a click that leads nowhere stays silent.
        if (label.empty() || !frameOf(label)) return;
        playsound(config_.navSound);
        showView(label);
    };
    if (n == "downbtn") return go(backFrame);
    if (n == "closeBtn") return closeWindow(true, true);
    // Nothing sets `prevsFrame`, so "closeBtn1" leads nowhere unless a game sets it.
    if (n == "closeBtn1" && config_.hasCloseBtn1) return go(prevsFrame);
    if (n == "clstn" && config_.hasClstn) return closeWindow(false, false);
    if (n == "main") return go("main");
    for (const auto& r : config_.routes) {
        if (r.name != n) continue;
        std::string target = (!r.when || r.when(*this)) ? r.view : r.otherwise;
        if (target.empty() || !frameOf(target)) return;
        // A window opened by a route returns to this view and has no opener slot.
        if (startsWith(target, "iner")) {
            // Taken before go() changes the view, while view() still names the one to return to.
            // The empty lastobj tells closeWindow() that no slot opened this window.
            lastFrame = view();
            lastobj.clear();
        }
        return go(target);
    }
    if (n.find("zoom") != std::string::npos) {
        // The clip's name doubles as the view label, so a clip "zoom3" shows the view "zoom3". The
        // guard can refuse it for the present state of the game.
        if (tables().zoomGuard && !tables().zoomGuard(*this, n)) return;
        go(n);
    }
}

// Answers for route() without acting, so a change to the names or their order there must be made
// here too. It asks neither a route's condition nor the zoom guard: a clip counts if either
// outcome of its route exists, even when a click does nothing just now.
bool GameMc::routes(const std::string& n) const {
    auto shows = [this](const std::string& label) { return !label.empty() && frameOf(label) > 0; };
    if (n == "downbtn") return shows(backFrame);
    if (n == "closeBtn") return true;
    if (n == "closeBtn1") return config_.hasCloseBtn1 && shows(prevsFrame);
    if (n == "clstn") return config_.hasClstn;
    if (n == "main") return shows("main");
    for (const auto& r : config_.routes)
        if (r.name == n) return shows(r.view) || shows(r.otherwise);
    return n.find("zoom") != std::string::npos && shows(n);
}

// Walks the clip tree with its own stack and only ever turns the hand cursor on, so it can be
// repeated on every frame without harm. Clips that are already buttons are left as they are.
void GameMc::markRouted() {
    if (!inPlay()) return;
    std::vector<Clip*> stack;
    for (const auto& c : children()) stack.push_back(c.get());
    while (!stack.empty()) {
        Clip* c = stack.back();
        stack.pop_back();
        if (!c->buttonMode && routes(c->name())) c->buttonMode = true;
        // Below a clip that takes its children's input the router sees that clip's name only.
        if (c->mouseChildren)
            for (const auto& k : c->children()) stack.push_back(k.get());
    }
}

void GameMc::closeWindow(bool showOpener, bool runRemovals) {
    ContainerMc* opener = nullptr;
    // lastobj names the slot that opened the window: "i5" gives slot 5. Its strName, used further
    // down, names the item lying in it, which may have a different number.
    if (startsWith(lastobj, "i")) {
        Clip* c = slot(std::atoi(lastobj.c_str() + 1));
        opener = dynamic_cast<ContainerMc*>(c);
    }
    if (showOpener && opener && placed(opener->number())) opener->visible = true;
    if (!lastFrame.empty() && frameOf(lastFrame)) playsound(config_.navSound);
    if (runRemovals && opener) {
        // Copied, so every rule is compared with the item the slot held on closing, even if
        // visiblefalse() changes the slot during the loop.
        const std::string tag = opener->strName;
        for (const auto& r : tables().closeRemovals)
            if (tag == "i" + std::to_string(r.item) && r.when.holds(*this)) visiblefalse(r.item);
    }
    // With no lastFrame this changes nothing, and no sound was played above either.
    showView(lastFrame);
}

void GameMc::inerwindowfun() {
    for (const auto& r : tables().startRemovals)
        if (r.when.holds(*this)) visiblefalse(r.item);
}

// True when all numbered flags are set: n = 3 with prefix "a" asks a1, a2 and a3. A count of zero
// or less gives false, so an empty group does not pass as solved, and an undeclared name reads
// false and fails the whole group.
bool GameMc::checkvariables(int n, const std::string& prefix) const {
    if (n <= 0) return false;
    for (int i = 1; i <= n; ++i)
        if (!flag(prefix + std::to_string(i))) return false;
    return true;
}

}  // namespace framework
