// The inventory column, drag and drop, drop rules and inner windows of the game clip.
#include <algorithm>
#include <cmath>

#include "framework/game.hpp"
#include "framework/patterns/looks.hpp"
#include "platform/runtime.hpp"
#include "platform/scrollbar.hpp"

namespace framework {

using platform::Clip;
using platform::Event;
using platform::EventType;
using platform::List;
using platform::TweenProp;
using platform::Value;

namespace {
// The slot's card carries the look-closer mark while its item opens a window when pressed.
void markOpener(ContainerMc& s, const std::map<std::string, std::string>& windowByTag) {
    s.look.opens = windowByTag.count(s.strName) > 0;
}

// The height of the column's window: the configured one, stretched to the end of the slot it
// would cut, where that stays on the drawing area.
double wholeSlots(double configured, const Clip& content) {
    const Clip* container = content.child("mcContainer");
    const Clip* first = container ? container->child("i1") : nullptr;
    const Clip* second = container ? container->child("i2") : nullptr;
    if (!first || !second || second->y <= first->y) return configured;
    const double pitch = second->y - first->y;
    const double cut = std::floor((configured - first->y) / pitch);  // the first slot it may cut
    const double end = first->y + cut * pitch + first->h;
    if (end <= configured || first->y + cut * pitch >= configured) return configured;
    return content.y + end <= platform::kStageHeight ? end : configured;
}

// Fits the column's scroll bar to the held slots: a wheel notch moves one slot, a drag reaches no
// further than shows the last held slot whole (or than the column now stands), so it never
// scrolls the column to nothing but empty slots. A column left showing none of its items moves
// back.
void fitScroll(GameMc& g) {
    auto* bar = dynamic_cast<platform::ScrollBar*>(g.child("mcScrollbar"));
    Clip* content = g.child("mcContent");
    Clip* container = content ? content->child("mcContainer") : nullptr;
    const Clip* first = container ? container->child("i1") : nullptr;
    const Clip* second = container ? container->child("i2") : nullptr;
    if (!bar || !first || !second) return;
    const double pitch = second->y - first->y;
    const double span = container->h - g.config().scrollWindow;
    if (pitch <= 0 || span <= 0) return;
    int last = 0;
    for (int k = 1; k <= kSlots; ++k)
        if (g.placed(k)) last = k;
    const double window = wholeSlots(g.config().scrollWindow, *content);
    const int shown = std::max(1, int(std::floor((window - first->y - first->h) / pitch)) + 1);
    const double needed = std::max(0, last - shown) * pitch;
    const bool noneShown = last > 0 && first->y + (last - 1) * pitch + first->h <= -g.nums;
    bar->setStep(pitch / span);
    bar->setReach(std::max(needed, noneShown ? 0.0 : -g.nums) / span);
    if (noneShown) g.update(bar->position());
}
}  // namespace

int ContainerMc::number() const {
    const std::string& n = name();
    if (n.size() < 2 || n.size() > 3 || n[0] != 'i') return 0;
    int k = 0;
    for (size_t i = 1; i < n.size(); ++i) {
        if (n[i] < '0' || n[i] > '9') return 0;
        k = k * 10 + (n[i] - '0');
    }
    return k >= 1 && k <= kSlots ? k : 0;
}

ContainerMc* GameMc::slot(int k) const {
    if (k < 1 || k > kSlots) return nullptr;
    if (slotCache_.size() == kSlots + 1) {
        auto c = slotCache_[k].lock();
        if (c && !c->discarded()) return static_cast<ContainerMc*>(c.get());
    }
    Clip* container = find("mcContent.mcContainer");
    if (!container) return nullptr;
    slotCache_.assign(kSlots + 1, {});
    for (int i = 1; i <= kSlots; ++i)
        if (auto* s = dynamic_cast<ContainerMc*>(container->child("i" + std::to_string(i))))
            slotCache_[i] = s->weak_from_this();
    auto c = slotCache_[k].lock();
    return c ? static_cast<ContainerMc*>(c.get()) : nullptr;
}

std::optional<List> GameMc::slotRecord(int k) const {
    if (!sharedobj) return std::nullopt;
    auto l = sharedobj->getList("inven" + std::to_string(k));
    if (!l || l->size() < 4) return std::nullopt;
    const auto* placedV = std::get_if<bool>(&(*l)[0]);
    const auto* visibleV = std::get_if<bool>(&(*l)[1]);
    const auto* idV = std::get_if<int32_t>(&(*l)[2]);
    const auto* tagV = std::get_if<std::string>(&(*l)[3]);
    if (!placedV || !visibleV || !idV || !tagV || !*placedV) return std::nullopt;
    ContainerMc* s = slot(k);
    if (*idV < 1 || (s && *idV > s->totalFrames())) return std::nullopt;  // no picture for that id
    if (*tagV != "i" + std::to_string(*idV)) return std::nullopt;
    return l;
}

int GameMc::checkEmpyplace() const {
    const int n = std::min(inventaryitemcount, kSlots);
    for (int k = 1; k <= n; ++k)
        if (!placed(k) && !flying_[k]) return k;
    return 0;
}

// ---------------------------------------------------------------- pickup

void GameMc::clickFunction(int itemId, const std::string& flagName) {
    Data& d = data();
    if (!flagName.empty() && d.flag(flagName)) return;  // already taken from another source
    const int k = checkEmpyplace();
    ContainerMc* target = slot(k);
    if (target && (itemId < 1 || itemId > target->totalFrames())) {
        platform::trace("pickup of item " + std::to_string(itemId) + " refused: the game has no such item");
        d.enabletrue();
        return;
    }
    if (k == 0 || !target) {
        platform::trace("pickup of item " + std::to_string(itemId) + " refused: no free slot");
        d.enabletrue();
        return;
    }
    d.enablefalse();
    flying_[k] = true;
    platform::ClipPtr flyer = library()->create("tweenMc", "tweenMc");
    flyer->gotoAndStop(itemId);
    flyer->w = 60;
    flyer->h = 60;
    platform::Point p = globalToLocal(runtime().pointer());
    flyer->x = p.x;
    flyer->y = p.y;
    addChild(flyer);
    Clip* content = child("mcContent");
    const double tx = (content ? content->x : 0) + 70;
    const double ty = nums + target->y + 70;
    auto& rt = runtime();
    std::weak_ptr<Clip> wf = flyer;
    rt.tween(*flyer, TweenProp::Y, ty, 500);
    rt.tween(*flyer, TweenProp::ScaleX, 0.5, 500);
    rt.tween(*flyer, TweenProp::ScaleY, 0.5, 500);
    rt.tween(*flyer, TweenProp::X, tx, 500, platform::Ease::Default, [this, k, itemId, wf, flagName] {
        if (auto f = wf.lock()) OncompleteFunction(k, itemId, f.get(), flagName);
    });
}

void GameMc::OncompleteFunction(int place, int itemId, Clip* flyer, const std::string& flagName) {
    // Something else may have taken the lock off during the flight, and the column changed: the
    // item goes to the first free slot now, never over another item nor past a gap.
    if (place >= 1 && place <= kSlots) flying_[place] = false;
    if (const int first = checkEmpyplace(); first != 0 && (first < place || placed(place))) place = first;
    if (placed(place)) {
        platform::trace("pickup of item " + std::to_string(itemId) + " lost its slot: the column is full");
        if (flyer && flyer->parent()) flyer->parent()->removeChild(flyer);
        OncompleteFunction1();
        return;
    }
    ContainerMc* s = slot(place);
    setPlaced(place, true);
    if (s) {
        s->visible = true;
        s->gotoAndStop(itemId);
        s->scaleX = 0;
        s->scaleY = 0;
        runtime().tween(*s, TweenProp::ScaleY, 1, 200);
        runtime().tween(*s, TweenProp::ScaleX, 1, 200, platform::Ease::Default,
                        [this] { OncompleteFunction1(); });
    } else {
        OncompleteFunction1();
    }
    const std::string tag = "i" + std::to_string(itemId);
    storeSet("inven" + std::to_string(place), List{true, true, static_cast<int32_t>(itemId), tag});
    if (!flagName.empty()) setFlag(flagName);
    if (s) {
        s->strName = tag;
        markOpener(*s, windowByTag_);
    }
    if (flyer) {
        flyer->visible = false;
        if (flyer->parent()) flyer->parent()->removeChild(flyer);
    }
    storeSet("saved", std::string("saved"));
    fitScroll(*this);
}

void GameMc::OncompleteFunction1() { data().enabletrue(); }

// ---------------------------------------------------------------- removal and compaction

void GameMc::visiblefalse(int itemId) {
    for (int k = 1; k <= kSlots; ++k) {
        ContainerMc* s = slot(k);
        if (!s || s->currentFrame() != itemId) continue;
        setCaption(s, false);  // the caption belongs to no item any more
        s->visible = false;
        setPlaced(k, false);
        rearrange();
        return;
    }
}

void GameMc::visibletrue(int itemId) {
    for (int k = 1; k <= kSlots; ++k) {
        ContainerMc* s = slot(k);
        if (!s || !placed(k) || s->currentFrame() != itemId) continue;
        s->visible = true;
        // Back in the column, it grows into its slot as a picked-up item does.
        s->scaleX = 0;
        s->scaleY = 0;
        runtime().tween(*s, TweenProp::ScaleY, 1, 200);
        runtime().tween(*s, TweenProp::ScaleX, 1, 200);
        rearrange();
        if (config_.visibletrueUnlocks) data().enabletrue();
        return;
    }
}

void GameMc::rearrange() {
    for (int k = 1; k < kSlots; ++k) {
        if (placed(k)) continue;
        if (!placed(k + 1)) break;
        ContainerMc* to = slot(k);
        ContainerMc* from = slot(k + 1);
        if (!to || !from) break;
        const bool hidden = !from->visible;
        const int frame = from->currentFrame();
        const std::string tag = from->strName;
        from->visible = false;
        if (hidden) {
            to->visible = false;
            lastobj = "i" + std::to_string(k);  // the hidden item is the opener slot now
        } else {
            to->visible = true;
        }
        to->gotoAndStop(frame);
        to->strName = tag;
        markOpener(*to, windowByTag_);
        setPlaced(k + 1, false);
        setPlaced(k, true);
    }
    restore();
    fitScroll(*this);
}

void GameMc::restore() {
    if (!sharedobj) return;
    for (int k = 1; k <= kSlots; ++k) {
        ContainerMc* s = slot(k);
        List rec;
        if (placed(k) && s) rec = List{true, true, static_cast<int32_t>(s->currentFrame()), s->strName};
        const std::string key = "inven" + std::to_string(k);
        // Reading is cheaper than writing: records that already hold the value stay as they are.
        auto stored = sharedobj->get(key);
        if (!stored || *stored != Value{rec}) sharedobj->set(key, rec);
    }
}

// ---------------------------------------------------------------- building the column

void GameMc::hideinventary() {
    posXarray.assign(1, 0);
    posYarray.assign(1, 0);
    slotCache_.clear();
    const bool saved = hasSaved();
    for (int k = 1; k <= kSlots; ++k) {
        ContainerMc* s = slot(k);
        if (!s) {
            setPlaced(k, false);
            posXarray.push_back(0);
            posYarray.push_back(0);
            continue;
        }
        std::optional<List> rec;
        if (!saved) {
            storeSet("inven" + std::to_string(k), List{});
        } else {
            rec = slotRecord(k);
        }
        if (rec) {
            setPlaced(k, true);
            s->visible = std::get<bool>((*rec)[1]);
            s->gotoAndStop(std::get<int32_t>((*rec)[2]));
            s->strName = std::get<std::string>((*rec)[3]);
            markOpener(*s, windowByTag_);
        } else {
            setPlaced(k, false);
            s->visible = false;
        }
        s->mouseChildren = false;
        s->buttonMode = true;
        s->on(EventType::Press, "downFun", [this](Event& e) { downFun(e); });
        s->on(EventType::HoverIn, "mouseOver", [this](Event& e) { mouseOver(e); });
        s->on(EventType::HoverOut, "mouseOut", [this](Event& e) { mouseOut(e); });
        posXarray.push_back(s->x);
        posYarray.push_back(s->y);
    }
    on(EventType::Release, "upFun", [this](Event& e) { upFun(e); });
    // Under the input lock the release never reaches the game clip; the stage still hears it.
    std::weak_ptr<Clip> self = weak_from_this();
    runtime().root().on(EventType::Release, stageReleaseKey(), [self](Event& e) {
        auto c = self.lock();
        if (!c || c->discarded()) return;
        auto* g = static_cast<GameMc*>(c.get());
        for (Clip* t = e.target; t; t = t->parent())
            if (t == g) return;  // the game clip hears this one itself
        if (g->data().locked()) g->endDrag(false);
    });
    fitScroll(*this);
}

std::string GameMc::stageReleaseKey() const {
    return "upFun-" + std::to_string(reinterpret_cast<uintptr_t>(this));
}

// ---------------------------------------------------------------- scrolling and captions

void GameMc::ScrollbarContentExampleView() {
    // The held slots scroll under a fixed window: only what is inside it shows and takes input.
    if (Clip* content = child("mcContent"))
        if (Clip* container = content->child("mcContainer"))
            content->setMask(platform::Rect{0, 0, container->w, wholeSlots(config_.scrollWindow, *content)});
    auto* bar = dynamic_cast<platform::ScrollBar*>(child("mcScrollbar"));
    if (!bar) return;
    bar->onChange([this](double f) { update(f); });
    // A wheel notch, over the bar or over the column, moves the column by one slot.
    fitScroll(*this);
    if (Clip* content = child("mcContent"))
        content->on(platform::EventType::Wheel, "scroll", [this](platform::Event& e) {
            if (auto* b = dynamic_cast<platform::ScrollBar*>(child("mcScrollbar"))) b->scrollBy(e.wheel);
            e.stopped = true;
        });
}

void GameMc::update(double fraction) {
    Clip* container = find("mcContent.mcContainer");
    if (!container) return;
    fraction = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0;
    const double span = std::max(0.0, container->h - config_.scrollWindow);
    const double y = -std::floor(span * fraction + 0.5);
    nums = y;
    // Once the column stands still, the caption names the item now under the pointer.
    runtime().tween(*container, TweenProp::Y, y, 500, platform::Ease::ExpoOut,
                    [this] { captionUnderPointer(); });
}

void GameMc::captionUnderPointer() {
    if (clicked) return;  // a dragged item keeps its caption
    const platform::Point p = runtime().pointer();
    ContainerMc* under = nullptr;
    for (int k = 1; k <= kSlots && !under; ++k)
        if (ContainerMc* s = slot(k); s && placed(k) && s->visible && s->hitTestPoint(p.x, p.y)) under = s;
    if (under)
        setCaption(under, true);
    else if (const Clip* content = child("mcContent"); content && content->hitTestPoint(p.x, p.y))
        setCaption(slot(1), false);
}

void GameMc::setCaption(ContainerMc* s, bool in) {
    if (!s) return;
    const int item = s->currentFrame();
    // The item as its card names it.
    auto caption = [&]() -> std::string { return platform::shown(*s).caption; };
    switch (config_.captions) {
        case CaptionStyle::Pages:
            if (Clip* t = child("text_mc")) {
                t->visible = in;
                if (in) {
                    t->gotoAndStop(data().langvar);
                    if (Clip* e = t->child("e")) e->gotoAndStop(item);
                }
            }
            break;
        case CaptionStyle::Text:
            if (Clip* t = child("txtObject")) t->text = in ? caption() : "";
            break;
        case CaptionStyle::TextShown:
            if (Clip* t = child("txtObject")) {
                t->visible = in;
                if (in) t->text = caption();
            }
            break;
    }
}

void GameMc::mouseOver(Event& e) { setCaption(dynamic_cast<ContainerMc*>(e.currentTarget), true); }
void GameMc::mouseOut(Event& e) { setCaption(dynamic_cast<ContainerMc*>(e.currentTarget), false); }

// ---------------------------------------------------------------- press and release

void GameMc::downFun(Event& e) {
    if (clicked) return;
    auto* s = dynamic_cast<ContainerMc*>(e.currentTarget);
    if (!s) return;
    globalMc = s;
    clicked = true;
    setCaption(s, true);  // a press shows the caption as hover does, for touch
    if (s->parent()) s->parent()->bringToFront(s);
    lastobj1 = std::to_string(s->number());
    auto w = windowByTag_.find(s->strName);
    if (w != windowByTag_.end()) {
        if (view().rfind("iner", 0) == 0) return;  // inert inside a window
        lastFrame = view();
        s->visible = false;
        lastobj = s->name();
        showView(w->second);
        return;
    }
    s->startDrag();
}

bool GameMc::dropMatches(const DropRule& r, ContainerMc* s, const std::string& tag,
                         const std::string& label) {
    if (r.view != label) return false;
    if (std::find(r.items.begin(), r.items.end(), tag) == r.items.end()) return false;
    for (const auto& f : r.flagsFalse)
        if (flag(f)) return false;
    for (const auto& f : r.flagsTrue)
        if (!flag(f)) return false;
    for (const auto& g : r.state) {
        Clip* c = find(g.clip);
        if (!c || c->isPlaying()) return false;  // only while it stands stopped there
        if (g.frame > 0 && c->currentFrame() != g.frame) return false;
        if (!g.label.empty() && c->currentLabel() != g.label) return false;
    }
    if (r.test && !r.test(*this)) return false;
    Clip* target = find(r.target);
    Clip* hit = r.hit.empty() ? target : find(r.hit);
    if (!target || !hit) return false;
    for (Clip* c = hit; c && c != this; c = c->parent())
        if (!c->visible) return false;
    return hit->hitTestObject(*s);
}

void GameMc::runCompletion(const Completion& c, const std::string& target) {
    for (const auto& s : c.steps) runStep(s, target);
    if (!c.view.empty()) showView(c.view);
    if (c.custom) c.custom(*this);
}

void GameMc::applyDrop(const DropRule& r, ContainerMc* s, int k) {
    setCaption(s, false);
    s->visible = false;
    if (r.slot == SlotUse::Use) setPlaced(k, false);
    for (const auto& f : r.flagsSet) setFlag(f);
    if (r.steps.empty()) {
        runStep(TargetStep{r.target, Step::PlayFrom, 2, {}}, r.target);
    } else {
        for (const auto& st : r.steps) runStep(st, r.target);
    }
    if (r.slot == SlotUse::Use) rearrange();
    if (r.completion) {
        const Completion& c = *r.completion;
        bool ok = true;
        for (const auto& f : c.allFlags) ok = ok && flag(f);
        if (c.count > 0) ok = ok && checkvariables(c.count, c.prefix);
        if (c.test) ok = ok && c.test(*this);
        if (ok) {
            if (!c.groupFlag.empty()) setFlag(c.groupFlag);
            if (c.delayMs > 0) {
                delayInView(c.delayMs, [this, &c, target = r.target] { runCompletion(c, target); });
            } else {
                runCompletion(c, r.target);
            }
        }
    }
    if (r.after) r.after(*this);
}

void GameMc::upFun(Event&) {
    endDrag(true);
    markRouted();
}

void GameMc::setDropGlow(Clip* c) {
    auto lit = dropGlow_.lock();
    if (lit.get() == c) return;
    if (lit && !lit->discarded()) lit->glow = dropGlowWas_;
    dropGlow_.reset();
    if (!c) return;
    dropGlowWas_ = c->glow;
    c->glow = true;
    dropGlow_ = c->weak_from_this();
}

void GameMc::updateDropGlow() {
    ContainerMc* s = globalMc;
    Clip* lit = nullptr;
    // The first rule that would take the item on release, as the release tests them; under the
    // input lock a release takes nothing.
    if (clicked && s && !s->discarded() && s->visible && runtime().dragging(s) && !data().locked()) {
        const std::string label = view();
        for (const auto& r : tables().drops) {
            if (!dropMatches(r, s, s->strName, label)) continue;
            lit = find(r.target);
            // A target without a shape of its own shows the light on its hit area.
            if (lit && (lit->w <= 0 || lit->h <= 0) && !r.hit.empty())
                if (Clip* h = find(r.hit)) lit = h;
            break;
        }
    }
    setDropGlow(lit);
}

void GameMc::endDrag(bool testDrops) {
    setDropGlow(nullptr);
    if (!clicked) return;
    clicked = false;
    ContainerMc* s = globalMc;
    globalMc = nullptr;
    if (!s || s->discarded()) return;
    platform::ClipPtr keep = s->weak_from_this().lock();
    const std::string tag = s->strName;  // captured once for the whole release
    const int k = s->number();
    s->stopDrag();
    // A hidden slot (the opener of a window this press opened) was not dragged: no rule tests it.
    if (testDrops && s->visible) {
        const std::string label = view();
        for (const auto& r : tables().drops) {
            if (!dropMatches(r, s, tag, label)) continue;
            applyDrop(r, s, k);
            patterns::showState(*this);  // the place shows what it took at once
            break;                       // the item was used or lent: no later rule tests it
        }
    }
    if (k >= 1 && static_cast<size_t>(k) < posXarray.size()) {
        s->x = posXarray[k];
        s->y = posYarray[k];
    }
}

}  // namespace framework
