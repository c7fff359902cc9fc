// Sound through SDL2_mixer: generated clips become raw chunks at the
// device's format. The mixer library (with its many codec libraries) is
// loaded when the first sound plays, so that start-up does not pay for it.
#include <SDL_mixer.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/sdl/SdlGlue.h"

namespace Engine {

namespace {
// Both the number of mixing channels asked of the mixer and the length of `tokens`, so a channel
// number that passes the range checks below is also a valid index.
constexpr int kChannels = 32;

// The SDL2_mixer functions we use, looked up in the library at run time.
struct MixerApi {
    // Non-null between calls only when every pointer below was found, because a partial load is
    // undone.
    void* library = nullptr;
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_Quit) Quit = nullptr;

    template <class F>
    bool Find(F& f, const char* name) {
        return Sdl::Find(library, f, name);
    }
    // All or nothing: the lookups stop at the first missing name and the library is let go again,
    // so a later call starts afresh.
    bool Load() {
        if (library) return true;
        library = Sdl::LoadLibrary({"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"});
        if (!library) return false;
        const bool ok = Find(OpenAudio, "Mix_OpenAudio") && Find(CloseAudio, "Mix_CloseAudio") &&
                        Find(QuerySpec, "Mix_QuerySpec") && Find(AllocateChannels, "Mix_AllocateChannels") &&
                        Find(PlayChannelTimed, "Mix_PlayChannelTimed") && Find(Volume, "Mix_Volume") &&
                        Find(HaltChannel, "Mix_HaltChannel") && Find(Playing, "Mix_Playing") &&
                        Find(QuickLoad_RAW, "Mix_QuickLoad_RAW") && Find(FreeChunk, "Mix_FreeChunk") &&
                        Find(Quit, "Mix_Quit");
        if (!ok) Unload();
        return ok;
    }
    void Unload() {
        // The handle has to be used before the reset on the next line, which clears it along with
        // the function pointers.
        if (library) Sdl::UnloadLibrary(library);
        *this = MixerApi{};
    }
};
MixerApi mix;

// Must be created after the mixer's device is opened and deleted before it is closed, since both
// constructor and destructor call into the mixer.
class MixerDevice final : public AudioDevice {
public:
    MixerDevice(int frequency, int channelsOut) : freq(frequency), outChannels(channelsOut) {
        mix.AllocateChannels(kChannels);
        tokens.assign(kChannels, 0);
    }
    ~MixerDevice() override {
        // -1 halts every channel, so no chunk is playing when it is freed. The sample buffers go
        // later, with the map itself.
        mix.HaltChannel(-1);
        for (auto& [id, c] : chunks) mix.FreeChunk(c.chunk);
    }

    int Play(const AudioClip& clip, float volume, bool loop) override {
        Mix_Chunk* chunk = ChunkFor(clip);
        if (!chunk) return -1;
        // The first -1 takes any free channel, the last sets no time limit. With all channels busy
        // the mixer returns -1, and the new sound is dropped rather than cutting off another.
        const int ch = mix.PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
        if (ch < 0 || ch >= kChannels) return -1;
        // Volume belongs to the channel and outlasts a sound, so it is set on each start. For
        // example 0.5 gives 64 of 128.
        mix.Volume(ch, static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f));
        // Counts the starts on this channel, so a caller holding a channel number can tell whether
        // a newer sound has taken it over.
        ++tokens[static_cast<std::size_t>(ch)];
        return ch;
    }
    void Stop(int channel) override {
        // The range check matters: the mixer reads -1 as all channels, so passing on a failed
        // Play's result would silence everything.
        if (channel >= 0 && channel < kChannels) mix.HaltChannel(channel);
    }
    void SetVolume(int channel, float volume) override {
        if (channel >= 0 && channel < kChannels) mix.Volume(channel, static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f));
    }
    bool IsPlaying(int channel) const override {
        return channel >= 0 && channel < kChannels && mix.Playing(channel) != 0;
    }
    std::uint64_t Token(int channel) const override {
        return channel >= 0 && channel < kChannels ? tokens[static_cast<std::size_t>(channel)] : 0;
    }

private:
    struct Converted {
        std::vector<Sint16> samples;  // must outlive the chunk
        Mix_Chunk* chunk = nullptr;
    };
    // Converts a clip on its first play and keeps the result under its uid until the device is
    // destroyed. Returns null, storing nothing, when there is nothing to play or the mixer
    // refuses.
    Mix_Chunk* ChunkFor(const AudioClip& clip) {
        auto it = chunks.find(clip.uid());
        if (it != chunks.end()) return it->second.chunk;
        const auto& in = clip.samples();
        if (in.empty()) return nullptr;
        // Linear resampling to the device rate, the mono signal on every channel.
        const double step = static_cast<double>(clip.sampleRate()) / freq;
        // A 22050 Hz clip on a 44100 Hz device has step 0.5, so 1000 samples become 2000 frames.
        const std::size_t frames = static_cast<std::size_t>(static_cast<double>(in.size()) / step);
        Converted c;
        c.samples.resize(frames * static_cast<std::size_t>(outChannels));
        for (std::size_t i = 0; i < frames; ++i) {
            const double pos = static_cast<double>(i) * step;
            const std::size_t j = static_cast<std::size_t>(pos);
            const double frac = pos - static_cast<double>(j);
            // Indexes stop at the last sample: in that example frame 1999 lies at 999.5, and its
            // missing right neighbour 1000 becomes 999.
            const float a = in[std::min(j, in.size() - 1)], b = in[std::min(j + 1, in.size() - 1)];
            // Clamped before the cast, as a sample beyond full scale would not fit in 16 bits: 1.2
            // becomes 32767.
            const auto v = static_cast<Sint16>(std::clamp((a + (b - a) * frac) * 32767.0, -32768.0, 32767.0));
            for (int k = 0; k < outChannels; ++k)
                c.samples[i * static_cast<std::size_t>(outChannels) + static_cast<std::size_t>(k)] = v;
        }
        // A very short clip can shrink to no frames: one sample at step 2 gives 0.
        if (c.samples.empty()) return nullptr;
        // The chunk points into this buffer instead of copying it, and the length is in bytes.
        c.chunk = mix.QuickLoad_RAW(reinterpret_cast<Uint8*>(c.samples.data()),
                                    static_cast<Uint32>(c.samples.size() * sizeof(Sint16)));
        if (!c.chunk) return nullptr;
        Mix_Chunk* result = c.chunk;
        // Moving the vector hands over its heap block, so the address the chunk holds stays valid.
        chunks.emplace(clip.uid(), std::move(c));
        return result;
    }

    int freq;
    int outChannels;
    std::vector<std::uint64_t> tokens;
    std::map<std::uint64_t, Converted> chunks;
};

// Owned here and non-null exactly while sound is open; OpenAudio and CloseAudio both test it, so
// repeated calls do nothing.
MixerDevice* device = nullptr;
}  // namespace

// Each failure undoes the steps before it, except that a loaded library is kept, so the call can
// be tried again.
bool Sdl::OpenAudio() {
    if (device) return true;
    if (!mix.Load()) {
        Log::Warning(std::string("audio: the SDL2_mixer library cannot be loaded (") + SDL_GetError() +
                     "); the game runs silent");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("audio: no sound device (") + SDL_GetError() + "); the game runs silent");
        return false;
    }
    // Every sound of the game is one channel: asked for one, the mixer keeps
    // each converted sound at half the size of a stereo copy.
    if (mix.OpenAudio(44100, AUDIO_S16SYS, 1, 1024) != 0) {
        Log::Warning(std::string("audio: cannot open the sound device (") + SDL_GetError() + "); the game runs silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int freq = 44100, channels = 1;
    Uint16 format = 0;
    // The device may settle on another rate or channel count than asked for; ChunkFor converts to
    // what is reported here.
    mix.QuerySpec(&freq, &format, &channels);
    // Raw chunks are played without conversion, and ChunkFor writes only signed 16-bit samples.
    if (format != AUDIO_S16SYS) {
        Log::Warning("audio: the device does not take 16-bit samples; the game runs silent");
        mix.CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    device = new MixerDevice(freq, channels);
    AudioDevice::current = device;
    return true;
}

void Sdl::CloseAudio() {
    if (!device) return;
    // Cleared first, so that `current` never points at a deleted device.
    AudioDevice::current = nullptr;
    // The destructor still halts channels and frees chunks, so it has to run before the mixer
    // closes.
    delete device;
    device = nullptr;
    mix.CloseAudio();
    mix.Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // The library stays loaded: what it keeps in its own globals must stay
    // reachable, and a later sound reuses it.
}

}  // namespace Engine
