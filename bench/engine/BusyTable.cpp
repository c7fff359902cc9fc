/*
 * Builds a crowded card table of 52 cards, 20 text labels and two translucent screen-wide layers,
 * and can turn the same scene into a flat list of ready-made pictures with pixel positions.
 * BuildBusyTable comes first: AddDealer records the sprites it finds and their places at that
 * moment, and BusyTableBlits needs the camera. The dealer component then moves one card at a time
 * from the centre to its place. The list of pictures shows the scene as it stands when asked for
 * and does not follow later movement.
 */
#include "bench/engine/BusyTable.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"

namespace EngineBench {

namespace {
constexpr int kCardW = 200, kCardH = 280;
constexpr float kCardPpu = 200;  // a card is 1 x 1.4 units at scale 1

// Draws the pictures on the first call and registers them by name; later calls find that
// collection again, so Sprite can ask for it every time at little cost. Faces are named
// suit-meaning, such as "2-11", and BuildBusyTable puts together the same names.
std::shared_ptr<Engine::SpriteCollection> CardArt() {
    if (auto c = Engine::SpriteCollection::Find("bench-cards")) return c;
    auto c = Engine::SpriteCollection::Create("bench-cards");
    for (int suit = 0; suit < 4; ++suit)
        for (int meaning = 0; meaning < 13; ++meaning) {
            Engine::Image img(kCardW, kCardH);
            img.FillRoundedRect(0, 0, kCardW, kCardH, 18, Engine::Pixel{250, 248, 240, 255});
            const Engine::Pixel ink = suit % 2 ? Engine::Pixel{200, 30, 40, 255} : Engine::Pixel{20, 20, 30, 255};
            // The disc grows with the meaning, from radius 30 to 66, so the thirteen faces of a
            // suit all differ and still fit the card's half width of 100.
            img.FillCircle(kCardW / 2.f, kCardH / 2.f, 30.f + static_cast<float>(meaning) * 3.f, ink);
            img.FillRect(12, 12, 30, 40, ink);
            c->Add(std::to_string(suit) + "-" + std::to_string(meaning), img, kCardPpu);
        }
    Engine::Image back(kCardW, kCardH);
    back.FillRoundedRect(0, 0, kCardW, kCardH, 18, Engine::Pixel{40, 70, 160, 255});
    back.FillRoundedRect(14, 14, kCardW - 28, kCardH - 28, 10, Engine::Pixel{70, 110, 200, 255});
    c->Add("back", back, kCardPpu);
    // The two screen-wide layers shade from top to bottom, as the game's curtain does, so that
    // both sides copy a texture for them (a picture of one colour would be a plain fill).
    Engine::Image curtain(320, 180), glow(320, 180);
    for (int y = 0; y < 180; ++y) {
        // Multiplying before dividing keeps the integer steps: row 0 gives 0, row 90 gives 30 and
        // the last row, 179, gives 60. A third of it lifts the glow's green from 200 to 220,
        // within a byte.
        const auto k = static_cast<std::uint8_t>(y * 60 / 179);
        curtain.FillRect(0, y, 320, 1, Engine::Pixel{k, k, k, 255});
        glow.FillRect(0, y, 320, 1, Engine::Pixel{255, static_cast<std::uint8_t>(200 + k / 3), 160, 255});
    }
    c->Add("curtain", curtain, 18);  // 17.8 x 10 units
    c->Add("glow", glow, 18);
    return c;
}

// Returns the renderer so that the caller can still tint it, as is done for the curtain and the
// glow.
Engine::SpriteRenderer& Sprite(Engine::Scene& s, const std::string& name, const std::string& sprite,
                               Engine::Vector3 pos, float degrees, float scale) {
    auto& o = s.CreateObject(name);
    o.transform().localPosition = pos;
    o.transform().SetLocalZDegrees(degrees);
    o.transform().localScale = {scale, scale, 1};
    auto& sr = o.AddComponent<Engine::SpriteRenderer>();
    sr.SetCollection(CardArt());
    sr.SetSprite(sprite);
    return sr;
}

// Counter-clockwise quarter turns of an image (as seen on screen).
Engine::Image Turn(const Engine::Image& src, int q) {
    // Each turn swaps width and height and sends pixel (x, y) to (y, width - 1 - x). In a 3 x 2
    // image the top right pixel (2, 0) lands at (0, 0), the top left. With q at 0 the result is a
    // plain copy.
    Engine::Image cur = src;
    for (int i = 0; i < q; ++i) {
        Engine::Image next(cur.height(), cur.width());
        for (int y = 0; y < cur.height(); ++y)
            for (int x = 0; x < cur.width(); ++x) next.SetPixel(y, cur.width() - 1 - x, cur.GetPixel(x, y));
        cur = std::move(next);
    }
    return cur;
}
class Dealer : public Engine::Component {
public:
    ENGINE_COMPONENT(Dealer)
    std::vector<Engine::Ref<Engine::GameObject>> cards;
    // Parallel to `cards`: entry i is the resting place of card i, so the two must grow together.
    std::vector<Engine::Vector3> places;
    float t = 0;
    void Update(float dt) override {
        t += dt;
        const auto n = static_cast<int>(cards.size());
        // Without cards the remainder below would divide by zero.
        if (n == 0) return;
        const int flying = static_cast<int>(t / 0.5f) % n;
        const float k = std::min(1.f, std::fmod(t, 0.5f) / 0.4f);
        for (int i = 0; i < n; ++i) {
            Engine::GameObject* card = cards[static_cast<std::size_t>(i)].Get();
            const Engine::Vector3 to = places[static_cast<std::size_t>(i)];
            // Every card is placed on every update, so one whose flight ended between two frames
            // still lands exactly. Only x and y are scaled; z stays, so the stacking order holds
            // during the flight.
            card->transform().localPosition = i == flying ? Engine::Vector3{to.x * k, to.y * k, to.z} : to;
        }
    }
};
}  // namespace

void AddDealer(Engine::Scene& s) {
    auto& dealer = s.CreateObject("dealer").AddComponent<Dealer>();
    for (Engine::SpriteRenderer* sr : s.FindObjectsOfType<Engine::SpriteRenderer>()) {
        const std::string& name = sr->gameObject().name;
        // The two screen-wide layers are sprites too and would otherwise be dealt like cards. The
        // labels carry no sprite renderer and never turn up here.
        if (name == "curtain" || name == "glow") continue;
        dealer.cards.emplace_back(sr->gameObject());
        dealer.places.push_back(sr->transform().localPosition);
    }
}

void BuildBusyTable(Engine::Scene& s) {
    auto& cam = s.CreateObject("Main Camera");
    cam.transform().localPosition = {0, 0, -10};
    cam.AddComponent<Engine::Camera>().orthographicSize = 5;  // 72 px per unit at 720 px
    const float scale = 1.1f;
    for (int i = 0; i < 13; ++i) {
        const float t = static_cast<float>(i) - 6.f;
        // The suit runs 0 to 3 again and again while the meaning climbs, giving "0-0", "1-1" up to
        // "0-12". Cards are 1.1 wide but 0.6 apart, so they overlap, and each step of -0.01 in z
        // brings the next one nearer to the camera at -10.
        Sprite(s, "south" + std::to_string(i), std::to_string(i % 4) + "-" + std::to_string(i),
               {t * 0.6f, -3.6f, -0.01f * i}, 0, scale);
        Sprite(s, "north" + std::to_string(i), "back", {t * 0.45f, 3.6f, -0.01f * i}, 0, scale);
        Sprite(s, "west" + std::to_string(i), "back", {-7.2f, t * 0.4f, -0.01f * i}, 90, scale);
        Sprite(s, "east" + std::to_string(i), "back", {7.2f, t * 0.4f, -0.01f * i}, -90, scale);
    }
    for (int i = 0; i < 20; ++i) {
        auto& o = s.CreateObject("label" + std::to_string(i));
        // Five columns from x = -8 to 8 and four rows from y = 2 down to -1.9; i / 5 is a
        // whole-number division that picks the row.
        o.transform().localPosition = {-8.f + static_cast<float>(i % 5) * 4.f, 2.f - static_cast<float>(i / 5) * 1.3f,
                                       -1};
        auto& tm = o.AddComponent<Engine::TextMesh>();
        tm.text = i % 2 ? "Credits 500" : "Player " + std::to_string(i);
        tm.characterSize = 0.35f;
        tm.color = Engine::Color(1, 0.9f, 0.4f, 1);
    }
    Sprite(s, "curtain", "curtain", {0, 0, -5}, 0, 1).color = Engine::Color(1, 1, 1, 0.35f);
    Sprite(s, "glow", "glow", {0, 0, -6}, 0, 1).color = Engine::Color(1, 1, 1, 0.15f);
}

std::vector<Engine::BareSdl::Blit> BusyTableBlits(Engine::Scene& s) {
    std::vector<Engine::BareSdl::Blit> out;
    const Engine::Camera* cam = s.MainCamera();
    const float ppu = cam->PixelsPerUnit();
    for (Engine::SpriteRenderer* sr : s.FindObjectsOfType<Engine::SpriteRenderer>()) {
        const auto& sp = *sr->sprite();
        const Engine::Vector3 scale = sr->transform().lossyScale();
        // At 72 pixels per unit a card of scale 1.1 comes to 79.2 x 110.88, rounded to 79 x 111.
        // These are the sizes before any turn.
        const int w = static_cast<int>(std::lround(sp.SizeInUnits().x * scale.x * ppu));
        const int h = static_cast<int>(std::lround(sp.SizeInUnits().y * scale.y * ppu));
        // Quarter turns brought into 0 to 3. C++ keeps the sign in a remainder, so -90 degrees
        // gives -1, and adding 4 makes it 3, the same as for 270.
        const int q = ((static_cast<int>(std::lround(sr->transform().rotation().ZDegrees() / 90.f)) % 4) + 4) % 4;
        Engine::Image img = Turn(sp.Picture().Scaled(w, h), q);
        const Engine::Vector2 c = cam->WorldToScreenPoint(sr->transform().position());
        // From the centre to the top left corner. After an odd number of turns width and height
        // have changed places, so a sideways card of 79 x 111 moves by 55 and 39. Using w and h
        // also avoids asking `img` for its size after it has been moved from.
        out.push_back({std::move(img), static_cast<int>(c.x) - (q % 2 ? h : w) / 2,
                       static_cast<int>(c.y) - (q % 2 ? w : h) / 2, sr->color});
    }
    for (Engine::TextMesh* tm : s.FindObjectsOfType<Engine::TextMesh>()) {
        // Rendered in white, because the label's own colour goes into the list beside the picture
        // and would otherwise be applied twice.
        Engine::Image img =
            Engine::Font::Render(tm->text, tm->characterSize * ppu, Engine::Color::White(), tm->bold, tm->alignment);
        const Engine::Vector2 c = cam->WorldToScreenPoint(tm->transform().position());
        // Here the picture is copied and not moved, as its width and height are read later in the
        // same list.
        out.push_back(
            {img, static_cast<int>(c.x) - img.width() / 2, static_cast<int>(c.y) - img.height() / 2, tm->color});
    }
    return out;
}

}  // namespace EngineBench
