#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <type_traits>
#include <vector>

#include "platform/runtime.hpp"
#include "platform/sdl/assets.hpp"
#include "platform/sdl/window.hpp"

namespace platform::sdl {

namespace {

constexpr int kMixChannels = 16;
constexpr int kToneRate = 22050;

uint32_t nameHash(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

void putLe(std::vector<uint8_t>& b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

// A mono 16-bit WAV image of the samples.
std::vector<uint8_t> wavImage(const std::vector<int16_t>& s) {
    std::vector<uint8_t> b;
    uint32_t data = uint32_t(s.size() * 2);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    putLe(b, 36 + data, 4);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    putLe(b, 16, 4);
    putLe(b, 1, 2);  // PCM
    putLe(b, 1, 2);  // mono
    putLe(b, kToneRate, 4);
    putLe(b, kToneRate * 2, 4);
    putLe(b, 2, 2);
    putLe(b, 16, 2);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    putLe(b, data, 4);
    for (int16_t v : s) putLe(b, uint16_t(v), 2);
    return b;
}

// A short tone pair whose pitches and timbre come from the name; a looped name gets a
// longer, softer phrase that starts and ends at silence so it loops without a click.
std::vector<int16_t> synthesise(const std::string& name, bool loop) {
    const uint32_t h = nameHash(name);
    const double f1 = 220.0 * std::pow(2.0, double(h % 24) / 12.0);
    static const double ratios[] = {1.25, 1.5, 0.75, 4.0 / 3.0, 2.0};
    const double f2 = f1 * ratios[(h >> 8) % 5];
    const int timbre = int((h >> 16) % 3);
    const double pitches[] = {f1, f2, f1 * 1.5, f2};
    const int notes = loop ? 4 : 2;
    const double noteSeconds = loop ? 0.4 : 0.12;
    const double amp = loop ? 0.18 : 0.35;
    const int perNote = int(noteSeconds * kToneRate);
    std::vector<int16_t> out;
    out.reserve(size_t(perNote * notes));
    for (int n = 0; n < notes; ++n) {
        const double f = pitches[n];
        for (int i = 0; i < perNote; ++i) {
            double t = double(i) / kToneRate;
            double phase = std::fmod(t * f, 1.0);
            double wave;
            if (timbre == 0)
                wave = std::sin(2 * M_PI * phase);
            else if (timbre == 1)
                wave = 4 * std::abs(phase - 0.5) - 1;  // triangle
            else
                wave = std::sin(2 * M_PI * phase) > 0 ? 0.6 : -0.6;  // soft square
            double attack = std::min(1.0, double(i) / (0.005 * kToneRate));
            double release = std::min(1.0, double(perNote - i) / (0.01 * kToneRate));
            double decay = loop ? 1.0 : std::exp(-t * 12);
            out.push_back(int16_t(wave * amp * attack * release * decay * 32767));
        }
    }
    return out;
}

// alsa-lib prints its own errors (several lines when there is no sound card) to standard error;
// our one-line message says what matters. The handler is set in the library SDL loads.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

void silenceAlsa() {
    static bool done = false;
    if (done) return;
    done = true;
    void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);  // kept open: the handler stays set
    if (!lib) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler"))) set(quietAlsa);
}

// SDL2_mixer and the many libraries behind it are loaded when the sound device is opened, not
// at start-up.
struct MixerApi {
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) loadWavRw = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) playChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_Playing) playing = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
};

// Null with a message when the library or one of its functions is missing.
const MixerApi* mixerApi(std::string& error) {
    static MixerApi api;
    static std::string failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        void* lib = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);  // kept for the process
        if (!lib) {
            failure = std::string("cannot load SDL2_mixer: ") + dlerror();
        } else {
            auto load = [&](auto& fn, const char* name) {
                fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
                if (!fn && failure.empty()) failure = std::string("SDL2_mixer has no ") + name;
            };
            load(api.openAudio, "Mix_OpenAudio");
            load(api.closeAudio, "Mix_CloseAudio");
            load(api.allocateChannels, "Mix_AllocateChannels");
            load(api.loadWavRw, "Mix_LoadWAV_RW");
            load(api.freeChunk, "Mix_FreeChunk");
            load(api.playChannelTimed, "Mix_PlayChannelTimed");
            load(api.haltChannel, "Mix_HaltChannel");
            load(api.playing, "Mix_Playing");
            load(api.volume, "Mix_Volume");
        }
    }
    error = failure;
    return failure.empty() ? &api : nullptr;
}

}  // namespace

struct MixerSound::Impl {
    const MixerApi* mix = nullptr;
    std::string dir;
    bool open = false;
    std::map<std::string, Mix_Chunk*> chunks;  // key: name, plus "\n" for the looped tone
    std::map<int, int> mixerOf;                // runtime channel -> mixer channel
    int owner[kMixChannels];                   // mixer channel -> runtime channel

    Mix_Chunk* chunkFor(const std::string& name, bool loop) {
        std::string wav = dir + "/sounds/" + name + ".wav";
        bool file = safeAssetName(name) && std::filesystem::is_regular_file(wav);
        std::string key = name + (!file && loop ? "\n" : "");
        auto it = chunks.find(key);
        if (it != chunks.end()) return it->second;
        Mix_Chunk* c = nullptr;
        if (file) {
            c = mix->loadWavRw(SDL_RWFromFile(wav.c_str(), "rb"), 1);
            if (!c) trace("sound: cannot read " + wav + ": " + Mix_GetError() + "; using a tone");
        }
        if (!c) {
            std::vector<uint8_t> img = wavImage(synthesise(name, loop));
            c = mix->loadWavRw(SDL_RWFromConstMem(img.data(), int(img.size())), 1);
            if (!c) trace(std::string("sound: cannot make a tone: ") + Mix_GetError());
        }
        chunks[key] = c;
        return c;
    }

    // The mixer channel still playing for a runtime channel, or -1.
    int live(int channel) {
        auto it = mixerOf.find(channel);
        if (it == mixerOf.end()) return -1;
        int mc = it->second;
        if (owner[mc] != channel || !mix->playing(mc)) {
            mixerOf.erase(it);
            return -1;
        }
        return mc;
    }
};

MixerSound::MixerSound(std::string assetsDir) : impl_(std::make_unique<Impl>()) {
    impl_->dir = std::move(assetsDir);
    for (int& o : impl_->owner) o = 0;
    std::string err;
    const MixerApi* mix = mixerApi(err);
    if (!mix) {
        trace("sound: " + err + "; sound is off");
        return;
    }
    impl_->mix = mix;
    silenceAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        trace(std::string("sound: no audio (") + SDL_GetError() + "); sound is off");
        return;
    }
    if (mix->openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        trace(std::string("sound: no audio device (") + Mix_GetError() + "); sound is off");
        // The audio subsystem is kept: quitting it joins SDL's device-watch thread, which
        // sleeps in steps of 100 ms. It ends with the process.
        return;
    }
    mix->allocateChannels(kMixChannels);
    impl_->open = true;
}

MixerSound::~MixerSound() {
    if (!impl_->open) return;
    const MixerApi* mix = impl_->mix;
    mix->haltChannel(-1);
    for (auto& [key, c] : impl_->chunks)
        if (c) mix->freeChunk(c);
    mix->closeAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerSound::available() const { return impl_->open; }

void MixerSound::start(int channel, const std::string& name, bool loop, double volume) {
    if (!impl_->open) return;
    // Forget runtime channels whose sound has ended.
    for (auto it = impl_->mixerOf.begin(); it != impl_->mixerOf.end();) {
        int mc = it->second;
        if (impl_->owner[mc] != it->first || !impl_->mix->playing(mc))
            it = impl_->mixerOf.erase(it);
        else
            ++it;
    }
    Mix_Chunk* c = impl_->chunkFor(name, loop);
    if (!c) return;
    int mc = impl_->mix->playChannelTimed(-1, c, loop ? -1 : 0, -1);
    if (mc < 0 || mc >= kMixChannels) {
        trace("sound: no free channel for \"" + name + "\"");
        return;
    }
    impl_->mix->volume(mc, int(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)));
    impl_->owner[mc] = channel;
    impl_->mixerOf[channel] = mc;
}

void MixerSound::setVolume(int channel, double volume) {
    if (!impl_->open) return;
    int mc = impl_->live(channel);
    if (mc >= 0) impl_->mix->volume(mc, int(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)));
}

void MixerSound::stop(int channel) {
    if (!impl_->open) return;
    int mc = impl_->live(channel);
    if (mc >= 0) impl_->mix->haltChannel(mc);
    impl_->mixerOf.erase(channel);
}

}  // namespace platform::sdl
