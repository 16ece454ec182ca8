/*
 * Runs the clips around the puzzles: sound panel, pause overlay, menu confirmation, hint panel,
 * scroll panel, and link and pointer clips. Most do their wiring in frameScript() on arriving at a
 * frame, looking children up by name and skipping those that are absent. Handlers carry a string
 * key, by which they are later taken off. Shared state such as volume and switches lives in the
 * game's data, reached through the enclosing GameMc, which may be null.
 */
#include "framework/furniture.hpp"

#include <cmath>
#include <limits>
#include <sstream>

#include "framework/game.hpp"
#include "platform/runtime.hpp"
#include "platform/services.hpp"
#include "platform/sound.hpp"

namespace framework {

using platform::Clip;
using platform::Event;
using platform::EventType;

namespace {
// Null when the clip does not belong to a game, so callers check before use.
GameRootMc* rootOf(const Clip& c) {
    GameMc* g = GameMc::of(c);
    return g ? &g->root() : nullptr;
}
}  // namespace

// ---------------------------------------------------------------- sound panel

GameMc* SoundPanelMc::game() const { return GameMc::of(*this); }

void SoundPanelMc::init() {
    on(EventType::Added, "born", [this](Event&) { born(); });
}

void SoundPanelMc::born() {
    // Taken off first, so that the wiring below is done once.
    off(EventType::Added, "born");
    GameMc* g = game();
    Clip* knob = find("volumeslider.mc");
    if (traceKnob && knob) {
        std::ostringstream line;
        line << "volumeslider.mc.y " << knob->y;
        platform::trace(line.str());
    }
    // The knob's x as placed stands for volume zero. It must be read before the saved volume moves
    // the knob further down.
    if (knob) trackX = knob->x;
    // A row toggles wherever it is pressed: the switch with its label, and the lamp beside it.
    for (const char* n : {"effectsoundBtn", "effectMc"})
        if (Clip* b = child(n)) {
            b->buttonMode = true;
            b->on(EventType::Click, "effectcontrol", [this](Event&) { effectcontrol(); });
        }
    for (const char* n : {"bgsoundBtn", "musicMc"})
        if (Clip* b = child(n)) {
            b->buttonMode = true;
            b->on(EventType::Click, "bgcontrol", [this](Event&) { bgcontrol(); });
        }
    on(EventType::Removed, "died", [this](Event&) { died(); });
    on(EventType::EnterFrame, "checkSlider", [this](Event&) { checkSlider(); });
    if (knob) {
        knob->buttonMode = true;
        // A track 200 wide and 0 high lets the knob move sideways but not up or down.
        const platform::Rect track{trackX, knob->y, 200, 0};
        knob->on(EventType::Press, "dragSlider", [knob, track](Event&) { knob->startDrag(track); });
    }
    on(EventType::Release, "dropSlider", [this](Event&) {
        if (Clip* k = find("volumeslider.mc")) k->stopDrag();
    });
    if (Clip* c = child("_closeBtn")) {
        c->buttonMode = true;
        c->on(EventType::Click, "closefun", [this](Event&) { closefun(); });
    }
    // The reverse of checkSlider(): a volume of 0.25 puts the knob 50 to the right of trackX.
    if (knob && g) knob->x = trackX + g->data().volumse * 200;
    Soundinit();
    // The panel starts hidden, though Soundinit() has already started the music if it is switched
    // on.
    visible = false;
}

// Takes off the panel's own handlers, so the per-frame slider check ends with its removal.
void SoundPanelMc::died() {
    off(EventType::EnterFrame, "checkSlider");
    off(EventType::Release, "dropSlider");
    off(EventType::Removed, "died");
}

// Brings playback in line with the music setting. The old channel is stopped before a new one
// starts, or two copies of the music would overlap; -1 stands for no channel.
void SoundPanelMc::Soundinit() {
    GameMc* g = game();
    if (!g) return;
    auto& sound = runtime().sound();
    if (g->mySoundChanel >= 0) sound.stop(g->mySoundChanel);
    g->mySoundChanel = -1;
    if (g->data().bgsoundon) {
        g->mySoundChanel = sound.play("soundBg", true, g->data().volumse);
    } else {
        // With music off this silences every channel, not just the music's.
        sound.stopAll();
    }
    showSwitches();
}

void SoundPanelMc::effectfun() { showSwitches(); }

// Frame 1 of a switch shows on and frame 2 off. Without a device both show off, but the stored
// settings are not touched, so they show again once a device is there.
void SoundPanelMc::showSwitches() {
    GameMc* g = game();
    noDevice_ = runtime().sound().deviceMissing();
    const bool music = g && g->data().bgsoundon && !noDevice_;
    const bool effects = g && g->data().effctsound && !noDevice_;
    for (const char* n : {"bgsoundBtn", "musicMc"})
        if (Clip* c = child(n)) c->gotoAndStop(music ? 1 : 2);
    for (const char* n : {"effectsoundBtn", "effectMc"})
        if (Clip* c = child(n)) c->gotoAndStop(effects ? 1 : 2);
    if (Clip* t = child("deviceTxt")) t->text = noDevice_ ? "No sound device" : "";
}

void SoundPanelMc::bgcontrol() {
    if (GameMc* g = game()) {
        // The setting is flipped first, because Soundinit() reads it to decide between playing and
        // stopping.
        g->data().bgsoundon = !g->data().bgsoundon;
        Soundinit();
    }
}

void SoundPanelMc::effectcontrol() {
    if (GameMc* g = game()) {
        g->data().effctsound = !g->data().effctsound;
        effectfun();
    }
}

void SoundPanelMc::closefun() { visible = false; }

// Runs every frame and polls the knob, so dragging changes the volume without a handler of its
// own.
void SoundPanelMc::checkSlider() {
    // The device is opened after the first frame, and may be missing.
    if (runtime().sound().deviceMissing() != noDevice_) showSwitches();
    Clip* knob = find("volumeslider.mc");
    GameMc* g = game();
    if (!knob || !g) return;
    // Rounds to the nearest whole step: an offset of 49.6 becomes 50, which gives volume 0.25.
    // num1 holds the last step, so a resting knob causes no further writes.
    const double v = std::floor(knob->x - trackX + 0.5);
    if (v == num1) return;
    num1 = v;
    g->data().volumse = std::clamp(v / 200, 0.0, 1.0);
    // The new volume reaches music already playing; otherwise Soundinit() picks it up at the next
    // start.
    if (g->mySoundChanel >= 0) runtime().sound().setVolume(g->mySoundChanel, g->data().volumse);
}

// ---------------------------------------------------------------- pause overlay

void PauseOverlayMc::frameScript(int frame) {
    stop();
    // Off: not drawn and not hit; on: covers the play view and takes every press.
    visible = frame != 1;
    if (frame == 1) return;
    if (Clip* mc = child("MC")) {
        mc->buttonMode = true;
        // Wired on reaching a shown frame, and removed by resetpause() before the overlay returns
        // to frame 1.
        mc->on(EventType::Click, "resetpause", [this](Event&) { resetpause(); });
    }
}

void PauseOverlayMc::resetpause() {
    if (Clip* mc = child("MC")) mc->off(EventType::Click, "resetpause");
    gotoAndStop(1);
    if (GameMc* g = GameMc::of(*this)) g->soundreset();
}

// ---------------------------------------------------------------- menu confirm

void MenuConfirmMc::frameScript(int frame) {
    stop();
    // Frame 1 is the resting button and frame 2 the question. On the first arrival at frame 1
    // nothing has been recorded yet, so goBack() changes nothing.
    if (frame == 1) goBack();
    if (frame == 2) comeForward();
    if (frame == 1) {
        if (Clip* b = child("MainMeneumc")) {
            b->buttonMode = true;
            b->on(EventType::Click, "ff", [this](Event&) { gotoAndStop(2); });
        }
        return;
    }
    if (Clip* y = child("yesBtn")) {
        y->buttonMode = true;
        y->on(EventType::Click, "coll", [this](Event&) { coll(); });
    }
    if (Clip* n = child("noBtn")) {
        n->buttonMode = true;
        n->on(EventType::Click, "coll_no", [this](Event&) { gotoAndStop(1); });
    }
}

// Records the siblings drawn above this clip, from bottom to top, then moves it over them. With A,
// this, B, C it records B and C, and the order becomes A, B, C, this.
void MenuConfirmMc::comeForward() {
    Clip* p = parent();
    if (!p) return;
    above_.clear();
    for (size_t i = p->childIndex(this) + 1; i < p->children().size(); ++i)
        above_.push_back(p->children()[i]);
    p->bringToFront(this);
}

// Raising the recorded siblings in their old order restores the stacking: A, B, C, this becomes A,
// this, B, C. Siblings that have since been discarded, destroyed or moved to another parent are
// passed over.
void MenuConfirmMc::goBack() {
    Clip* p = parent();
    for (const auto& w : above_)
        if (auto c = w.lock(); c && p && c->parent() == p && !c->discarded()) p->bringToFront(c.get());
    above_.clear();
}

// The answer "yes": the game's removel() runs before the main menu is called for.
void MenuConfirmMc::coll() {
    GameMc* g = GameMc::of(*this);
    if (!g) return;
    g->removel();
    if (g->Mc_root) g->Mc_root->MainMenu();
}

// ---------------------------------------------------------------- hint panel

void HintPanelMc::frameScript(int frame) {
    stop();
    // Makes a child a button under the given key; a child this frame lacks is skipped.
    auto wire = [this](const char* name, const char* key, std::function<void()> fn) {
        if (Clip* b = child(name)) {
            b->buttonMode = true;
            b->on(EventType::Click, key, [fn](Event&) { fn(); });
        }
    };
    // Builds a handler that takes itself off and returns to frame 1. The names are kept as bare
    // pointers, so they must be string literals or otherwise outlive the handler.
    auto close = [this](const char* name, const char* key) {
        return [this, name, key] {
            if (Clip* b = child(name)) b->off(EventType::Click, key);
            gotoAndStop(1);
        };
    };
    if (frame == 1) wire("mcc", "faceFun", [this] { gotoAndStop(3); });
    if (frame == 3) {
        // Hidden on each arrival at this frame, until WalkthroughBtn has something to say in it.
        if (Clip* note = child("hintNote")) note->visible = false;
        wire("buttonMc", "faceFun1", close("buttonMc", "faceFun1"));
        wire("txtBtn", "faceFun22", [this] { nextFrame(); });
    }
    if (frame == 4) {
        wire("buttonMc1", "faceFun2", close("buttonMc1", "faceFun2"));
        if (Clip* t = child("hintText"))
            if (GameMc* g = GameMc::of(*this)) {
                // Worked out on arrival, so the hint fits the game's progress at that moment.
                t->text = nextStepHint(*g);
                t->visible = true;
            }
    }
}

void WalkthroughBtn::frameScript(int frame) {
    if (frame != 1) return;
    buttonMode = true;
    on(EventType::Click, "linkClick", [this](Event&) { linkClick(); });
}

// The walkthrough's number comes from the game root, and its parent container does the opening.
void WalkthroughBtn::linkClick() {
    GameRootMc* r = rootOf(*this);
    // With no browser to open, the panel says so instead of doing nothing.
    if (!r || !r->parentContainer || !runtime().services().browser) {
        if (Clip* note = parent() ? parent()->child("hintNote") : nullptr) {
            note->text = kNoBrowserForWalkthrough;
            note->visible = true;
        }
        return;
    }
    r->parentContainer->walkthroughFun(r->WalkThrough_url_no);
}

void RateBtn::frameScript(int frame) {
    if (frame != 1) return;
    stop();
    buttonMode = true;
    on(EventType::Click, "faceFun", [this](Event&) {
        GameMc* g = GameMc::of(*this);
        GameRootMc* r = rootOf(*this);
        // With obj.ycon set, a browser is needed; without it, a rating service that reports itself
        // supported.
        const platform::Services& s = runtime().services();
        // The launcher opens the rating page in a browser, or in the store's own service.
        const bool canOpen =
            g && g->Mc_root && r && (r->obj.ycon ? s.browser != nullptr : s.rating && s.rating->supported());
        if (Clip* note = parent() ? parent()->child("rateNote") : nullptr) {
            note->text = canOpen ? "" : kNoStoreForRating;
            note->visible = !canOpen;
        }
        // Called even when the note has just said that nothing can be opened.
        if (g) g->rFun();
    });
}

// ---------------------------------------------------------------- drag-scroll panel

double DragScrollMc::windowHeight() const {
    // Without a mask the window counts as having no height.
    Clip* m = child("mask_mc");
    return m ? m->h : 0;
}

void DragScrollMc::frameScript(int frame) {
    if (frame != 1) return;
    Clip* scroller = find("scrollbar_mc.scroller_mc");
    Clip* content = child("content_mc");
    // The starting positions are the zero points scrollIt() measures from, so they are taken
    // before any drag.
    scrollerMinY = scroller ? scroller->y : 0;
    contentMaxY = content ? content->y : 0;
    padding = 40;
    if (Clip* m = child("mask_mc")) {
        m->visible = false;  // bounds the window only; never drawn
        if (content) content->setMask(m);
    }
    if (scroller) {
        scroller->buttonMode = true;
        scroller->on(EventType::Press, "dragIt", [this](Event&) { dragIt(); });
    }
}

// The release and per-frame handlers exist just for the length of a drag; dropIt() removes both.
void DragScrollMc::dragIt() {
    Clip* scroller = find("scrollbar_mc.scroller_mc");
    if (!scroller) return;
    scroller->startDrag(rect);
    dragging_ = true;
    on(EventType::Release, "dropIt", [this](Event&) { dropIt(); });
    on(EventType::EnterFrame, "scrollIt", [this](Event&) { scrollIt(); });
}

void DragScrollMc::dropIt() {
    if (Clip* scroller = find("scrollbar_mc.scroller_mc")) scroller->stopDrag();
    dragging_ = false;
    off(EventType::Release, "dropIt");
    off(EventType::EnterFrame, "scrollIt");
}

void DragScrollMc::scrollIt() {
    Clip* scroller = find("scrollbar_mc.scroller_mc");
    Clip* content = child("content_mc");
    // The height check also keeps the division below from dividing by zero.
    if (!scroller || !content || rect.h <= 0) return;
    // With rect.h 200 and the scroller 100 down, the fraction is 0.5. Content 500 high in a window
    // of 300 with padding 40 then moves up by 0.5 * 240 = 120.
    const double fraction = (scroller->y - scrollerMinY) / rect.h;
    content->y = contentMaxY - fraction * (content->h - windowHeight() + padding);
}

// ---------------------------------------------------------------- link buttons and pointer clips

void LinkButton::frameScript(int frame) {
    if (frame != 1) return;
    buttonMode = true;  // a link takes a click: the hand shows it
    on(EventType::Click, "linkClick", [this](Event&) { linkClick(); });
}

void LinkButton::linkClick() {
    GameRootMc* r = rootOf(*this);
    if (!r) return;
    auto it = r->obj.addresses.find(key_);
    // A missing address and an empty one are treated alike: a trace, and nothing opens.
    if (it == r->obj.addresses.end() || it->second.empty()) {
        platform::trace("link \"" + name() + "\": no address set for \"" + key_ + "\"");
        return;
    }
    platform::Browser* b = runtime().services().browser;
    // Without a browser the click passes silently.
    if (b) b->open(it->second);
}

void HandCursorMc::frameScript(int frame) {
    if (frame != 1) return;
    buttonMode = true;
    stop();
}

void MouseOffMc::frameScript(int frame) {
    if (frame != 1) return;
    if (!keepsPlaying) stop();
    // Both switches are needed: the first covers the clip itself, the second its children.
    mouseEnabled = false;
    mouseChildren = false;
}

}  // namespace framework
