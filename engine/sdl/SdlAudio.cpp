// Sound through SDL2_mixer: generated clips become raw chunks at the
// device's format.
#include <SDL_mixer.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/sdl/SdlGlue.h"

namespace Engine {

namespace {
constexpr int kChannels = 32;

class MixerDevice final : public AudioDevice {
public:
    MixerDevice(int frequency, int channelsOut) : freq(frequency), outChannels(channelsOut) {
        Mix_AllocateChannels(kChannels);
        tokens.assign(kChannels, 0);
    }
    ~MixerDevice() override {
        Mix_HaltChannel(-1);
        for (auto& [id, c] : chunks) Mix_FreeChunk(c.chunk);
    }

    int Play(const AudioClip& clip, float volume, bool loop) override {
        Mix_Chunk* chunk = ChunkFor(clip);
        if (!chunk) return -1;
        const int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (ch < 0 || ch >= kChannels) return -1;
        Mix_Volume(ch, static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f));
        ++tokens[static_cast<std::size_t>(ch)];
        return ch;
    }
    void Stop(int channel) override {
        if (channel >= 0 && channel < kChannels) Mix_HaltChannel(channel);
    }
    bool IsPlaying(int channel) const override {
        return channel >= 0 && channel < kChannels && Mix_Playing(channel) != 0;
    }
    std::uint64_t Token(int channel) const override {
        return channel >= 0 && channel < kChannels ? tokens[static_cast<std::size_t>(channel)] : 0;
    }

private:
    struct Converted {
        std::vector<Sint16> samples;  // must outlive the chunk
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ChunkFor(const AudioClip& clip) {
        auto it = chunks.find(clip.uid());
        if (it != chunks.end()) return it->second.chunk;
        const auto& in = clip.samples();
        if (in.empty()) return nullptr;
        // Linear resampling to the device rate, the mono signal on every channel.
        const double step = static_cast<double>(clip.sampleRate()) / freq;
        const std::size_t frames = static_cast<std::size_t>(static_cast<double>(in.size()) / step);
        Converted c;
        c.samples.resize(frames * static_cast<std::size_t>(outChannels));
        for (std::size_t i = 0; i < frames; ++i) {
            const double pos = static_cast<double>(i) * step;
            const std::size_t j = static_cast<std::size_t>(pos);
            const double frac = pos - static_cast<double>(j);
            const float a = in[std::min(j, in.size() - 1)], b = in[std::min(j + 1, in.size() - 1)];
            const auto v = static_cast<Sint16>(std::clamp((a + (b - a) * frac) * 32767.0, -32768.0, 32767.0));
            for (int k = 0; k < outChannels; ++k) c.samples[i * static_cast<std::size_t>(outChannels) + static_cast<std::size_t>(k)] = v;
        }
        if (c.samples.empty()) return nullptr;
        c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.samples.data()),
                                    static_cast<Uint32>(c.samples.size() * sizeof(Sint16)));
        if (!c.chunk) return nullptr;
        Mix_Chunk* result = c.chunk;
        chunks.emplace(clip.uid(), std::move(c));
        return result;
    }

    int freq;
    int outChannels;
    std::vector<std::uint64_t> tokens;
    std::map<std::uint64_t, Converted> chunks;
};

MixerDevice* device = nullptr;
}  // namespace

bool Sdl::OpenAudio() {
    if (device) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("audio: no sound device (") + SDL_GetError() + "); the game runs silent");
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("audio: cannot open the sound device (") + Mix_GetError() + "); the game runs silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int freq = 44100, channels = 2;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    if (format != AUDIO_S16SYS) {
        Log::Warning("audio: the device does not take 16-bit samples; the game runs silent");
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    device = new MixerDevice(freq, channels);
    AudioDevice::current = device;
    return true;
}

void Sdl::CloseAudio() {
    if (!device) return;
    AudioDevice::current = nullptr;
    delete device;
    device = nullptr;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace Engine
