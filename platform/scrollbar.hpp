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
    Clip* thumb() const { return thumb_; }

private:
    void report();
    std::string rootKey() const;
    Clip* thumb_ = nullptr;
    std::function<void(double)> change_;
    bool dragging_ = false;
};

}  // namespace platform
