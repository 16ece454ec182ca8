// The sound panel and the screen furniture every game carries.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/clip.hpp"

namespace framework {

class GameMc;

// `soundmc`: music and effects switches, volume slider, close button.
class SoundPanelMc : public platform::Clip {
public:
    void init() override;
    void Soundinit();
    void effectfun();
    void bgcontrol();
    void effectcontrol();
    void closefun();
    void checkSlider();
    double num1 = 0;
    double trackX = 0;       // the knob's track start (the knob's authored x)
    bool traceKnob = false;  // trace the knob's y before the set-up

private:
    void born();
    void died();
    GameMc* game() const;
    // Shows the switches as the settings have them, or off with a notice without a device.
    void showSwitches();
    bool noDevice_ = false;
};

// `pauseMc`: frame 1 off, frame 2 on with the resume button `MC`.
class PauseOverlayMc : public platform::Clip {
public:
    void frameScript(int frame) override;
    void resetpause();
};

// Main-menu button with its yes/no confirm.
class MenuConfirmMc : public platform::Clip {
public:
    void frameScript(int frame) override;
    void coll();

private:
    // The question stands over everything else in the game clip while it is asked; what it was
    // drawn under goes back over it afterwards.
    void comeForward();
    void goBack();
    std::vector<std::weak_ptr<platform::Clip>> above_;
};

// Hint panel: 1 closed, 3 hints (with the walkthrough button), 4 text hint.
class HintPanelMc : public platform::Clip {
public:
    void frameScript(int frame) override;
};

// The hint panel's text: a next step the player can take now (a held item a place takes, else a
// puzzle whose clue is on show), named by captions and views, never by its answer.
std::string nextStepHint(GameMc& g);

// What a furniture button says where it cannot do its work: no browser, no store.
inline constexpr const char* kNoBrowserForWalkthrough =
    "The walkthrough opens in a web browser, and none can be opened here.";
inline constexpr const char* kNoStoreForRating = "Rating opens a store page, and none can be opened here.";

class WalkthroughBtn : public platform::Clip {
public:
    void frameScript(int frame) override;
    void linkClick();
};

class RateBtn : public platform::Clip {
public:
    void frameScript(int frame) override;
};

// A text panel scrolled by dragging its scroller.
class DragScrollMc : public platform::Clip {
public:
    void frameScript(int frame) override;
    void dragIt();
    void dropIt();
    void scrollIt();
    double scrollerMinY = 0;
    double contentMaxY = 0;
    double padding = 40;
    platform::Rect rect{4, 3, 0, 378};
    double windowHeight() const;

private:
    bool dragging_ = false;
};

// Opens its address (a setting) in the system browser.
class LinkButton : public platform::Clip {
public:
    explicit LinkButton(std::string settingKey, bool social) : key_(std::move(settingKey)), social_(social) {}
    void frameScript(int frame) override;
    void linkClick();

private:
    std::string key_;
    bool social_;
};
using MoreGamesBtn = LinkButton;
using SocialBtn = LinkButton;

class HandCursorMc : public platform::Clip {
public:
    void frameScript(int frame) override;
};

class MouseOffMc : public platform::Clip {
public:
    void frameScript(int frame) override;
    bool keepsPlaying = false;  // true: frame 1 does not stop the clip
};

}  // namespace framework
