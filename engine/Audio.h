#pragma once
// Sound: clips made from samples the game generates, played by sources.
// Where there is no sound device every call is silent and harmless.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace Engine {

// Mono samples in [-1, 1] at a sample rate.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate = 44100);
    const std::string& name() const { return clipName; }
    const std::vector<float>& samples() const { return data; }
    int sampleRate() const { return rate; }
    float length() const { return rate > 0 ? static_cast<float>(data.size()) / static_cast<float>(rate) : 0.f; }
    std::uint64_t uid() const { return id; }

    // A clip of `seconds` whose sample at time t (seconds) is wave(t).
    static std::shared_ptr<AudioClip> Generate(std::string name, float seconds, const std::function<float(float)>& wave,
                                               int sampleRate = 44100);

private:
    std::string clipName;
    std::vector<float> data;
    int rate;
    std::uint64_t id;
};

class AudioSource : public Component {
public:
    ENGINE_COMPONENT(AudioSource)

    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    // A factor on `volume` that the game's settings set (the player's volume
    // for this kind of sound); the device plays volume * gain, clamped to 0..1.
    float gain = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;

    void Awake() override;
    void OnDestroy() override;
    void Play();
    void Stop();
    // Sets `gain`; a sound playing now changes its loudness at once.
    void SetGain(float value);
    // True from Play until the clip ends (or Stop); false without a device.
    bool IsPlaying() const;

private:
    // What this source plays now; a copy of the source plays nothing.
    struct Playing {
        int channel = -1;
        std::uint64_t token = 0;
        Playing() = default;
        Playing(const Playing&) {}
        Playing& operator=(const Playing&) { return *this; }
    };
    Playing playing;
};

// What the platform layer implements to play clips (one per application).
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Returns a channel number, or -1 when it cannot play.
    virtual int Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(int channel) = 0;
    // Changes the volume of what plays on `channel` now (a device that cannot: nothing).
    virtual void SetVolume(int channel, float volume) {}
    virtual bool IsPlaying(int channel) const = 0;
    // Increases every time channel `channel` starts a new sound.
    virtual std::uint64_t Token(int channel) const = 0;

    static AudioDevice* current;  // nullptr: silent
    // Opens the device on the first Play (so that start-up does not wait for
    // the sound system); cleared after the first attempt.
    static bool (*openOnFirstUse)();
};

}  // namespace Engine
