#include "views/BackgroundMusic.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "account/MainSettings.h"
#include "engine/GameObject.h"

namespace VantelViews {

namespace {

constexpr int kRate = 22050;
constexpr float kBeat = 60.0f / 96.0f;  // seconds
constexpr int kBars = 8;
constexpr float kPi = 3.14159265358979f;

struct Note {
    float beat;    // start, in beats from the tune's start
    float length;  // in beats
    int pitch;     // MIDI note number
};

float Frequency(int pitch) { return 440.0f * std::pow(2.0f, static_cast<float>(pitch - 69) / 12.0f); }

// A gentle A minor tune over Am F C G | Am F G Am, a new phrase every four bars.
std::vector<Note> Melody() {
    const std::vector<std::vector<Note>> bars = {
        {{0, 1, 76}, {1, 0.5f, 72}, {1.5f, 0.5f, 74}, {2, 1, 76}, {3, 1, 69}},
        {{0, 1, 72}, {1, 0.5f, 69}, {1.5f, 0.5f, 72}, {2, 2, 74}},
        {{0, 0.5f, 76}, {0.5f, 0.5f, 79}, {1, 1, 76}, {2, 1, 74}, {3, 1, 72}},
        {{0, 1.5f, 74}, {1.5f, 0.5f, 72}, {2, 2, 67}},
        {{0, 0.5f, 69}, {0.5f, 0.5f, 72}, {1, 1, 76}, {2, 1, 81}, {3, 1, 79}},
        {{0, 1, 76}, {1, 1, 74}, {2, 1.5f, 72}, {3.5f, 0.5f, 69}},
        {{0, 1, 67}, {1, 0.5f, 69}, {1.5f, 0.5f, 72}, {2, 1, 74}, {3, 1, 76}},
        {{0, 1, 72}, {1, 1, 71}, {2, 2, 69}},
    };
    std::vector<Note> notes;
    for (std::size_t bar = 0; bar < bars.size(); ++bar) {
        for (Note n : bars[bar]) {
            n.beat += 4.0f * static_cast<float>(bar);
            notes.push_back(n);
        }
    }
    return notes;
}

// The root on the first beat and the fifth on the third, two octaves down.
std::vector<Note> Bass() {
    const int roots[kBars] = {45, 41, 48, 43, 45, 41, 43, 45};
    std::vector<Note> notes;
    for (int bar = 0; bar < kBars; ++bar) {
        const float start = 4.0f * static_cast<float>(bar);
        notes.push_back({start, 1.9f, roots[bar]});
        notes.push_back({start + 2, 1.9f, roots[bar] + 7});
    }
    return notes;
}

// Adds one note into `out`: a soft attack, a slow decay and a short release
// that reaches silence at the note's end, so notes never click.
template <class Wave>
void AddNote(std::vector<float>& out, const Note& note, float gain, float decay, Wave wave) {
    const auto first = static_cast<std::size_t>(note.beat * kBeat * kRate);
    const auto count = static_cast<std::size_t>(note.length * kBeat * kRate);
    const float frequency = Frequency(note.pitch);
    const float attack = 0.012f * kRate;
    const float release = 0.06f * kRate;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float k = static_cast<float>(i);
        const float left = static_cast<float>(count - i);
        float envelope = std::exp(-decay * k / kRate);
        envelope *= std::min(1.0f, k / attack) * std::min(1.0f, left / release);
        const float phase = 2 * kPi * frequency * k / kRate;
        out[first + i] += gain * envelope * wave(phase);
    }
}

}  // namespace

std::shared_ptr<Engine::AudioClip> BackgroundMusic::Tune() {
    static const std::shared_ptr<Engine::AudioClip> tune = [] {
        const float seconds = kBars * 4 * kBeat;
        std::vector<float> samples(static_cast<std::size_t>(seconds * kRate), 0.0f);
        // A round, flute-like voice: the tone with a little of its octave and twelfth.
        for (const Note& n : Melody())
            AddNote(samples, n, 0.28f, 1.2f,
                    [](float p) { return std::sin(p) + 0.25f * std::sin(2 * p) + 0.08f * std::sin(3 * p); });
        // A soft, triangle-like bass.
        for (const Note& n : Bass())
            AddNote(samples, n, 0.22f, 0.6f,
                    [](float p) { return std::sin(p) - std::sin(3 * p) / 9.0f + std::sin(5 * p) / 25.0f; });
        return std::make_shared<Engine::AudioClip>("background_music", std::move(samples), kRate);
    }();
    return tune;
}

void BackgroundMusic::Awake() {
    Engine::AudioSource* own = GetComponent<Engine::AudioSource>();
    if (own == nullptr) own = &gameObject().AddComponent<Engine::AudioSource>();
    own->clip = Tune();
    own->loop = true;
    own->volume = volume;
    own->playOnAwake = false;
    source = own;
    playing = false;
}

void BackgroundMusic::Update(float) { Follow(); }

void BackgroundMusic::Follow() {
    Engine::AudioSource* own = source.Get();
    if (own == nullptr) {
        playing = false;
        return;
    }
    // The player's music volume applies at once, to the tune already playing too.
    own->SetGain(static_cast<float>(VantelAccount::MainSettings::MusicVolume()) / 100.0f);
    const bool wanted = VantelAccount::MainSettings::Music();
    if (wanted == playing) return;
    playing = wanted;
    if (wanted) {
        own->volume = volume;
        own->Play();
    } else {
        own->Stop();
    }
}

void BackgroundMusic::OnDestroy() {
    if (Engine::AudioSource* own = source.Get()) own->Stop();
    playing = false;
}

}  // namespace VantelViews
