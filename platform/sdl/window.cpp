#include "platform/sdl/window.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <unordered_map>

#include "platform/sdl/assets.hpp"
#include "platform/sdl/png.hpp"
#include "platform/store.hpp"

namespace platform::sdl {

namespace {

struct Colour {
    uint8_t r, g, b, a;
};

constexpr Colour kBackground{24, 26, 32, 255};
constexpr Colour kGlow{255, 250, 150, 255};

Colour outlineOf(Colour c) {
    return {uint8_t(std::min(255, c.r / 2 + 128)), uint8_t(std::min(255, c.g / 2 + 128)),
            uint8_t(std::min(255, c.b / 2 + 128)), 255};
}

uint8_t scaled(uint8_t a, double alpha) { return uint8_t(std::lround(std::clamp(alpha, 0.0, 1.0) * a)); }

// Position and scale of a clip's local coordinates in the drawing area.
struct Transform {
    double ox = 0, oy = 0, sx = 1, sy = 1;
    Transform child(const Clip& c) const {
        return {ox + c.x * sx, oy + c.y * sy, sx * c.scaleX, sy * c.scaleY};
    }
};

constexpr int kLabelSize = 11;  // drawing-area pixels
constexpr int kTextSize = 14;
constexpr int kTitleSize = 16;
constexpr int kTitleLeast = 12;  // a view's name is cut rather than drawn smaller
constexpr int kValueSize = 28;   // dial values and clues
constexpr int kMinText = 7;
constexpr int64_t kPressShownUs = 150000;  // a tap shows on what it landed on this long

// Where the notice that progress cannot be saved shows: under the top row of buttons, over the
// play area's top margin, left of the column's scroll bar.
constexpr Rect kNoticeBand{0, 36, 700, 14};

}  // namespace

struct Window::Impl {
    Runtime& rt;
    Application& app;
    WindowOptions opts;
    SDL_Window* win = nullptr;
    SDL_Renderer* ren = nullptr;
    bool videoUp = false, ttfUp = false, fontMissing = false;
    bool closed = false;
    bool background = false;
    // The window manager may hide and show a new window while mapping it: hiding or losing
    // focus counts as going to the background only once the window was on screen.
    bool onScreen = false;
    int frames = 0;
    // Redraw on the next turn: set by window events and input; otherwise a turn draws only
    // when the runtime's change count or the digest of the display tree moved since the last
    // drawing (handlers set clip fields directly).
    bool redraw = true;
    uint64_t drawnChanges = 0;
    uint64_t drawnDigest = 0;
    bool firstFrameDone = false;
    bool softwarePixels = false;        // the renderer draws into the window surface
    std::weak_ptr<const Clip> pressed;  // the clip a press landed on (pressAt)
    bool held = false;
    int64_t pressedUntilUs = 0;
    SDL_FingerID finger = 0;
    bool fingerDown = false;
    SDL_Cursor* arrow = nullptr;
    SDL_Cursor* hand = nullptr;
    SDL_Cursor* busy = nullptr;
    Cursor cursorShown = Cursor::Arrow;
    bool debug = false;  // F3: instance names and frames over every box
    std::vector<DrawnText> drawn;
    std::vector<DrawnBox> boxes;
    int order = 0;
    std::vector<SDL_Rect> pendingFills;
    uint32_t pendingColour = 0;
    std::vector<std::pair<SDL_Rect, std::string>> debugLabels;
    // Captions of decorations, drawn once the whole tree is: only where nothing drawn after
    // the decoration lies over them (a nested backdrop or a thing placed on it hides it).
    struct DecorCaption {
        std::string caption;
        SDL_Rect box;
        double alpha;
        int order;
        std::optional<Rect> area;
    };
    std::vector<DecorCaption> decorCaptions;
    // The masks over the clip being drawn: in drawing-area units and as the renderer's clip.
    std::optional<Rect> clipArea;
    std::optional<SDL_Rect> clipPx;

    // Output scale: drawing area -> renderer pixels.
    double kx = 1, ky = 1;

    std::map<int, TTF_Font*> fonts;  // by pixel size
    struct TextKey {
        std::string text;
        int size;
        int wrap;
        uint32_t colour;
        bool centred;
        int stretch;  // horizontal over vertical scale, in thousandths
        bool operator==(const TextKey& o) const {
            return size == o.size && wrap == o.wrap && colour == o.colour && centred == o.centred &&
                   stretch == o.stretch && text == o.text;
        }
    };
    struct TextKeyHash {
        size_t operator()(const TextKey& k) const {
            return std::hash<std::string>()(k.text) ^ (size_t(k.size) << 1) ^ (size_t(k.wrap) << 9) ^
                   (size_t(k.colour) << 17) ^ size_t(k.centred) ^ (size_t(k.stretch) << 41);
        }
    };
    struct Tex {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        bool used = false;
    };
    std::unordered_map<TextKey, Tex, TextKeyHash> texts;
    struct FitKey {
        std::string text;
        int maxSize, w, h;
        uint32_t colour;
        bool centred;
        bool operator==(const FitKey& o) const {
            return maxSize == o.maxSize && w == o.w && h == o.h && colour == o.colour &&
                   centred == o.centred && text == o.text;
        }
    };
    struct FitKeyHash {
        size_t operator()(const FitKey& k) const {
            return std::hash<std::string>()(k.text) ^ (size_t(k.maxSize) << 3) ^ (size_t(k.w) << 11) ^
                   (size_t(k.h) << 23) ^ (size_t(k.colour) << 35) ^ size_t(k.centred);
        }
    };
    struct Fit {
        int size;
        bool wrapped;
    };
    std::unordered_map<FitKey, Fit, FitKeyHash> fits;  // per output scale
    struct BarFit {
        int size;
        std::string shown;  // the view's name, cut where it does not fit
    };
    std::unordered_map<FitKey, BarFit, FitKeyHash> barFits;  // per output scale
    double fitKx = 0, fitKy = 0;
    std::map<std::string, Tex> pictures;  // "<symbol>/<frame>" -> texture (null: no file)

    Impl(Runtime& r, Application& a, WindowOptions o) : rt(r), app(a), opts(std::move(o)) {}

    ~Impl() {
        for (auto& [k, t] : texts)
            if (t.tex) SDL_DestroyTexture(t.tex);
        for (auto& [k, t] : pictures)
            if (t.tex) SDL_DestroyTexture(t.tex);
        for (auto& [s, f] : fonts)
            if (f) TTF_CloseFont(f);
        if (arrow) SDL_FreeCursor(arrow);
        if (hand) SDL_FreeCursor(hand);
        if (busy) SDL_FreeCursor(busy);
        if (ren) SDL_DestroyRenderer(ren);
        if (win) SDL_DestroyWindow(win);
        if (ttfUp) TTF_Quit();
        if (videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    double now() const { return double(rt.nowUs()) / 1e6; }

    Point toStage(double wx, double wy) const {
        int w = 0, h = 0;
        if (win) SDL_GetWindowSize(win, &w, &h);
        if (w <= 0 || h <= 0) return {wx, wy};
        return {wx * kStageWidth / w, wy * kStageHeight / h};
    }

    // ------------------------------------------------------------ input

    void pointer(Uint32 type, Point p) {
        app.inputSeen(now());
        switch (type) {
            case SDL_MOUSEBUTTONDOWN:
            case SDL_FINGERDOWN:
                pressAt(p);
                rt.pointerDown(p.x, p.y);
                break;
            case SDL_MOUSEBUTTONUP:
            case SDL_FINGERUP:
                held = false;
                pressedUntilUs = rt.nowUs() + kPressShownUs;
                rt.pointerUp(p.x, p.y);
                break;
            default:
                rt.pointerMove(p.x, p.y);
                break;
        }
    }

    // A press on what takes it shows on that clip while held and a moment after, so that a tap
    // is seen to land even where it changes nothing else.
    void pressAt(Point p) {
        pressed.reset();
        held = false;
        Clip* t = rt.hitTarget(p.x, p.y);
        if (!t || !rt.handCursorAt(p.x, p.y)) return;
        while (t && (t->w <= 0 || t->h <= 0)) t = t->parent();  // the box a player sees
        if (!t) return;
        pressed = t->weak_from_this();
        held = true;
    }

    bool showsPress(const Clip& c) const {
        return pressed.lock().get() == &c && (held || rt.nowUs() < pressedUntilUs);
    }

    void goBackground() {
        if (background) return;
        background = true;
        app.wentToBackground();
        rt.markChanged();
        rt.endTurn();
    }

    void handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
                closed = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touches arrive as finger events; their mouse copies are dropped.
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                if (e.button.button != SDL_BUTTON_LEFT) {
                    app.inputSeen(now());
                    break;
                }
                pointer(e.type, toStage(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                pointer(e.type, toStage(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEWHEEL: {
                app.inputSeen(now());
                if (e.wheel.which == SDL_TOUCH_MOUSEID || e.wheel.y == 0) break;
#if SDL_VERSION_ATLEAST(2, 26, 0)
                const Point p = toStage(e.wheel.mouseX, e.wheel.mouseY);
#else
                const Point p = rt.pointer();
#endif
                const int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
                rt.pointerWheel(p.x, p.y, notches);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                // One finger is the pointer; others count only as input.
                if (e.type == SDL_FINGERDOWN && !fingerDown) {
                    fingerDown = true;
                    finger = e.tfinger.fingerId;
                } else if (!fingerDown || e.tfinger.fingerId != finger) {
                    app.inputSeen(now());
                    break;
                }
                if (e.type == SDL_FINGERUP) fingerDown = false;
                pointer(e.type, {double(e.tfinger.x) * kStageWidth, double(e.tfinger.y) * kStageHeight});
                break;
            }
            case SDL_KEYDOWN:
                app.inputSeen(now());
                if (e.key.keysym.sym == SDLK_F3 && !e.key.repeat) debug = !debug;
                break;
            case SDL_WINDOWEVENT:
                if (win && e.window.windowID != SDL_GetWindowID(win)) break;
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        if (onScreen) goBackground();
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        onScreen = true;
                        background = false;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        background = false;
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        closed = true;
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }

    void updateCursor() {
        if (!hand || !arrow || !busy) return;
        const Point p = rt.pointer();
        const Cursor want = SDL_GetMouseFocus() == win ? cursorAt(p.x, p.y) : Cursor::Arrow;
        if (want != cursorShown) {
            SDL_SetCursor(want == Cursor::Hand ? hand : want == Cursor::Busy ? busy : arrow);
            cursorShown = want;
        }
    }

    Cursor cursorAt(double x, double y) const {
        if (lockedAt(rt.root(), x, y)) return Cursor::Busy;
        return rt.handCursorAt(x, y) ? Cursor::Hand : Cursor::Arrow;
    }

    // Under (x, y) lies a clip whose input is switched off as a whole while things inside it
    // would take a press: the game waiting for an animation to end.
    static bool lockedAt(const Clip& c, double x, double y) {
        if (!c.visible || c.discarded()) return false;
        if (!c.mouseEnabled && !c.mouseChildren)
            return !c.children().empty() && takesInputInside(c) && c.bounds().contains(x, y);
        return std::any_of(c.children().begin(), c.children().end(),
                           [&](const ClipPtr& ch) { return lockedAt(*ch, x, y); });
    }

    static bool takesInputInside(const Clip& c) {
        return std::any_of(c.children().begin(), c.children().end(), [](const ClipPtr& ch) {
            return ch->visible && (ch->hasListener(EventType::Click) || ch->hasListener(EventType::Press) ||
                                   takesInputInside(*ch));
        });
    }

    // What the picture is drawn from: position, size, scale, alpha, switches, frame, name and
    // text of every clip that shows, and the store's save notice.
    uint64_t digest() const {
        uint64_t h = 1469598103934665603ull;
        auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
        auto mixd = [&mix](double d) {
            uint64_t bits;
            std::memcpy(&bits, &d, sizeof bits);
            mix(bits);
        };
        std::vector<const Clip*> stack{&rt.root()};
        while (!stack.empty()) {
            const Clip* c = stack.back();
            stack.pop_back();
            mix(reinterpret_cast<uintptr_t>(c));
            mix(uint64_t(c->visible) | uint64_t(c->glow) << 1 | uint64_t(c->isText) << 2 |
                uint64_t(c->role) << 3 | uint64_t(c->currentFrame()) << 8);
            if (!c->visible) continue;
            for (double d : {c->x, c->y, c->w, c->h, c->scaleX, c->scaleY, c->alpha}) mixd(d);
            mix(std::hash<std::string>()(c->text));
            mix(std::hash<std::string>()(c->name()));
            mix(reinterpret_cast<uintptr_t>(c->symbol()));
            mix(c->children().size());
            if (auto m = c->maskBounds())  // a mask clip need not be drawn: its place counts here
                for (double d : {m->x, m->y, m->w, m->h}) mixd(d);
            for (const auto& ch : c->children()) stack.push_back(ch.get());
        }
        mix(std::hash<std::string>()(rt.stores().notice()));  // the bar across the top
        return h;
    }

    // ------------------------------------------------------------ drawing

    SDL_Rect toPixels(double x, double y, double w, double h) const {
        if (w < 0) {
            x += w;
            w = -w;
        }
        if (h < 0) {
            y += h;
            h = -h;
        }
        int x0 = int(std::lround(x * kx)), y0 = int(std::lround(y * ky));
        int x1 = int(std::lround((x + w) * kx)), y1 = int(std::lround((y + h) * ky));
        return {x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
    }

    // Opaque colours are drawn without blending, which is much faster in software.
    void setColour(Colour c, double alpha) {
        flushFills();
        uint8_t a = scaled(c.a, alpha);
        SDL_SetRenderDrawBlendMode(ren, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(ren, c.r, c.g, c.b, a);
    }

    TTF_Font* font(int px) {
        if (!ttfUp || fontMissing) return nullptr;
        px = std::clamp(px, 4, 200);
        auto it = fonts.find(px);
        if (it != fonts.end()) return it->second;
        TTF_Font* f = TTF_OpenFont(opts.fontFile.c_str(), px);
        if (!f) {
            trace("window: cannot open font " + opts.fontFile + " (" + TTF_GetError() +
                  "); no text is drawn");
            fontMissing = true;
            return nullptr;
        }
        fonts[px] = f;
        return f;
    }

    // The start of a text too long to fit anywhere, cut at a character's start and marked as cut.
    // More never fits the stage at a readable size, and wrapping it would take seconds a size.
    static constexpr size_t kMaxTextBytes = 2000;
    static std::string capped(const std::string& s) {
        size_t n = kMaxTextBytes - 3;
        while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xc0) == 0x80) --n;
        return s.substr(0, n) + "...";
    }

    // A cached texture of the text at `size` drawing-area pixels, wrapped at `wrap` output pixels
    // (0: one line). It is rendered at the vertical scale and stretched once to the horizontal one,
    // so drawing it is an unscaled copy.
    Tex* text(const std::string& s, int size, int wrap, Colour c, bool centred = false) {
        if (s.empty()) return nullptr;
        if (s.size() > kMaxTextBytes) return text(capped(s), size, wrap, c, centred);
        int px = int(std::lround(size * ky));
        int stretch = int(std::lround(kx / ky * 1000));
        TextKey key{s, px, wrap, uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b, centred, stretch};
        auto it = texts.find(key);
        if (it != texts.end()) {
            it->second.used = true;
            return it->second.tex ? &it->second : nullptr;
        }
        Tex t;
        t.used = true;
        if (TTF_Font* f = font(px)) {
            SDL_Color col{c.r, c.g, c.b, 255};
            TTF_SetFontWrappedAlign(f, centred ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_LEFT);
            SDL_Surface* surf = wrap > 0
                                    ? TTF_RenderUTF8_Blended_Wrapped(f, lines(f, s, wrap).c_str(), col, 0)
                                    : TTF_RenderUTF8_Blended(f, s.c_str(), col);
            if (surf && stretch != 1000)
                surf = stretched(surf, std::max(1, int(std::lround(surf->w * kx / ky))));
            if (surf) {
                t.tex = SDL_CreateTextureFromSurface(ren, surf);
                t.w = surf->w;
                t.h = surf->h;
                SDL_FreeSurface(surf);
            }
        }
        auto& slot = texts[key];
        slot = t;
        return slot.tex ? &slot : nullptr;
    }

    // `s` broken into lines of at most `wrap` pixels between words (a word wider than that between
    // its characters), the spaces at the breaks dropped; its own line breaks are kept.
    static std::string lines(TTF_Font* f, const std::string& s, int wrap) {
        auto width = [f](const std::string& t) {
            int w = 0, h = 0;
            return TTF_SizeUTF8(f, t.c_str(), &w, &h) == 0 ? w : 0;
        };
        std::string out, line;
        size_t i = 0;
        while (i <= s.size()) {
            const size_t j = std::min(s.find_first_of(" \n", i), s.size());
            std::string word = s.substr(i, j - i);
            if (!word.empty()) {
                if (!line.empty() && width(line + " " + word) > wrap) {
                    out += line + "\n";
                    line.clear();
                }
                // A word wider than a line is broken between its characters.
                while (line.empty() && word.size() > 1 && width(word) > wrap) {
                    size_t n = word.size();
                    do {
                        do --n;
                        while (n > 0 && (static_cast<unsigned char>(word[n]) & 0xc0) == 0x80);
                    } while (n > 1 && width(word.substr(0, n)) > wrap);
                    if (n == 0) break;
                    out += word.substr(0, n) + "\n";
                    word.erase(0, n);
                }
                line += (line.empty() ? "" : " ") + word;
            }
            if (j >= s.size() || s[j] == '\n') {
                out += line + (j < s.size() ? "\n" : "");
                line.clear();
            }
            i = j + 1;
        }
        return out;
    }

    // The surface resized to the width (the original is freed).
    static SDL_Surface* stretched(SDL_Surface* src, int width) {
        SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, width, src->h, 32, src->format->format);
        if (dst && SDL_SoftStretchLinear(src, nullptr, dst, nullptr) != 0) {
            SDL_FreeSurface(dst);
            dst = nullptr;
        }
        if (!dst) return src;  // unstretched text is still readable
        SDL_FreeSurface(src);
        return dst;
    }

    // Drops the text textures not used by the last frame once the cache grows large.
    void trimTexts() {
        if (texts.size() < 1024) {
            for (auto& [k, t] : texts) t.used = false;
            return;
        }
        for (auto it = texts.begin(); it != texts.end();) {
            if (!it->second.used) {
                if (it->second.tex) SDL_DestroyTexture(it->second.tex);
                it = texts.erase(it);
            } else {
                it->second.used = false;
                ++it;
            }
        }
    }

    void drawText(Tex* t, int x, int y, double alpha) {
        if (!t) return;
        flushFills();
        SDL_SetTextureAlphaMod(t->tex, scaled(255, alpha));
        SDL_Rect dst{x, y, t->w, t->h};
        SDL_RenderCopy(ren, t->tex, nullptr, &dst);
    }

    Tex* picture(const Clip& c) {
        std::string sym = c.symbolName();
        if (!safeAssetName(sym)) return nullptr;
        std::string key = sym + "/" + std::to_string(c.currentFrame());
        auto it = pictures.find(key);
        if (it != pictures.end()) return it->second.tex ? &it->second : nullptr;
        Tex t;
        std::string file = opts.assetsDir + "/pictures/" + key + ".bmp";
        if (std::filesystem::is_regular_file(file)) {
            if (SDL_Surface* s = SDL_LoadBMP(file.c_str())) {
                t.tex = SDL_CreateTextureFromSurface(ren, s);
                t.w = s->w;
                t.h = s->h;
                SDL_FreeSurface(s);
            } else {
                trace("window: cannot read picture " + file + ": " + SDL_GetError());
            }
        }
        auto& slot = pictures[key];
        slot = t;
        return slot.tex ? &slot : nullptr;
    }

    // Fills of one colour in a row go to the renderer as one batch.
    void fill(const SDL_Rect& r, Colour c, double alpha) {
        const uint8_t a = scaled(c.a, alpha);
        const uint32_t key = uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | a;
        if (pendingFills.empty() || key != pendingColour) {
            flushFills();
            setColour(c, alpha);
            pendingColour = key;
        }
        pendingFills.push_back(r);
    }

    void flushFills() {
        if (pendingFills.empty()) return;
        if ((pendingColour & 0xff) != 0xff || !fillDirect())
            SDL_RenderFillRects(ren, pendingFills.data(), int(pendingFills.size()));
        pendingFills.clear();
    }

    // The software renderer draws into the window's own pixels, so opaque fills are written there
    // directly, after whatever the renderer has queued. SDL's fill streams each row past the
    // cache, which stalls once per row of every small box. False when that cannot be done.
    bool fillDirect() {
        if (!softwarePixels) return false;
        SDL_Surface* surface = SDL_GetWindowSurface(win);
        if (!surface || surface->format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface)) return false;
        SDL_RenderFlush(ren);
        const Uint32 px = SDL_MapRGB(surface->format, uint8_t(pendingColour >> 24),
                                     uint8_t(pendingColour >> 16), uint8_t(pendingColour >> 8));
        SDL_Rect all{0, 0, surface->w, surface->h};
        if (clipPx && !SDL_IntersectRect(&*clipPx, &all, &all)) return true;
        for (const SDL_Rect& r : pendingFills) {
            SDL_Rect d;
            if (!SDL_IntersectRect(&r, &all, &d)) continue;
            auto* row = static_cast<Uint8*>(surface->pixels) + size_t(d.y) * size_t(surface->pitch);
            for (int y = 0; y < d.h; ++y, row += surface->pitch)
                std::fill_n(reinterpret_cast<Uint32*>(row) + d.x, d.w, px);
        }
        return true;
    }

    void outline(const SDL_Rect& r, Colour c, double alpha, int width = 1) {
        setColour(c, alpha);
        for (int i = 0; i < width && r.w > 2 * i && r.h > 2 * i; ++i) {
            SDL_Rect in{r.x + i, r.y + i, r.w - 2 * i, r.h - 2 * i};
            SDL_RenderDrawRect(ren, &in);
        }
    }

    void dashedOutline(const SDL_Rect& r, Colour c, double alpha, int width) {
        const int dash = std::max(3, int(std::lround(6 * ky)));
        for (int x = r.x; x < r.x + r.w; x += 2 * dash) {
            const int w = std::min(dash, r.x + r.w - x);
            fill({x, r.y, w, width}, c, alpha);
            fill({x, r.y + r.h - width, w, width}, c, alpha);
        }
        for (int y = r.y; y < r.y + r.h; y += 2 * dash) {
            const int h = std::min(dash, r.y + r.h - y);
            fill({r.x, y, width, h}, c, alpha);
            fill({r.x + r.w - width, y, width, h}, c, alpha);
        }
    }

    void triangle(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, Colour col, double alpha) {
        SDL_Color sc{col.r, col.g, col.b, scaled(col.a, alpha)};
        SDL_Vertex v[3] = {{a, sc, {0, 0}}, {b, sc, {0, 0}}, {c, sc, {0, 0}}};
        flushFills();
        SDL_RenderGeometry(ren, nullptr, v, 3, nullptr, 0);
    }

    // Whether every word of `s` at `size` fits a line of `wrap` output pixels, so that wrapping
    // breaks lines only between words.
    bool wordsFit(const std::string& s, int size, int wrap) {
        TTF_Font* f = font(int(std::lround(size * ky)));
        if (!f) return true;
        size_t i = 0;
        while (i < s.size()) {
            const size_t j = std::min(s.find_first_of(" \n", i), s.size());
            if (j > i) {
                int w = 0, h = 0;
                if (TTF_SizeUTF8(f, s.substr(i, j - i).c_str(), &w, &h) == 0 && w > wrap) return false;
            }
            i = j + 1;
        }
        return true;
    }

    // The largest size, down to a readable minimum, at which `s` fits `box`, and whether it is
    // wrapped to the box's width there; found once per text and box.
    Fit fitOf(const std::string& s, const SDL_Rect& box, int maxSize, Colour ink, bool centred) {
        if (s.size() > kMaxTextBytes) return fitOf(capped(s), box, maxSize, ink, centred);
        FitKey key{s, maxSize, box.w, box.h, uint32_t(ink.r) << 16 | uint32_t(ink.g) << 8 | ink.b, centred};
        if (auto it = fits.find(key); it != fits.end()) return it->second;
        const int wrap = std::max(1, int(box.w * ky / kx));
        const bool oneLine = s.find('\n') == std::string::npos;
        Fit fit{kMinText, true};
        for (int size = maxSize; size >= kMinText; --size) {
            Tex* one = oneLine ? text(s, size, 0, ink, centred) : nullptr;
            if (one && one->w <= box.w && one->h <= box.h) {
                fit = {size, false};
                break;
            }
            Tex* w = text(s, size, wrap, ink, centred);
            if (w && w->w <= box.w && w->h <= box.h && wordsFit(s, size, wrap)) {
                fit = {size, true};
                break;
            }
        }
        fits[key] = fit;
        return fit;
    }

    // Draws `s` as large as fits `box` (up to `maxSize`, down to a readable minimum), wrapped to its
    // width; records it for the layout checks. Returns the drawn height.
    int fitted(const std::string& s, const SDL_Rect& box, int maxSize, Colour ink, double alpha, bool centred,
               bool vcentre) {
        if (s.empty() || box.w <= 2 || box.h <= 2) return 0;
        const int wrap = std::max(1, int(box.w * ky / kx));
        const Fit fit = fitOf(s, box, maxSize, ink, centred);
        Tex* t = text(s, fit.size, fit.wrapped ? wrap : 0, ink, centred);
        if (!t) return 0;
        const int x = centred ? box.x + (box.w - t->w) / 2 : box.x;
        const int y = vcentre ? box.y + (box.h - t->h) / 2 : box.y;
        if (t->w <= box.w && t->h <= box.h) {
            drawText(t, x, y, alpha);
        } else {
            flushFills();
            SDL_Rect clip = box;
            if (!clipPx || SDL_IntersectRect(&box, &*clipPx, &clip)) {
                SDL_RenderSetClipRect(ren, &clip);
                drawText(t, x, y, alpha);
            }
            SDL_RenderSetClipRect(ren, clipPx ? &*clipPx : nullptr);
        }
        // What shows of it: a text scrolled out of a mask is not drawn.
        Rect inkShown = fromPixels({x, y, t->w, t->h}), boxShown = fromPixels(box);
        if (clipArea) {
            if (!inkShown.intersects(*clipArea)) return 0;
            inkShown = inkShown.intersection(*clipArea);
            boxShown = boxShown.intersection(*clipArea);
        }
        drawn.push_back({s, boxShown, inkShown, order});
        return std::min(t->h, box.h);
    }

    Rect fromPixels(const SDL_Rect& r) const { return {r.x / kx, r.y / ky, r.w / kx, r.h / ky}; }

    // A tick across the box.
    void tick(const SDL_Rect& b, Colour c, double alpha) {
        const float x = float(b.x), y = float(b.y), w = float(b.w), h = float(b.h);
        const float t = std::max(1.5f, std::min(w, h) / 8);  // stroke half-width
        const SDL_FPoint a{x + w * 0.15f, y + h * 0.55f}, m{x + w * 0.42f, y + h * 0.8f},
            e{x + w * 0.85f, y + h * 0.2f};
        auto stroke = [&](SDL_FPoint p, SDL_FPoint q) {
            triangle({p.x, p.y - t}, {q.x, q.y - t}, {q.x, q.y + t}, c, alpha);
            triangle({p.x, p.y - t}, {q.x, q.y + t}, {p.x, p.y + t}, c, alpha);
        };
        stroke(a, m);
        stroke(m, e);
    }

    // A magnifying glass in the corner: the look-closer mark.
    void lookCloserMark(const SDL_Rect& r, Colour c, double alpha) {
        const int d = std::max(6, std::min(r.w, r.h) / 4);
        const int cx = r.x + r.w - d - 3, cy = r.y + d / 2 + 3;
        setColour(c, alpha);
        const int rad = d / 2;
        for (int a = 0; a < 32; ++a) {
            double t = a * M_PI / 16;
            SDL_RenderDrawPointF(ren, float(cx + rad * std::cos(t)), float(cy + rad * std::sin(t)));
            SDL_RenderDrawPointF(ren, float(cx + (rad - 1) * std::cos(t)),
                                 float(cy + (rad - 1) * std::sin(t)));
        }
        for (int k = 0; k < 2; ++k)
            SDL_RenderDrawLine(ren, cx + rad - 1 + k, cy + rad - 1, cx + rad + d / 2 + k, cy + rad + d / 2);
    }

    // The top edge, in the clip's own coordinates, of the highest box drawn inside it (a door's
    // lock, what lies in a drawer); nullopt when it holds none.
    static std::optional<double> topOfHeld(const Clip& c) {
        std::optional<double> top;
        for (const auto& ch : c.children()) {
            if (!ch->visible || ch->alpha <= 0) continue;
            std::optional<double> local;  // in the child's coordinates
            if (ch->w > 0 && ch->h > 0) local = 0.0;
            if (auto below = topOfHeld(*ch)) local = std::min(local.value_or(*below), *below);
            if (!local) continue;
            const double y = ch->y + *local * ch->scaleY;
            top = std::min(top.value_or(y), y);
        }
        return top;
    }

    // ------------------------------------------------------------ placeholder looks

    // One clip's box being drawn: what it shows, where, and the band left above what it holds.
    struct Box {
        const Clip& c;
        const Shown s;
        const SDL_Rect r;      // the whole box
        const SDL_Rect inner;  // inside the padding
        const int pad;
        const double alpha;
        // A clip that holds other clips (a door with its lock, a drawer with what lies in it)
        // keeps its caption in the band above them; looked up once, by the kinds that need it.
        mutable std::optional<std::optional<double>> heldTop;
        const std::optional<double>& held() const {
            if (!heldTop) heldTop = c.h > 0 ? topOfHeld(c) : std::nullopt;
            return *heldTop;
        }
    };

    enum class Rim { None, Solid, Dashed };
    struct Look;
    using Body = void (Impl::*)(const Box&, const Look&);

    // How a kind is drawn: the fill and rim laid first (unless the body lays its own), then what
    // the body draws over them. Each kind has a fill and rim of its own, so that a player tells
    // them apart by colour before reading a word.
    struct Look {
        Colour fill;
        Colour ink;  // caption and text
        Rim rim = Rim::None;
        Colour rimColour{0, 0, 0, 0};
        int rimWidth = 1;  // window pixels (a dashed rim: drawing-area pixels)
        Body body = nullptr;
        bool ownFrame = false;  // the body lays its own fill and rim
    };

    static constexpr Colour kOrangeRim{255, 170, 80, 255};
    static constexpr Colour kCardRim{60, 120, 60, 255};
    static constexpr Colour kPlaceRim{200, 204, 150, 255};

    static Look lookOf(Kind k) {
        switch (k) {
            case Kind::Scene:
                return {{46, 56, 74, 255}, {200, 206, 220, 255}, Rim::None, {}, 1, &Impl::drawScene, true};
            case Kind::RoomLink:
                return {{30, 110, 120, 255}, {235, 255, 250, 255}, Rim::None, {}, 1, &Impl::drawLink};
            case Kind::BackLink:  // a thin light rim tells it from a link to another room
                return {{30, 110, 120, 255}, {235, 255, 250, 255}, Rim::Solid, {235, 255, 250, 255}, 1,
                        &Impl::drawLink};
            case Kind::Hotspot:
                return {{120, 76, 40, 255}, {255, 236, 210, 255}, Rim::Solid, kOrangeRim, 2,
                        &Impl::drawHotspot};
            case Kind::Pickup:
                return {{44, 140, 70, 255}, {240, 255, 236, 255}, Rim::Solid, {170, 255, 170, 255}, 2,
                        &Impl::drawPickup};
            case Kind::HeldItem:
                return {{226, 232, 214, 255}, {20, 40, 20, 255}, Rim::Solid, kCardRim, 2,
                        &Impl::drawHeldItem};
            case Kind::Clue:
                return {{240, 226, 180, 255}, {60, 36, 10, 255}, Rim::Solid, {160, 130, 70, 255}, 1,
                        &Impl::drawClue};
            case Kind::Dial:
                return {{30, 30, 36, 255}, {255, 240, 120, 255}, Rim::Solid, {255, 240, 120, 255}, 2,
                        &Impl::drawDial};
            case Kind::PuzzleButton:
                return plain({150, 60, 140, 255}, {255, 235, 255, 255});
            case Kind::Switch:
                return {{60, 70, 110, 255}, {235, 240, 255, 255}, Rim::None, {}, 1, &Impl::drawSwitch};
            case Kind::Furniture:
                return plain({42, 120, 200, 255}, {255, 255, 255, 255});
            case Kind::Text:
                return {
                    {236, 234, 220, 255}, {20, 20, 24, 255}, Rim::None, {}, 1, &Impl::drawTextField, true};
            case Kind::Door:
                return plain({110, 70, 40, 255}, {255, 230, 200, 255});
            case Kind::Decor:
                return {{70, 78, 92, 255}, {170, 176, 190, 255}, Rim::None, {}, 1, &Impl::drawDecor};
            case Kind::Panel:
                return {{84, 72, 116, 255}, {240, 236, 255, 255}, Rim::Solid, {170, 160, 210, 255}, 1,
                        &Impl::drawPanel};
            case Kind::Window:
                return {{64, 60, 90, 255},
                        {255, 255, 255, 255},
                        Rim::Solid,
                        {200, 196, 230, 255},
                        2,
                        &Impl::drawWindow,
                        true};
            case Kind::ViewBar:
                return {{16, 18, 24, 255}, {255, 255, 255, 255}, Rim::None, {}, 1, &Impl::drawViewBar};
            case Kind::Progress:
                return {{40, 44, 52, 255}, {255, 255, 255, 255}, Rim::None, {}, 1, &Impl::drawProgress};
            case Kind::Indicator:
                return {
                    {60, 180, 90, 255}, {255, 255, 255, 255}, Rim::None, {}, 1, &Impl::drawIndicator, true};
            case Kind::Place:
                return {{58, 66, 86, 255}, {225, 228, 236, 255}, Rim::Dashed, kPlaceRim, 2, &Impl::drawPlace};
            case Kind::Unset:
                break;
        }
        return plain({128, 128, 128, 255}, {255, 255, 255, 255});
    }

    // A box with a thin rim a shade lighter than its fill, its caption over its text.
    static Look plain(Colour fill, Colour ink) {
        return {fill, ink, Rim::Solid, outlineOf(fill), 1, &Impl::drawCaptionThenText};
    }

    int px(int drawingPixels) const { return std::max(1, int(std::lround(drawingPixels * ky))); }

    // The look's fill and rim over `r`.
    void frame(const SDL_Rect& r, const Look& look, double alpha) {
        fill(r, look.fill, alpha);
        if (look.rim == Rim::Solid)
            outline(r, look.rimColour, alpha, look.rimWidth);
        else if (look.rim == Rim::Dashed)
            dashedOutline(r, look.rimColour, alpha, px(look.rimWidth));
    }

    // An item card (a slot of the column, or what a place holds): the held item's look with its
    // name centred in `label`.
    void card(const SDL_Rect& r, const std::string& name, const SDL_Rect& label, double alpha) {
        const Look item = lookOf(Kind::HeldItem);
        frame(r, item, alpha);
        fitted(name, label, kTextSize, item.ink, alpha, true, true);
    }

    // Shortens `label` to the band above what the box holds, when there is room for a line.
    void clearOfHeld(const Box& b, SDL_Rect& label) const {
        if (!b.held()) return;
        const int band = int(std::lround(*b.held() * b.r.h / b.c.h)) - b.pad;
        if (band >= int(std::lround(kMinText * 1.3 * ky))) label.h = std::min(label.h, band);
    }

    // Caption on top (a third of the box at most), text or state below; alone in a box that holds
    // nothing, it is centred.
    void captionThenText(const Box& b, const Look& look, int captionSize, int textSize) {
        SDL_Rect top = b.inner;
        if (!b.s.text.empty()) top.h = std::max(1, b.inner.h / 3);
        clearOfHeld(b, top);
        const int used =
            fitted(b.s.caption, top, captionSize, look.ink, b.alpha, true, b.s.text.empty() && !b.held());
        SDL_Rect rest = b.inner;
        if (used > 0) {
            rest.y += used + b.pad;
            rest.h = std::max(1, b.inner.h - used - b.pad);
        }
        fitted(b.s.text, rest, textSize, look.ink, b.alpha, true, true);
    }

    void drawCaptionThenText(const Box& b, const Look& look) {
        captionThenText(b, look, kTextSize, kTextSize);
    }

    void drawDial(const Box& b, const Look& look) { captionThenText(b, look, kLabelSize, kValueSize); }

    void drawScene(const Box& b, const Look& look) {
        if (b.c.buttonMode) {
            // A scene that takes clicks is a thing to act on (a box to open, a book to leaf
            // through), not a backdrop: it shows as one, its caption over it.
            Look thing = lookOf(Kind::Door);
            thing.rimColour = kOrangeRim;
            thing.rimWidth = 2;
            frame(b.r, thing, b.alpha);
            SDL_Rect top = b.inner;
            clearOfHeld(b, top);
            fitted(b.s.caption, top, kTextSize, thing.ink, b.alpha, true, !b.held());
            return;
        }
        frame(b.r, look, b.alpha);
        fitted(b.s.caption, b.inner, kLabelSize, look.ink, b.alpha, false, false);
    }

    void drawWindow(const Box& b, const Look& look) {
        // Dimmed view, then the panel with its title bar.
        SDL_Rect all{0, 0, int(std::lround(kStageWidth * kx)), int(std::lround(kStageHeight * ky))};
        fill(all, {0, 0, 0, 150}, b.alpha);
        frame(b.r, look, b.alpha);
        SDL_Rect bar{b.r.x, b.r.y, b.r.w, std::min(b.r.h, px(26))};
        fill(bar, {36, 34, 56, 255}, b.alpha);
        SDL_Rect title{bar.x + b.pad, bar.y, std::max(1, bar.w - 2 * b.pad), bar.h};
        fitted(b.s.caption, title, kTitleSize, look.ink, b.alpha, true, true);
    }

    // The view's name on one line: as large as fits, down to a readable least size, and cut at a
    // character's start, marked as cut, where even that is too wide.
    void drawViewBar(const Box& b, const Look& look) {
        const std::string& name = b.s.caption;
        if (name.empty() || b.inner.w <= 2 || b.inner.h <= 2) return;
        const FitKey key{name, kTitleSize, b.inner.w, b.inner.h, 0, true};
        if (auto it = barFits.find(key); it != barFits.end()) {
            fitted(it->second.shown, b.inner, it->second.size, look.ink, b.alpha, true, true);
            return;
        }
        auto fits = [&](const std::string& s, int size) {
            const Tex* t = text(s, size, 0, look.ink, true);
            return !t || (t->w <= b.inner.w && t->h <= b.inner.h);
        };
        int size = kTitleSize;
        while (size > kTitleLeast && !fits(name, size)) --size;
        std::string shown = name;
        if (name.find('\n') == std::string::npos && !fits(name, size)) {
            size_t n = name.size();
            do {
                do --n;
                while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xc0) == 0x80);
                shown = name.substr(0, name.find_last_not_of(" ,", n - (n > 0)) + 1) + "\u2026";
            } while (n > 0 && !fits(shown, size));
        }
        barFits[key] = {size, shown};
        fitted(shown, b.inner, size, look.ink, b.alpha, true, true);
    }

    void drawLink(const Box& b, const Look& look) {
        const SDL_Rect& r = b.r;
        const int pad = b.pad;
        // The arrow points the way the link leads: off the nearer edge, or down for Back.
        const double mid = (r.x + r.w / 2.0) / kx;
        const float h = float(r.h), aw = float(std::min(r.h, r.w / 3));
        SDL_Rect label = b.inner;
        if (b.s.kind == Kind::BackLink) {
            // A short box: the arrow stays as wide as it is tall, leaving its words the room.
            const float bw = std::min(aw, h * 0.6f);
            const float cx = float(r.x + pad) + bw / 2, top = float(r.y) + h * 0.25f;
            triangle({cx - bw / 2, top}, {cx + bw / 2, top}, {cx, float(r.y) + h * 0.8f}, look.ink, b.alpha);
            label.x += int(bw) + pad;
            label.w -= int(bw) + pad;
        } else if (r.h >= 2 * r.w) {
            // A tall, narrow link: the arrow across its top, its words under it at the box's
            // full width.
            const float side = float(std::max(1, r.w - 2 * pad)), top = float(r.y + pad);
            const float x0 = float(r.x + pad), x1 = x0 + side;
            if (mid < kStageWidth / 2)
                triangle({x0, top + side / 2}, {x1, top}, {x1, top + side}, look.ink, b.alpha);
            else
                triangle({x1, top + side / 2}, {x0, top}, {x0, top + side}, look.ink, b.alpha);
            label.y = int(top + side) + pad;
            label.h = std::max(1, b.inner.y + b.inner.h - label.y);
        } else if (mid < kStageWidth / 2) {
            const float x0 = float(r.x + pad);
            triangle({x0, float(r.y) + h / 2}, {x0 + aw, float(r.y) + h * 0.15f},
                     {x0 + aw, float(r.y) + h * 0.85f}, look.ink, b.alpha);
            label.x += int(aw) + pad;
            label.w -= int(aw) + pad;
        } else {
            const float x1 = float(r.x + r.w - pad);
            triangle({x1, float(r.y) + h / 2}, {x1 - aw, float(r.y) + h * 0.15f},
                     {x1 - aw, float(r.y) + h * 0.85f}, look.ink, b.alpha);
            label.w -= int(aw) + pad;
        }
        label.w = std::max(1, label.w);
        fitted(b.s.caption, label, kTextSize, look.ink, b.alpha, true, true);
    }

    // The part of `r` that shows: inside the clipping rectangle and the window.
    SDL_Rect shownPart(const SDL_Rect& r) const {
        SDL_Rect area{0, 0, int(std::lround(kStageWidth * kx)), int(std::lround(kStageHeight * ky))};
        SDL_Rect inClip = area, out{r.x, r.y, 0, 0};
        if (clipPx && !SDL_IntersectRect(&area, &*clipPx, &inClip)) return out;
        return SDL_IntersectRect(&r, &inClip, &out) ? out : SDL_Rect{r.x, r.y, 0, 0};
    }

    // Draws the look-closer mark and returns where a caption keeps clear of the whole mark, lens
    // and handle: beside it, or across the box under it when the caption reads larger there.
    SDL_Rect markedLabel(const Box& b, const Look& look, bool centred) {
        // A box cut at an edge (a slot half scrolled out of the column) carries the mark in
        // what shows of it.
        const SDL_Rect seen = shownPart(b.r);
        lookCloserMark(seen.h > 0 && seen.h < b.r.h ? SDL_Rect{b.r.x, seen.y, b.r.w, seen.h} : b.r, look.ink,
                       b.alpha);
        const int mark = std::max(6, std::min(b.r.w, b.r.h) / 4);
        SDL_Rect label = b.inner;
        label.w = std::max(1, label.w - mark - mark / 2 - b.pad);
        clearOfHeld(b, label);
        // Under the mark's handle, across the whole box (not where the box holds clips).
        const int markBottom = b.r.y + 3 + 3 * mark / 2 + b.pad;
        const SDL_Rect under{b.inner.x, markBottom, b.inner.w, b.inner.y + b.inner.h - markBottom};
        if (!b.held() && !b.s.caption.empty() && under.h > 2 && under.w > 2 &&
            fitOf(b.s.caption, under, kTextSize, look.ink, centred).size >
                fitOf(b.s.caption, label, kTextSize, look.ink, centred).size)
            label = under;
        return label;
    }

    void drawHotspot(const Box& b, const Look& look) {
        fitted(b.s.caption, markedLabel(b, look, false), kTextSize, look.ink, b.alpha, false, false);
    }

    void drawPickup(const Box& b, const Look& look) {
        // A diamond: something to take.
        const SDL_Rect& r = b.r;
        const float d = float(std::max(4, std::min(r.w, r.h) / 6));
        const float cx = float(r.x + r.w) - d - float(b.pad), cy = float(r.y) + d + float(b.pad);
        triangle({cx - d, cy}, {cx, cy - d}, {cx + d, cy}, {255, 240, 120, 255}, b.alpha);
        triangle({cx - d, cy}, {cx, cy + d}, {cx + d, cy}, {255, 240, 120, 255}, b.alpha);
        SDL_Rect label = b.inner;
        label.w = std::max(1, label.w - int(2 * d) - b.pad);
        clearOfHeld(b, label);
        fitted(b.s.caption, label, kTextSize, look.ink, b.alpha, false, false);
    }

    void drawHeldItem(const Box& b, const Look& look) {
        // Pressed, an item that opens a window of its own carries the look-closer mark.
        SDL_Rect label = b.inner;
        if (b.s.opens)
            label = markedLabel(b, look, true);
        else
            clearOfHeld(b, label);  // the item's picture in the slot's corner
        fitted(b.s.caption, label, kTextSize, look.ink, b.alpha, true, true);
    }

    void drawSwitch(const Box& b, const Look& look) {
        const bool on = b.s.text == "on";
        SDL_Rect pill{b.r.x + b.r.w - b.r.w / 3, b.r.y + b.pad, b.r.w / 3 - b.pad,
                      std::max(1, b.r.h - 2 * b.pad)};
        fill(pill, on ? Colour{60, 180, 90, 255} : Colour{170, 60, 60, 255}, b.alpha);
        fitted(b.s.text, pill, kTextSize, {255, 255, 255, 255}, b.alpha, true, true);
        SDL_Rect label{b.inner.x, b.inner.y, std::max(1, pill.x - b.inner.x - b.pad), b.inner.h};
        fitted(b.s.caption, label, kTextSize, look.ink, b.alpha, true, true);
    }

    void drawIndicator(const Box& b, const Look& look) {
        // Lit: filled in the switch's "on" green with a tick. Unlit: a hollow ring.
        if (b.c.currentFrame() == 1) {
            fill(b.r, look.fill, b.alpha);
            tick(b.inner, look.ink, b.alpha);
        } else {
            fill(b.r, kBackground, b.alpha);
            outline(b.r, {150, 150, 160, 255}, b.alpha, px(2));
        }
    }

    void drawProgress(const Box& b, const Look& look) {
        const int n = b.c.totalFrames();
        const double part = n > 1 ? double(b.c.currentFrame() - 1) / (n - 1) : 1.0;
        SDL_Rect done{b.r.x, b.r.y, int(std::lround(b.r.w * std::clamp(part, 0.0, 1.0))), b.r.h};
        if (done.w > 0) fill(done, {70, 170, 230, 255}, b.alpha);
        outline(b.r, {200, 220, 240, 255}, b.alpha);
        fitted(b.s.caption + " " + b.s.text, b.inner, kTextSize, look.ink, b.alpha, true, true);
    }

    void drawTextField(const Box& b, const Look& look) {
        // A captioned value ("Score", "Time") names what it is. A few lines in a box of several (a
        // title, "You escaped", the instructions) stand large in its middle.
        const Shown& s = b.s;
        const std::string shownText =
            s.caption.empty() || s.text.empty() ? s.text : s.caption + ": " + s.text;
        // A field with nothing to say (the name of the item under the pointer, while there is
        // none) is not drawn: a blank label reads as a box to type in.
        if (shownText.empty()) {
            boxes.back().plain = false;  // nothing of its look shows
            return;
        }
        frame(b.r, look, b.alpha);
        const bool headline = b.c.h >= 40 && std::count(shownText.begin(), shownText.end(), '\n') < 3;
        fitted(shownText, b.inner, headline ? kValueSize : kTextSize, look.ink, b.alpha, headline, headline);
    }

    void drawClue(const Box& b, const Look& look) {
        fitted(b.s.text, b.inner, kValueSize, look.ink, b.alpha, true, true);
    }

    void drawDecor(const Box& b, const Look&) {
        if (!b.s.caption.empty()) decorCaptions.push_back({b.s.caption, b.inner, b.alpha, order, clipArea});
    }

    void drawPlace(const Box& b, const Look& look) {
        SDL_Rect top = b.inner;
        clearOfHeld(b, top);
        // What it holds: the item put there, or the state its frame names.
        const std::string& item = b.s.holds.empty() ? b.s.text : b.s.holds;
        if (item.empty()) {
            // A recess with a dashed rim: something goes here.
            fitted(b.s.caption, top, kTextSize, look.ink, b.alpha, true, !b.held());
            return;
        }
        // Filled: what it holds as a card below the caption. A place is drawn only while it takes
        // an item, so its dashed rim stays around the card: something more goes here.
        top.h = std::max(1, std::min(top.h, b.inner.h / 3));
        const int used = fitted(b.s.caption, top, kTextSize, look.ink, b.alpha, true, false);
        SDL_Rect tile = b.inner;
        if (used > 0) {
            tile.y += used + b.pad;
            tile.h = std::max(1, b.inner.h - used - b.pad);
        }
        // The card leaves a strip of the recess open on its sides and below it.
        const int open = std::min(tile.w, tile.h) / 8;
        tile = {tile.x + open, tile.y, std::max(1, tile.w - 2 * open), std::max(1, tile.h - open)};
        card(tile, item, cardLabel(tile, b.pad), b.alpha);
    }

    void drawPanel(const Box& b, const Look& look) {
        fitted(b.s.caption, b.inner, kLabelSize, look.ink, b.alpha, false, false);
    }

    // A clip that plays its timeline between the frames it rests on: a bright dash runs along
    // its bottom edge, a step a frame, so that a wait reads as something happening.
    void motionMark(const Box& b) {
        const int steps = 12;
        const int dash = std::max(px(8), b.r.w / 4);
        const int at = b.c.currentFrame() % steps;
        const int x0 = b.r.x - dash + (b.r.w + dash) * at / (steps - 1);
        const int x = std::max(b.r.x, x0), x1 = std::min(b.r.x + b.r.w, x0 + dash);
        const int h = std::min(b.r.h, px(3));
        if (x1 > x) fill({x, b.r.y + b.r.h - h, x1 - x, h}, {255, 255, 255, 255}, b.alpha);
    }

    // Whether the player sees the clip's box: a backdrop that takes no click has neither rim nor a
    // fill of its own against the view, so a mark on its edge would float in an empty area.
    static bool seen(const Clip& c, const Shown& s) { return s.kind != Kind::Scene || c.buttonMode; }

    void drawPlaceholder(const Clip& c, const Shown& s, const SDL_Rect& r, double alpha) {
        const int pad = px(3);
        SDL_Rect inner{r.x + pad, r.y + pad, std::max(1, r.w - 2 * pad), std::max(1, r.h - 2 * pad)};
        // What the clip holds lies as a card across its lower part, or, where clips stand inside
        // it, in the lower half of the band above them; a place lays out its own.
        // A box too small for a card shows the held item's name as its text; one whose band above
        // the clips inside it is too small leaves what it holds to them.
        std::optional<SDL_Rect> heldCard;
        Shown here = s;
        if (!s.holds.empty() && s.kind != Kind::Place) {
            const int least = int(std::lround(kMinText * 3 * ky));
            const std::optional<double> top = c.h > 0 ? topOfHeld(c) : std::nullopt;
            const int band = top ? int(std::lround(r.h * std::clamp(*top / c.h, 0.0, 1.0))) - pad : 0;
            if (top && band / 2 >= least) {
                const int h = band / 2;
                heldCard = SDL_Rect{inner.x, inner.y + band - h, inner.w, h};
                inner.h = std::max(1, band - h - pad);
            } else if (!top && inner.h * 2 / 5 >= least) {
                const int h = inner.h * 2 / 5;
                heldCard = SDL_Rect{inner.x, inner.y + inner.h - h, inner.w, h};
                inner.h = std::max(1, inner.h - h - pad);
            } else if (!top && here.text.empty()) {
                here.text = s.holds;
            }
        }
        const Box b{c, here, r, inner, pad, alpha};
        const Look look = lookOf(s.kind);
        if (!look.ownFrame) frame(r, look, alpha);
        (this->*look.body)(b, look);
        if (heldCard) card(*heldCard, s.holds, cardLabel(*heldCard, pad), alpha);
        if (s.playing && seen(c, s)) motionMark(b);
        if (debug) {
            SDL_Rect shownPart = r;
            if (!clipPx || SDL_IntersectRect(&r, &*clipPx, &shownPart))
                debugLabels.push_back({shownPart, debugLabel(c)});
        }
    }

    static SDL_Rect cardLabel(const SDL_Rect& card, int pad) {
        return {card.x + pad, card.y + pad, std::max(1, card.w - 2 * pad), std::max(1, card.h - 2 * pad)};
    }

    // Limits the renderer to `area` (drawing-area units; nullopt: the whole window).
    void setClip(const std::optional<Rect>& area) {
        flushFills();
        clipArea = area;
        if (area) {
            const int x0 = int(std::lround(area->x * kx)), y0 = int(std::lround(area->y * ky));
            const int x1 = int(std::lround((area->x + area->w) * kx));
            const int y1 = int(std::lround((area->y + area->h) * ky));
            clipPx = SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        } else {
            clipPx.reset();
        }
        SDL_RenderSetClipRect(ren, clipPx ? &*clipPx : nullptr);
    }

    void drawClip(const Clip& c, const Transform& t, double alpha, const Clip* dragged) {
        if (!c.visible) return;
        alpha *= c.alpha;
        if (alpha <= 0) return;
        // A mask (or a drag out of one) changes where this subtree may draw.
        const bool reclip = c.masked() || &c == dragged;
        const std::optional<Rect> outer = clipArea;
        if (reclip) {
            const std::optional<Rect> area = areaUnder(c, clipArea, dragged);
            if (area) {
                setClip(area);
                // Nothing under an empty mask shows, but for a clip being dragged out of it.
                if ((clipPx->w <= 0 || clipPx->h <= 0) && !c.holds(dragged)) {
                    setClip(outer);
                    return;
                }
            } else {
                setClip(std::nullopt);
            }
        }
        drawOwn(c, t, alpha);
        for (const auto& ch : c.children()) drawClip(*ch, t.child(*ch), alpha, dragged);
        if (reclip) setClip(outer);
    }

    void drawOwn(const Clip& c, const Transform& t, double alpha) {
        Tex* pic = picture(c);
        double w = c.w, h = c.h;
        if (pic && (w <= 0 || h <= 0)) {
            w = pic->w;
            h = pic->h;
        }
        if (w > 0 && h > 0) {
            if (clipArea) {  // wholly outside the masks over it: not drawn
                const double x0 = std::min(t.ox, t.ox + w * t.sx), y0 = std::min(t.oy, t.oy + h * t.sy);
                if (!Rect{x0, y0, std::abs(w * t.sx), std::abs(h * t.sy)}.intersects(*clipArea)) return;
            }
            SDL_Rect r = toPixels(t.ox, t.oy, w * t.sx, h * t.sy);
            Rect shownPart = fromPixels(r);
            if (clipArea) shownPart = shownPart.intersection(*clipArea);
            const Shown s = shown(c);
            boxes.push_back({shownPart, ++order, s.kind == Kind::Window, s.kind,
                             !pic && !c.glow && alpha >= 1 && !s.playing});
            if (c.glow) {
                // A halo round a drop target under a dragged item.
                const int g = std::max(3, int(std::lround(4 * ky)));
                SDL_Rect halo{r.x - g, r.y - g, r.w + 2 * g, r.h + 2 * g};
                outline(halo, kGlow, alpha, g);
            }
            if (pic) {
                flushFills();
                SDL_SetTextureAlphaMod(pic->tex, scaled(255, alpha));
                SDL_RenderCopy(ren, pic->tex, nullptr, &r);
            } else {
                drawPlaceholder(c, s, r, alpha);
            }
            if (c.glow) outline(r, kGlow, alpha, 2);
            if (showsPress(c)) {
                fill(r, {255, 255, 255, 90}, alpha);
                outline(r, {255, 255, 255, 255}, alpha, std::max(2, px(3)));
            }
        }
    }

    void drawDecorCaptions() {
        const Colour ink = lookOf(Kind::Decor).ink;
        const int drawnOrder = order;
        for (const auto& d : decorCaptions) {
            const Fit fit = fitOf(d.caption, d.box, kLabelSize, ink, false);
            const int wrap = std::max(1, int(d.box.w * ky / kx));
            Tex* t = text(d.caption, fit.size, fit.wrapped ? wrap : 0, ink, false);
            if (!t || t->w > d.box.w || t->h > d.box.h) continue;  // a decoration's name is no must
            Rect shownInk = fromPixels({d.box.x, d.box.y, t->w, t->h});
            if (d.area) shownInk = shownInk.intersection(*d.area);
            if (shownInk.empty()) continue;
            const bool hidden = std::any_of(boxes.begin(), boxes.end(), [&](const DrawnBox& b) {
                return b.order > d.order && b.rect.intersects(shownInk);
            });
            if (hidden) continue;
            setClip(d.area);
            order = d.order;
            fitted(d.caption, d.box, kLabelSize, ink, d.alpha, false, false);
        }
        order = drawnOrder;
        setClip(std::nullopt);
        decorCaptions.clear();
    }

    void drawDebugOverlay() {
        for (const auto& [r, label] : debugLabels) {
            outline(r, {255, 0, 255, 255}, 1.0);
            if (Tex* t = text(label, kLabelSize, 0, {255, 120, 255, 255})) {
                SDL_Rect bg{r.x, r.y, t->w, t->h};
                fill(bg, {0, 0, 0, 255}, 1.0);
                drawText(t, r.x, r.y, 1.0);
            }
        }
        debugLabels.clear();
    }

    void draw() {
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(ren, &ow, &oh);
        kx = ow > 0 ? ow / kStageWidth : 1;
        ky = oh > 0 ? oh / kStageHeight : 1;
        SDL_SetRenderDrawColor(ren, kBackground.r, kBackground.g, kBackground.b, 255);
        SDL_RenderClear(ren);
        Clip& root = rt.root();
        if (kx != fitKx || ky != fitKy || fits.size() > 4096 || barFits.size() > 4096) {
            fits.clear();
            barFits.clear();
            fitKx = kx;
            fitKy = ky;
        }
        drawn.clear();
        boxes.clear();
        order = 0;
        debugLabels.clear();
        decorCaptions.clear();
        setClip(std::nullopt);
        drawClip(root, Transform{root.x, root.y, root.scaleX, root.scaleY}, 1.0, rt.dragged());
        drawDecorCaptions();
        if (debug) drawDebugOverlay();
        drawSaveNotice();
        flushFills();
        trimTexts();
    }

    // A bar while progress cannot be saved, saying why: in the band between the top row of
    // buttons and the play area, left of the column, so that it covers neither.
    void drawSaveNotice() {
        const std::string& notice = rt.stores().notice();
        if (notice.empty()) return;
        const SDL_Rect bar = toPixels(kNoticeBand.x, kNoticeBand.y, kNoticeBand.w, kNoticeBand.h);
        fill(bar, {150, 30, 30, 255}, 1.0);
        boxes.push_back({fromPixels(bar), ++order, false, Kind::Text, false});
        const int pad = px(2);
        fitted(notice, {bar.x + 2 * pad, bar.y, std::max(1, bar.w - 4 * pad), bar.h}, kLabelSize,
               {255, 255, 255, 255}, 1.0, false, true);
        flushFills();
    }
};

Window::Window(Runtime& rt, Application& app, WindowOptions opts)
    : impl_(std::make_unique<Impl>(rt, app, std::move(opts))) {}

Window::~Window() = default;

bool Window::open(std::string& error) {
    Impl& m = *impl_;
    if (m.win) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open a display: ") + SDL_GetError();
        return false;
    }
    m.videoUp = true;
    // Without a display SDL falls back to an invisible window; only a screenshot run (or an
    // explicitly chosen driver) has a use for that.
    const char* current = SDL_GetCurrentVideoDriver();
    const bool invisible =
        current && (SDL_strcmp(current, "offscreen") == 0 || SDL_strcmp(current, "dummy") == 0);
    if (invisible && !SDL_getenv("SDL_VIDEODRIVER") && m.opts.screenshotFile.empty()) {
        error = "cannot open a display (is DISPLAY or WAYLAND_DISPLAY set?)";
        return false;
    }
    // A software renderer presents straight to the window rather than through a GL texture.
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (driver && SDL_strcasecmp(driver, "software") == 0)
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    Uint32 flags = SDL_WINDOW_RESIZABLE | (m.opts.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    m.win = SDL_CreateWindow(m.opts.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(1, m.opts.width), std::max(1, m.opts.height), flags);
    if (!m.win) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    m.ren = SDL_CreateRenderer(m.win, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!m.ren) m.ren = SDL_CreateRenderer(m.win, -1, SDL_RENDERER_SOFTWARE);
    if (!m.ren) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return false;
    }
    SDL_RendererInfo info;
    m.softwarePixels = SDL_GetRendererInfo(m.ren, &info) == 0 && SDL_strcmp(info.name, "software") == 0;
    if (TTF_Init() == 0)
        m.ttfUp = true;
    else
        trace(std::string("window: no text rendering: ") + TTF_GetError());
    m.arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    m.hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    m.busy = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
    return true;
}

bool Window::step() {
    Impl& m = *impl_;
    if (!m.ren) return false;
    SDL_Event e;
    while (!m.closed && SDL_PollEvent(&e)) {
        m.handle(e);
        m.redraw = true;  // input, expose, resize, focus: the picture is drawn again
    }
    if (m.closed && !m.app.exitRequested()) m.app.exit();
    if (!m.held && m.pressedUntilUs != 0 && m.rt.nowUs() >= m.pressedUntilUs) {
        m.pressedUntilUs = 0;  // the tap's mark goes
        m.pressed.reset();
        m.redraw = true;
    }
    if (!m.app.exitRequested()) {
        if (m.app.tick(m.now())) m.rt.markChanged();
        m.rt.pump();
    }
    if (!m.app.exitRequested()) {
        const bool changed =
            m.redraw || m.frames == 0 || m.rt.changes() != m.drawnChanges || m.digest() != m.drawnDigest;
        if (changed || !m.opts.screenshotFile.empty()) render();
        m.updateCursor();  // the input lock comes and goes without a change to the picture
    }
    m.rt.endTurn();
    return !m.app.exitRequested();
}

int Window::run() {
    Impl& m = *impl_;
    while (step()) {
        if (!m.opts.screenshotFile.empty() && m.frames >= m.opts.screenshotAfterFrames)
            return saveScreenshot(m.opts.screenshotFile) ? 0 : 1;
        if (m.frames > 0 && !m.firstFrameDone) {
            m.firstFrameDone = true;
            if (m.opts.afterFirstFrame) m.opts.afterFirstFrame();
        }
        // Sleep until the next frame tick or timer, or the next event.
        int64_t wait = m.rt.nextDueUs() - m.rt.nowUs();
        wait = std::clamp<int64_t>(wait, 0, 1000000 / kFrameRate);
        if (wait > 0) SDL_WaitEventTimeout(nullptr, int((wait + 999) / 1000));
    }
    return 0;
}

void Window::render() {
    Impl& m = *impl_;
    if (!m.ren) return;
    m.draw();
    SDL_RenderPresent(m.ren);
    ++m.frames;
    m.redraw = false;
    m.drawnChanges = m.rt.changes();
    m.drawnDigest = m.digest();
}

std::vector<uint32_t> Window::readPixels(int& width, int& height) {
    Impl& m = *impl_;
    width = height = 0;
    if (!m.ren) return {};
    // Pixels are read from a fresh drawing, before it is presented.
    m.draw();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m.ren, &w, &h);
    if (w <= 0 || h <= 0) return {};
    std::vector<uint32_t> px(size_t(w) * size_t(h));
    if (SDL_RenderReadPixels(m.ren, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4) != 0) {
        trace(std::string("window: cannot read the window: ") + SDL_GetError());
        return {};
    }
    for (auto& p : px) p &= 0xffffff;
    width = w;
    height = h;
    return px;
}

bool Window::saveScreenshot(const std::string& path) {
    int w = 0, h = 0;
    std::vector<uint32_t> px = readPixels(w, h);
    if (px.empty()) return false;
    if (!writePng(path, w, h, px)) {
        trace("window: cannot write the screenshot " + path);
        return false;
    }
    return true;
}

void Window::resize(int width, int height) {
    Impl& m = *impl_;
    if (!m.win) return;
    SDL_SetWindowSize(m.win, std::max(1, width), std::max(1, height));
    // The X server applies the size asynchronously; wait a bounded time for it.
    for (int i = 0; i < 200; ++i) {
        SDL_PumpEvents();
        int w = 0, h = 0;
        SDL_GetWindowSize(m.win, &w, &h);
        if (w == width && h == height) break;
        SDL_Delay(5);
    }
}

int Window::width() const {
    int w = 0, h = 0;
    if (impl_->win) SDL_GetWindowSize(impl_->win, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    if (impl_->win) SDL_GetWindowSize(impl_->win, &w, &h);
    return h;
}

Point Window::toStage(double windowX, double windowY) const { return impl_->toStage(windowX, windowY); }

uint32_t Window::windowId() const { return impl_->win ? SDL_GetWindowID(impl_->win) : 0; }

int Window::framesDrawn() const { return impl_->frames; }

const std::vector<DrawnText>& Window::drawnTexts() const { return impl_->drawn; }

const std::vector<DrawnBox>& Window::drawnBoxes() const { return impl_->boxes; }

Cursor Window::cursorAt(double x, double y) const { return impl_->cursorAt(x, y); }

void Window::setDebugOverlay(bool on) { impl_->debug = on; }

int runWindow(Runtime& rt, Application& app, const WindowOptions& opts) {
    Window w(rt, app, opts);
    std::string error;
    if (!w.open(error)) {
        trace(error);
        return 1;
    }
    int status = w.run();
    rt.endTurn();
    return status;
}

}  // namespace platform::sdl
