#pragma once
// The table's sounds (cards, the deck, the counters) play through this one
// call: only while the music switch is on, and at the player's table-sound
// volume on top of the loudness the scene gave each source.

#include "account/MainSettings.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"

namespace VantelViews {

inline void PlayTableSound(Engine::AudioSource* source) {
    if (source == nullptr || !VantelAccount::MainSettings::Music()) return;
    source->gain = static_cast<float>(VantelAccount::MainSettings::SoundVolume()) / 100.0f;
    source->Play();
}

// The source on `object` (nothing without one).
inline void PlayTableSound(Engine::GameObject* object) {
    if (object != nullptr) PlayTableSound(object->GetComponent<Engine::AudioSource>());
}

}  // namespace VantelViews
