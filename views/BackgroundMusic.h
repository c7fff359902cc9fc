#pragma once
// BackgroundMusic: the quiet tune under the game. A few bars of a melody over
// a bass line, made by code into one looping clip, played at a low volume
// while the music switch is on and stopped while it is off. The switch is
// read every frame, so turning it in the settings or the in-game menu takes
// effect at once. Without a sound device everything stays silent; the
// component still follows the switch (Playing()).
//
// It plays through an AudioSource on its own object (added in Awake when the
// scene gave none); the clip is made once per process and shared.

#include <memory>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace VantelViews {

class BackgroundMusic : public Engine::Component {
public:
    ENGINE_COMPONENT(BackgroundMusic)

    BackgroundMusic() = default;
    // A clone keeps the volume but plays nothing until its own first frame.
    BackgroundMusic(const BackgroundMusic& other) : Engine::Component(other), volume(other.volume) {}

    float volume = 0.18f;  // of the source; the tune itself stays well below full scale

    void Awake() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

    // Whether the tune was started and not stopped since (true also with no device).
    bool Playing() const { return playing; }
    // The source it plays through (nullptr before Awake or once it is gone).
    Engine::AudioSource* Source() const { return source.Get(); }

    // The tune: 8 bars at 96 beats a minute, mono, 22050 samples a second,
    // starting and ending in silence so that the loop has no click.
    static std::shared_ptr<Engine::AudioClip> Tune();

private:
    void Follow();

    Engine::Ref<Engine::AudioSource> source;
    bool playing = false;
};

}  // namespace VantelViews
