// The dealt table on screens of several shapes: every card of every hand, the
// counters and the menu button lie on screen, the hands stay clear of the
// layout's mat, and the seats keep to their edges.

#include <algorithm>
#include <string>

#include "GameTestSupport.h"
#include "account/StoreKeys.h"
#include "app/game/CameraFit.h"
#include "app/game/GameScene.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Physics.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"
#include "views/CardOrvia.h"
#include "views/PlayerController.h"

namespace GameTesting {
namespace {

struct ScreenShape {
    int width, height;
};

struct Rect {
    float x0, y0, x1, y1;  // screen pixels
    bool Inside(int w, int h) const { return x0 >= -0.5f && y0 >= -0.5f && x1 <= w + 0.5f && y1 <= h + 0.5f; }
    bool Overlaps(const Rect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

class TableLayout : public GameTest, public ::testing::WithParamInterface<ScreenShape> {
protected:
    // The longest name the editor takes, in wide letters.
    static constexpr const char* LongestName = "WWWWMMMMWWWW";

    // From the lobby to a dealt "seven" table, the player named LongestName.
    void DealWithTheLongestName() {
        app->store().SetString(StoreKeys::MyName, LongestName);
        Start();
        ASSERT_TRUE(StepUntilState("Lobby", 600));
        ASSERT_TRUE(StepUntil([&] { return PanelShown(VantelGame::Names::Lobby); }, 600));
        Tap("new_game");
        ASSERT_TRUE(StepUntilState("SelectGame", 600));
        Frames(30);
        Tap("seven");
        ASSERT_TRUE(StepUntil(
            [&] {
                for (int s = 0; s < 4; ++s)
                    if (Seat(s).Hand().size() != 13) return false;
                return State() == "PlayerRun" || State() == "RivalRun";
            },
            3000));
    }

    void ExpectTheTableFits(const std::string& screenshot) {
        Frames(40);  // every slide over

        const int w = Engine::Screen::Width(), h = Engine::Screen::Height();
        const Rect mat =
            OnScreen(Require(VantelGame::Names::TableSeven).GetComponent<Engine::BoxCollider>()->GetBounds());
        EXPECT_TRUE(mat.Inside(w, h));
        for (int s = 0; s < 4; ++s) {
            for (VantelViews::CardOrvia* card : Seat(s).Hand()) {
                const Rect r = OnScreen(card->SpriteCard.Get()->GetBounds());
                EXPECT_TRUE(r.Inside(w, h))
                    << "seat " << s << " card at " << r.x0 << "," << r.y0 << " on " << w << "x" << h;
                EXPECT_FALSE(r.Overlaps(mat)) << "seat " << s << " reaches onto the layout";
            }
            for (const char* label : {"Name", "Credits"}) {
                const Rect r =
                    OnScreen(Seat(s).gameObject().FindChild(label)->GetComponent<Engine::TextMesh>()->GetBounds());
                EXPECT_TRUE(r.Inside(w, h)) << "seat " << s << " " << label;
            }
        }
        // Every name, the player's longest one too, stands clear of every hand.
        for (int s = 0; s < 4; ++s) {
            const Rect name =
                OnScreen(Seat(s).gameObject().FindChild("Name")->GetComponent<Engine::TextMesh>()->GetBounds());
            for (int other = 0; other < 4; ++other)
                for (VantelViews::CardOrvia* card : Seat(other).Hand())
                    EXPECT_FALSE(name.Overlaps(OnScreen(card->SpriteCard.Get()->GetBounds())))
                        << "the name of seat " << s << " runs into the cards of seat " << other;
        }
        EXPECT_EQ(Seat(0).gameObject().FindChild("Name")->GetComponent<Engine::TextMesh>()->text, LongestName);
        // Robots sit at their own edges: left of, right of and above the mat.
        const Rect left = OnScreen(Seat(2).Hand().front()->SpriteCard.Get()->GetBounds());
        const Rect right = OnScreen(Seat(3).Hand().front()->SpriteCard.Get()->GetBounds());
        const Rect top = OnScreen(Seat(1).Hand().front()->SpriteCard.Get()->GetBounds());
        const Rect own = OnScreen(Seat(0).Hand().front()->SpriteCard.Get()->GetBounds());
        EXPECT_LT(left.x1, mat.x0);
        EXPECT_GT(right.x0, mat.x1);
        EXPECT_LT(top.y1, mat.y0);
        EXPECT_GT(own.y0, mat.y1);
        EXPECT_LT(left.x0, w * 0.1f) << "the left seat keeps to the left edge";
        EXPECT_GT(right.x1, w * 0.9f) << "the right seat keeps to the right edge";

        const Rect bank = OnScreen(
            Require(VantelGame::Names::Bank).FindChild("Value")->GetComponent<Engine::TextMesh>()->GetBounds());
        EXPECT_TRUE(bank.Inside(w, h));
        EXPECT_FALSE(bank.Overlaps(top)) << "the bank stays clear of the top seat's cards";
        const Rect menu =
            OnScreen(Require(VantelGame::Names::MenuButton).GetComponent<Engine::SpriteRenderer>()->GetBounds());
        EXPECT_TRUE(menu.Inside(w, h));
        EXPECT_GT(menu.x1, w * 0.93f);
        EXPECT_LT(menu.y0, h * 0.07f);
        // The player's cards stay readable: at least 70 logical pixels wide (smaller screens: in proportion).
        EXPECT_GE(own.x1 - own.x0, std::min({70.0f, float(w) * 0.055f, float(h) * 0.095f}));
        Screenshot(screenshot);
    }

    Rect OnScreen(const Engine::Bounds& b) const {
        Engine::Camera* camera = Engine::Camera::Main();
        const Engine::Vector2 a = camera->WorldToScreenPoint({b.min().x, b.max().y, 0});
        const Engine::Vector2 c = camera->WorldToScreenPoint({b.max().x, b.min().y, 0});
        return {std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
    }
};

TEST(CameraFitSize, KeepsTheWidthOnNarrowScreensAndTheHeightOnWideOnes) {
    EXPECT_FLOAT_EQ(CameraFit::SizeFor(16.0f / 9.0f, 10, 17.75f), 5.0f);
    EXPECT_FLOAT_EQ(CameraFit::SizeFor(2400.0f / 1080.0f, 10, 17.75f), 5.0f);
    EXPECT_FLOAT_EQ(CameraFit::SizeFor(4.0f / 3.0f, 10, 17.75f), 17.75f * 0.75f * 0.5f);
    EXPECT_FLOAT_EQ(CameraFit::SizeFor(0, 10, 17.75f), 5.0f);
}

TEST_P(TableLayout, EveryHandCounterAndButtonIsOnScreenAndClearOfTheLayout) {
    const ScreenShape shape = GetParam();
    Reopen(dataDir, shape.width, shape.height);
    DealWithTheLongestName();
    ExpectTheTableFits("table_" + std::to_string(shape.width) + "x" + std::to_string(shape.height));
}

// A window resized during a deal is laid out for its new shape, as a start at that
// size would be: no bars, every piece at its edge.
TEST_P(TableLayout, AResizedWindowIsLaidOutForItsNewShape) {
    const ScreenShape shape = GetParam();
    Reopen(dataDir, 1280, 720, true);
    DealWithTheLongestName();
    app->ResizeWindow(shape.width, shape.height);
    Frames(4);
    ASSERT_EQ(Engine::Screen::Width(), shape.width);
    ASSERT_EQ(Engine::Screen::Height(), shape.height);
    ExpectTheTableFits("table_resized_" + std::to_string(shape.width) + "x" + std::to_string(shape.height));
    // No bars: the felt reaches every corner of the picture.
    const Engine::Image shot = app->Capture();
    ASSERT_EQ(shot.width(), shape.width);
    for (auto [x, y] : {std::pair{1, shape.height / 2}, std::pair{shape.width - 2, shape.height / 2},
                        std::pair{shape.width / 2, 1}, std::pair{shape.width / 2, shape.height - 2}}) {
        const Engine::Pixel p = shot.GetPixel(x, y);
        EXPECT_GT(int(p.r) + int(p.g) + int(p.b), 40) << "a dark bar at " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TableLayout,
                         ::testing::Values(ScreenShape{1280, 720}, ScreenShape{1920, 1080}, ScreenShape{1440, 1080},
                                           ScreenShape{2400, 1080}, ScreenShape{800, 600}, ScreenShape{1280, 576}),
                         [](const ::testing::TestParamInfo<ScreenShape>& param) {
                             return std::to_string(param.param.width) + "x" + std::to_string(param.param.height);
                         });

}  // namespace
}  // namespace GameTesting
