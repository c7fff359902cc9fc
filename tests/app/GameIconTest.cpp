// The game's icon: the window's picture is the desktop icon the project commits.

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "app/game/GameIcon.h"

namespace {

TEST(GameIcon, TheWindowsIconIsTheDesktopIconThatIsCommitted) {
    const Engine::Image drawn = VantelGame::GameIcon(64);
    const Engine::Image committed = Engine::Image::Load(VANTEL_SOURCE_DIR "/assets/desktop/vantel-64.png");
    ASSERT_EQ(drawn.width(), 64);
    ASSERT_EQ(drawn.height(), 64);
    ASSERT_EQ(committed.width(), 64);
    int differing = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const Engine::Pixel a = drawn.GetPixel(x, y), b = committed.GetPixel(x, y);
            if (std::abs(a.r - b.r) > 1 || std::abs(a.g - b.g) > 1 || std::abs(a.b - b.b) > 1 ||
                std::abs(a.a - b.a) > 1)
                ++differing;
        }
    EXPECT_EQ(differing, 0);
    // The corners are clear, the middle is not: a picture, not a square.
    EXPECT_EQ(drawn.GetPixel(0, 0).a, 0);
    EXPECT_EQ(drawn.GetPixel(32, 32).a, 255);
}

TEST(GameIcon, ASizeThatDoesNotDivideTheDrawingIsRefused) {
    EXPECT_THROW(VantelGame::GameIcon(100), std::invalid_argument);
    EXPECT_THROW(VantelGame::GameIcon(0), std::invalid_argument);
}

}  // namespace
