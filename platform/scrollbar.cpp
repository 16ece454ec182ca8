/*
 * Builds a vertical scroll bar from a panel clip and a thumb, with the position derived from the
 * thumb's y. Dragging moves the thumb directly and reports once per frame tick and again on
 * release; the wheel goes through scrollBy(). The release listener sits on the stage root, so the
 * destructor has to remove it.
 */
#include "platform/scrollbar.hpp"

#include <algorithm>
#include <cmath>

#include "platform/runtime.hpp"

namespace platform {

std::shared_ptr<ScrollBar> ScrollBar::create(Runtime& rt, double width, double height, double thumbHeight) {
    auto bar = std::make_shared<ScrollBar>();
    bar->bind(nullptr, nullptr, &rt);
    bar->setName("scrollBar");
    bar->w = width;
    bar->h = height;
    bar->role = Role::Panel;
    auto thumb = std::make_shared<Clip>();
    thumb->bind(nullptr, nullptr, &rt);
    thumb->setName("thumb");
    thumb->w = width;
    thumb->h = std::clamp(thumbHeight, 1.0, height);
    thumb->role = Role::Button;
    thumb->buttonMode = true;
    bar->thumb_ = bar->addChild(thumb);
    // A plain pointer, because a shared one held by the bar's own handlers would keep the bar
    // alive forever.
    ScrollBar* self = bar.get();
    bar->thumb_->on(EventType::Press, "scrollbar", [self](Event&) {
        self->dragging_ = true;
        // Zero width allows vertical movement only. A bar of 200 with a thumb of 40 and a reach of
        // 0.5 stops at y = 80.
        self->thumb_->startDrag(Rect{0, 0, 0, std::max(0.0, self->h - self->thumb_->h) * self->reach_});
    });
    bar->on(EventType::Wheel, "scrollbar", [self](Event& e) {
        self->scrollBy(e.wheel);
        e.stopped = true;
    });
    bar->on(EventType::EnterFrame, "scrollbar", [self](Event&) {
        if (self->dragging_) self->report();
    });
    // The release can land anywhere: listen on the stage root.
    rt.root().on(EventType::Release, self->rootKey(), [w = std::weak_ptr<ScrollBar>(bar)](Event&) {
        auto s = w.lock();
        if (!s || !s->dragging_) return;
        s->dragging_ = false;
        s->thumb_->stopDrag();
        s->report();
    });
    return bar;
}

ScrollBar::~ScrollBar() {
    if (hasRuntime()) runtime().root().off(EventType::Release, rootKey());
}

std::string ScrollBar::rootKey() const {
    return "scrollbar-" + std::to_string(reinterpret_cast<uintptr_t>(this));
}

double ScrollBar::position() const {
    double range = h - thumb_->h;
    return range <= 0 ? 0 : std::clamp(thumb_->y / range, 0.0, 1.0);
}

// Does not call report(), so setting the position from code triggers no callback.
void ScrollBar::setPosition(double fraction) {
    if (!std::isfinite(fraction)) return;
    thumb_->y = std::clamp(fraction, 0.0, 1.0) * std::max(0.0, h - thumb_->h);
}

void ScrollBar::setReach(double fraction) {
    reach_ = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 1.0;
    const double range = std::max(0.0, h - thumb_->h);
    if (thumb_->y > reach_ * range) thumb_->y = reach_ * range;
}

void ScrollBar::scrollBy(double notches) {
    if (dragging_ || !std::isfinite(notches) || !std::isfinite(step_)) return;
    const double before = position();
    // Wheel up is positive and lowers the position: one notch at 0.5 with a step of 0.1 gives 0.4.
    // At either end nothing moves and nothing is reported.
    setPosition(before - notches * step_);
    if (position() != before) report();
}

void ScrollBar::report() {
    if (change_) change_(position());
}

}  // namespace platform
