// The SDL2 window: draws the runtime's display tree stretched to the window, turns mouse and
// touch into pointer input, reports idle, background and quit to the application object.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime.hpp"
#include "platform/services.hpp"
#include "platform/sound.hpp"

namespace platform::sdl {

struct WindowOptions {
    std::string title = "Vandrel";
    std::string assetsDir = "assets";  // pictures/<symbol>/<frame>.bmp, sounds/<name>.wav
    int width = 800;                   // initial window size; the drawing area is stretched to it
    int height = 480;
    bool hidden = false;  // tests: no window shown on screen
    // Non-empty: after screenshotAfterFrames drawn frames, write the window to this PNG and end.
    std::string screenshotFile;
    int screenshotAfterFrames = 1;
    std::string fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // Runs once, after the first frame is on screen: slow set-up that the first picture
    // need not wait for (the sound device).
    std::function<void()> afterFirstFrame;
};

// Sound output on SDL2_mixer. Without an audio device every call is a silent no-op.
class MixerSound : public SoundBackend {
public:
    explicit MixerSound(std::string assetsDir);
    ~MixerSound() override;
    MixerSound(const MixerSound&) = delete;
    MixerSound& operator=(const MixerSound&) = delete;

    bool available() const override;  // false: no audio device, nothing is heard
    void start(int channel, const std::string& name, bool loop, double volume) override;
    void setVolume(int channel, double volume) override;
    void stop(int channel) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A text the last drawing showed: the box it was fitted to and where its pixels went, in
// drawing-area coordinates.
struct DrawnText {
    std::string text;
    Rect box;
    Rect ink;
    int order = 0;  // drawing order of the clip that drew it
};

// A box the last drawing filled. `covers`: meant to lie over what is under it (an inner window's
// panel over the dimmed view).
struct DrawnBox {
    Rect rect;
    int order = 0;
    bool covers = false;
    Kind kind = Kind::Decor;  // what the clip is to the player (shown())
    // Drawn in the plain look of its kind: no picture, glow, fading or motion over its rim.
    bool plain = false;
};

// The pointer's shape: the hand over what takes a click, busy while the input is locked.
enum class Cursor { Arrow, Hand, Busy };

class Window {
public:
    Window(Runtime& rt, Application& app, WindowOptions opts);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window and renderer. False with a message when no display can be opened.
    bool open(std::string& error);
    // One turn of the loop: events, idle tick, timers and frame ticks up to the clock's now,
    // drawing, store commit. False once the loop should end (window closed or exit requested).
    // The picture is drawn only when something may have changed it (see Runtime::changes(),
    // input, expose, resize); a screenshot run draws every turn.
    bool step();
    // Runs step() on the runtime's clock until the end; returns the exit status.
    int run();

    // Draws the display tree to the window (also done by step()).
    void render();
    // Writes the current window contents to a PNG file. False (and a trace) on failure.
    bool saveScreenshot(const std::string& path);
    // The window's pixels as 0xRRGGBB values, row by row; width and height are set.
    std::vector<uint32_t> readPixels(int& width, int& height);

    // Window size in pixels and the mapping of a window pixel into the drawing area.
    void resize(int width, int height);
    int width() const;
    int height() const;
    Point toStage(double windowX, double windowY) const;
    uint32_t windowId() const;  // the SDL window id, for events aimed at this window
    int framesDrawn() const;
    // The texts of the last drawing, in drawing order.
    const std::vector<DrawnText>& drawnTexts() const;
    const std::vector<DrawnBox>& drawnBoxes() const;
    // The cursor the pointer shows at (x, y), drawing-area coordinates.
    Cursor cursorAt(double x, double y) const;
    // The debug overlay (instance names and frames), also toggled by F3.
    void setDebugOverlay(bool on);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The app's main loop in one call: opens the window (no display: error message, status 1),
// runs until quit, commits the stores. Sound is not touched here; wire a MixerSound into the
// runtime's Sound before calling.
int runWindow(Runtime& rt, Application& app, const WindowOptions& opts);

}  // namespace platform::sdl
