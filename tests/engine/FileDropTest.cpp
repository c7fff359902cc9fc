// Files dropped on the window: seen by components for exactly one frame, in
// the order they came, through the platform's own drop event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Input.h"
#include "tests/engine/EngineTestUtil.h"

namespace {

// Each test queues dropped paths between frames, calls Step and then reads Input::DroppedFiles,
// which holds what arrived for that one frame and is empty again after the next Step. The scene is
// left empty because the tests read the input state directly, without a component in between.
class FileDropTest : public EngineTest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Load([](Engine::Scene&) {});
    }
};

TEST_F(FileDropTest, DropsAreSeenInOrderForOneFrame) {
    EXPECT_TRUE(Engine::Input::DroppedFiles().empty());
    app->ScriptFileDrop("/tmp/one picture.png");
    // This path enters through the free function instead of the app's script call, yet both must
    // land in one list in call order, with the non-ASCII UTF-8 bytes unchanged.
    ASSERT_TRUE(Engine::PushFileDrop("/tmp/\xc3\xa9t\xc3\xa9.jpg"));
    app->Step();
    EXPECT_EQ(Engine::Input::DroppedFiles(),
              (std::vector<std::string>{"/tmp/one picture.png", "/tmp/\xc3\xa9t\xc3\xa9.jpg"}));
    app->Step();
    EXPECT_TRUE(Engine::Input::DroppedFiles().empty()) << "a drop is seen in one frame only";
}

TEST_F(FileDropTest, AFloodOfDropsKeepsTheFirstFew) {
    for (int i = 0; i < 40; ++i) app->ScriptFileDrop("/tmp/file" + std::to_string(i));
    app->Step();
    const std::vector<std::string>& seen = Engine::Input::DroppedFiles();
    ASSERT_FALSE(seen.empty());
    // The exact limit is left open: any count from 1 to 39 passes, as long as the earliest drop
    // comes first.
    EXPECT_LT(seen.size(), 40u);
    EXPECT_EQ(seen.front(), "/tmp/file0");
    app->Step();
    EXPECT_TRUE(Engine::Input::DroppedFiles().empty()) << "the rest is not kept for later frames";
}

}  // namespace
