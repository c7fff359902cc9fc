// Layered drawing (the software renderer paints again only where the picture
// changed) gives the pixels a whole redraw gives, and paints little while
// little moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"
#include "tests/engine/EngineTestUtil.h"

using Engine::Image;
using Engine::Pixel;

namespace {

constexpr int kCards = 12;
constexpr float kDealEvery = 0.5f;  // one card leaves the deck every half second
constexpr float kFlight = 0.4f;     // and lands this long after
constexpr float kFrame = 1.f / 30.f;

// Deals cards from a deck to four seats: the side seats' cards turn a
// quarter in flight and shrink; a landing card makes its hand fan out again
// and its seat's label count up; then one card goes under its neighbours and
// back, and a translucent veil fades in.
class Dealer : public Engine::Component {
public:
    ENGINE_COMPONENT(Dealer)
    std::vector<Engine::Ref<Engine::GameObject>> cards;
    std::vector<Engine::Ref<Engine::TextMesh>> labels;
    Engine::Ref<Engine::SpriteRenderer> veil;
    float t = 0;

    static Engine::Vector3 Seat(int seat) {
        switch (seat) {
            case 0: return {0, -3.5f, 0};
            case 1: return {-7, 0, 0};
            case 2: return {0, 3.5f, 0};
            default: return {7, 0, 0};
        }
    }
    // Where card `i` lies in its hand once `landed` cards of that seat have landed.
    static Engine::Vector3 InHand(int i, int landed) {
        const int seat = i % 4, place = i / 4;
        const float offset = (static_cast<float>(place) - static_cast<float>(landed - 1) * 0.5f) * 0.7f;
        Engine::Vector3 p = Seat(seat);
        if (seat % 2 == 0)
            p.x += offset;
        else
            p.y += offset;
        p.z = -0.01f * static_cast<float>(place);
        return p;
    }

    void Update(float dt) override {
        t += dt;
        int landed[4] = {0, 0, 0, 0};
        for (int i = 0; i < kCards; ++i)
            if (t >= static_cast<float>(i) * kDealEvery + kFlight) ++landed[i % 4];
        for (int i = 0; i < kCards; ++i) {
            Engine::GameObject* card = cards[static_cast<std::size_t>(i)].Get();
            const float start = static_cast<float>(i) * kDealEvery;
            const int seat = i % 4;
            const float k = std::clamp((t - start) / kFlight, 0.f, 1.f);
            const Engine::Vector3 deck{0, 0, -0.5f};
            const Engine::Vector3 to = InHand(i, std::max(1, landed[seat]));
            card->transform().localPosition = deck + (to - deck) * k;
            const bool side = seat % 2 == 1;
            card->transform().SetLocalZDegrees(side ? 90.f * k : 0.f);
            const float size = side ? 1.f - 0.2f * k : 1.f;
            card->transform().localScale = {size, size, 1};
        }
        for (int s = 0; s < 4; ++s) labels[static_cast<std::size_t>(s)]->text = std::to_string(landed[s]) + " cards";
        const float end = static_cast<float>(kCards) * kDealEvery;
        // Once dealt, the middle card of the bottom hand goes under its neighbours and back,
        // without moving: only its place in the draw order changes.
        const bool under = t > end && static_cast<int>((t - end) / 0.2f) % 2 == 1;
        cards[4]->GetComponent<Engine::SpriteRenderer>()->sortingOrder = under ? 0 : 1;
        veil->color.a = std::clamp((t - end - 0.8f) / 0.5f, 0.f, 0.6f);
    }
};

class LayeredDrawTest : public EngineTest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        art = Engine::SpriteCollection::Create("layered-art");
        // A mat that shades across, so that a misplaced piece of it shows.
        Image mat(640, 360);
        for (int y = 0; y < 360; ++y)
            for (int x = 0; x < 640; ++x)
                mat.SetPixel(
                    x, y, Pixel{static_cast<std::uint8_t>(20 + x / 8), static_cast<std::uint8_t>(90 + y / 6), 40, 255});
        art->Add("mat", mat, 32);
        // Cards with a shaded face, a dark border and transparent corners.
        for (int c = 0; c < kCards; ++c) {
            Image card(40, 56, Pixel{30, 30, 30, 255});
            for (int y = 2; y < 54; ++y)
                for (int x = 2; x < 38; ++x)
                    card.SetPixel(x, y,
                                  Pixel{static_cast<std::uint8_t>(250 - c * 9), static_cast<std::uint8_t>(200 + x),
                                        static_cast<std::uint8_t>(100 + y * 2), 255});
            for (int corner = 0; corner < 4; ++corner)
                card.SetPixel(corner % 2 ? 39 : 0, corner / 2 ? 55 : 0, Pixel{0, 0, 0, 0});
            art->Add("card" + std::to_string(c), card, 32);
        }
        art->Add("veil", Image(4, 4, Pixel{0, 0, 40, 255}), 0.2f);
    }
    void TearDown() override {
        Engine::SpriteCollection::Unregister("layered-art");
        AppTest::TearDown();
    }

    // The deal, drawn every frame, in a fresh application.
    void StartDeal(bool layered) {
        app.reset();
        Engine::AppConfig cfg = Config();
        cfg.width = 640;
        cfg.height = 360;
        cfg.fixedDeltaTime = kFrame;
        cfg.drawEveryFrame = true;
        cfg.layeredDrawing = layered;
        Start(cfg);
        Load([](Engine::Scene& s) {
            auto& cam = s.CreateObject("camera");
            cam.transform().localPosition = {0, 0, -10};
            auto& c = cam.AddComponent<Engine::Camera>();
            c.orthographicSize = 5.625f;  // 32 pixels a unit
            c.backgroundColor = Engine::Color(0, 0, 0, 1);
            auto sprite = [&](const std::string& name, const std::string& picture, int order) -> Engine::GameObject& {
                auto& o = s.CreateObject(name);
                auto& sr = o.AddComponent<Engine::SpriteRenderer>();
                sr.SetCollection("layered-art");
                sr.SetSprite(picture);
                sr.sortingOrder = order;
                return o;
            };
            sprite("mat", "mat", 0).transform().localPosition = {0, 0, 1};
            auto& dealer = s.CreateObject("dealer").AddComponent<Dealer>();
            for (int i = 0; i < kCards; ++i) dealer.cards.emplace_back(sprite("card", "card" + std::to_string(i), 1));
            for (int seat = 0; seat < 4; ++seat) {
                auto& o = s.CreateObject("label");
                o.transform().localPosition = Dealer::Seat(seat) + Engine::Vector3{0, seat == 0 ? 1.4f : -1.4f, 0};
                auto& text = o.AddComponent<Engine::TextMesh>();
                text.characterSize = 0.4f;
                text.sortingOrder = 2;
                dealer.labels.emplace_back(text);
            }
            auto& veil = sprite("veil", "veil", 3);
            veil.transform().localScale = {40, 40, 1};
            veil.GetComponent<Engine::SpriteRenderer>()->color.a = 0;
            dealer.veil = *veil.GetComponent<Engine::SpriteRenderer>();
        });
    }
    std::shared_ptr<Engine::SpriteCollection> art;
};

int Differing(const Image& a, const Image& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.GetPixel(x, y) == b.GetPixel(x, y) ? 0 : 1;
    return n;
}

TEST_F(LayeredDrawTest, ADealDrawnInLayersGivesThePixelsOfWholeRedraws) {
    const int frames = static_cast<int>((static_cast<float>(kCards) * kDealEvery + 1.5f) / kFrame);
    std::vector<Image> whole, layered;
    for (bool inLayers : {false, true}) {
        StartDeal(inLayers);
        std::vector<Image>& shots = inLayers ? layered : whole;
        for (int f = 0; f < frames; ++f) {
            app->Step();
            if (f % 4 == 1) shots.push_back(app->Capture());
        }
    }
    ASSERT_EQ(whole.size(), layered.size());
    for (std::size_t i = 0; i < whole.size(); ++i)
        EXPECT_EQ(Differing(whole[i], layered[i]), 0) << "frame " << i * 4 + 1;
}

TEST_F(LayeredDrawTest, AFrameWithOneCardInFlightPaintsOnlyAroundIt) {
    StartDeal(true);
    const std::uint64_t screen = 640ull * 360ull;
    const std::uint64_t card = 40ull * 56ull;
    // Card 5 is the only one moving from 2.5 s to 2.9 s; the middle of its flight.
    std::uint64_t most = 0, frames = 0;
    for (int f = 0; f * kFrame < 3.0f; ++f) {
        app->Step();
        const float t = static_cast<float>(f + 1) * kFrame;
        if (t > 2.55f && t < 2.85f) {
            most = std::max(most, app->LastPaintedPixels());
            ++frames;
        }
    }
    ASSERT_GT(frames, 5u);
    EXPECT_GT(most, 0u);
    EXPECT_LT(most, 4 * card) << "of " << screen;
}

TEST_F(LayeredDrawTest, WithoutLayersEveryDrawPaintsTheWholeScreen) {
    StartDeal(false);
    for (int f = 0; f < 80; ++f) {
        app->Step();
        ASSERT_EQ(app->LastPaintedPixels(), 640ull * 360ull) << "frame " << f;
    }
}

}  // namespace
