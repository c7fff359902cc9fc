/*
 * Makes sound clips from samples and plays them through whatever device is current. A source
 * remembers the channel it was given together with that channel's token, and checks both before it
 * stops, adjusts or queries the sound. Without a device, playing does nothing.
 */
#include "engine/Audio.h"

#include <algorithm>

namespace Engine {

AudioDevice* AudioDevice::current = nullptr;
bool (*AudioDevice::openOnFirstUse)() = nullptr;

namespace {
std::uint64_t NextClipId() {
    static std::uint64_t next = 1;
    return next++;
}
}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : clipName(std::move(name)), data(std::move(samples)), rate(sampleRate > 0 ? sampleRate : 44100), id(NextClipId()) {
    for (float& s : data) s = std::clamp(s, -1.f, 1.f);
}

std::shared_ptr<AudioClip> AudioClip::Generate(std::string name, float seconds, const std::function<float(float)>& wave,
                                               int sampleRate) {
    if (sampleRate <= 0) sampleRate = 44100;
    // The fraction is cut off: 0.5 s at 44100 Hz gives 22050 samples, and a length of zero or less
    // gives an empty clip.
    const std::size_t n = seconds > 0 ? static_cast<std::size_t>(seconds * static_cast<float>(sampleRate)) : 0;
    std::vector<float> samples(n);
    for (std::size_t i = 0; i < n; ++i) samples[i] = wave(static_cast<float>(i) / static_cast<float>(sampleRate));
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), sampleRate);
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Play() {
    // Comes before the clip and mute checks, so Play on a muted source still ends its earlier
    // sound.
    Stop();
    if (!clip || mute) return;
    if (!AudioDevice::current && AudioDevice::openOnFirstUse) {
        auto open = AudioDevice::openOnFirstUse;
        AudioDevice::openOnFirstUse = nullptr;  // one attempt only
        open();
    }
    AudioDevice* dev = AudioDevice::current;
    if (!dev) return;
    playing.channel = dev->Play(*clip, std::clamp(volume * gain, 0.f, 1.f), loop);
    // The device may give the channel to another sound later; its token then differs, and this
    // source leaves that sound alone.
    playing.token = playing.channel >= 0 ? dev->Token(playing.channel) : 0;
}

void AudioSource::Stop() {
    AudioDevice* dev = AudioDevice::current;
    if (dev && playing.channel >= 0 && dev->Token(playing.channel) == playing.token) dev->Stop(playing.channel);
    playing.channel = -1;
}

void AudioSource::SetGain(float value) {
    // The new gain is stored even when nothing plays, so the next Play uses it.
    if (value == gain) return;
    gain = value;
    AudioDevice* dev = AudioDevice::current;
    if (dev && playing.channel >= 0 && dev->Token(playing.channel) == playing.token)
        dev->SetVolume(playing.channel, std::clamp(volume * gain, 0.f, 1.f));
}

bool AudioSource::IsPlaying() const {
    AudioDevice* dev = AudioDevice::current;
    return dev && playing.channel >= 0 && dev->Token(playing.channel) == playing.token &&
           dev->IsPlaying(playing.channel);
}

}  // namespace Engine
