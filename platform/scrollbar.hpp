// A vertical scroll bar: a track with a draggable thumb reporting 0..1.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/clip.hpp"

namespace platform {

class ScrollBar : public Clip {
public:
    // Builds a bar of the given size on the runtime; thumb height in the same units.
    ~ScrollBar() override;
    static std::shared_ptr<ScrollBar> create(Runtime& rt, double width, double height, double thumbHeight);
    void onChange(std::function<void(double)> f) { change_ = std::move(f); }
    double position() const;            // 0 at the top, 1 at the bottom
    void setPosition(double fraction);  // moves the thumb; no change callback
    // What one wheel notch moves (a fraction of the track, 0.1 unless set); the wheel over the
    // bar moves it, as does scrollBy, which reports a change as a drag does.
    void setStep(double fraction) { step_ = fraction; }
    void scrollBy(double notches);
    // The furthest fraction a drag of the thumb reaches (1 unless set): what the content needs to
    // show its end. A thumb past it moves back to it, without a change callback; the wheel and
    // setPosition still reach the whole track.
    void setReach(double fraction);
    Clip* thumb() const { return thumb_; }

private:
    void report();
    std::string rootKey() const;
    Clip* thumb_ = nullptr;
    std::function<void(double)> change_;
    bool dragging_ = false;
    double step_ = 0.1;
    double reach_ = 1;
};

}  // namespace platform
