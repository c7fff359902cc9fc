#include "views/art/CardArtLibrary.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "views/art/CardArt.h"

namespace VantelArt {

Engine::Image ToImage(const Canvas& canvas) {
    Engine::Image image(canvas.Width(), canvas.Height());
    const std::vector<std::uint8_t>& src = canvas.Pixels();
    std::vector<Engine::Pixel>& dst = image.pixels();
    for (std::size_t i = 0; i < dst.size(); ++i)
        dst[i] = Engine::Pixel{src[4 * i], src[4 * i + 1], src[4 * i + 2], src[4 * i + 3]};
    return image;
}

std::vector<std::shared_ptr<Engine::SpriteCollection>> InstallCardArt() {
    std::vector<std::shared_ptr<Engine::SpriteCollection>> out;
    const float pixelsPerUnit = float(CardPixelWidth) / CardWorldWidth;
    for (const std::string& theme : Themes()) {
        std::string name = CollectionName(theme);
        std::shared_ptr<Engine::SpriteCollection> existing = Engine::SpriteCollection::Find(name);
        // A collection from an earlier scene of this process (drawn or still waiting to be) is
        // reused as it is.
        if (existing && (existing->PaintPending() ||
                         (existing->GetSpriteIdByName(BackName(theme)) >= 0 && existing->Count() >= 53))) {
            out.push_back(existing);
            continue;
        }
        // A game shows one theme: each theme's pictures are drawn when its collection is first
        // looked into.
        std::shared_ptr<Engine::SpriteCollection> collection = Engine::SpriteCollection::Create(name);
        collection->PaintOnFirstUse([theme, pixelsPerUnit](Engine::SpriteCollection& pictures) {
            for (Picture& picture : DrawTheme(theme, CardPixelWidth))
                pictures.Add(picture.name, ToImage(picture.canvas), pixelsPerUnit);
        });
        out.push_back(collection);
    }
    return out;
}

namespace {

constexpr float TwoPi = 2.0f * std::numbers::pi_v<float>;

// A small deterministic noise source, so the generated sounds are the same on every run.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state(seed) {}
    float Next() {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1u << 23) - 1.0f;
    }

private:
    std::uint32_t state;
};

std::shared_ptr<Engine::AudioClip> MakeClip(const std::string& name, std::vector<float> samples, int rate) {
    return std::make_shared<Engine::AudioClip>(name, std::move(samples), rate);
}

// A brush of noise shaped by a fast attack and an exponential tail, low-passed by `smooth`.
std::vector<float> Swish(int rate, float seconds, float decay, float smooth, float gain, std::uint32_t seed) {
    Noise noise(seed);
    std::size_t n = std::size_t(seconds * float(rate));
    std::vector<float> out(n);
    float low = 0;
    for (std::size_t i = 0; i < n; ++i) {
        float t = float(i) / float(rate);
        float env = std::min(1.0f, t / 0.006f) * std::exp(-t * decay);
        low += (noise.Next() - low) * smooth;
        out[i] = low * env * gain;
    }
    return out;
}

}  // namespace

const TableSoundSet& TableSounds() {
    static const TableSoundSet sounds = [] {
        const int rate = 22050;
        TableSoundSet s;
        // The deck: a quick riffle of a dozen card flicks.
        {
            std::size_t n = std::size_t(0.55f * float(rate));
            std::vector<float> out(n, 0.0f);
            for (int k = 0; k < 14; ++k) {
                std::vector<float> flick = Swish(rate, 0.05f, 90.0f, 0.55f, 0.5f, 17u + std::uint32_t(k));
                std::size_t start = std::size_t((0.02f + 0.033f * float(k)) * float(rate));
                for (std::size_t i = 0; i < flick.size() && start + i < n; ++i) out[start + i] += flick[i];
            }
            s.deck = MakeClip("deck", std::move(out), rate);
        }
        // A card arriving in a hand: one soft slide.
        s.cardAdd = MakeClip("card_add", Swish(rate, 0.12f, 35.0f, 0.25f, 0.6f, 5u), rate);
        // A card landing on the table: a short low knock under a papery tap.
        {
            std::vector<float> out = Swish(rate, 0.12f, 60.0f, 0.6f, 0.35f, 9u);
            for (std::size_t i = 0; i < out.size(); ++i) {
                float t = float(i) / float(rate);
                out[i] += 0.5f * std::sin(TwoPi * 140.0f * t) * std::exp(-t * 45.0f);
            }
            s.cardFall = MakeClip("card_fall", std::move(out), rate);
        }
        // The counter tick: a very short bright blip.
        {
            std::size_t n = std::size_t(0.035f * float(rate));
            std::vector<float> out(n);
            for (std::size_t i = 0; i < n; ++i) {
                float t = float(i) / float(rate);
                out[i] = 0.35f * std::sin(TwoPi * 1750.0f * t) * std::exp(-t * 140.0f);
            }
            s.tick = MakeClip("tick", std::move(out), rate);
        }
        return s;
    }();
    return sounds;
}

}  // namespace VantelArt
