// The scene entry around the real game controller and states: the start-up
// state leads to the lobby, whose events reach the views through their
// assigners, and whose buttons come back through the curtain.

#include "logic/EventWatch.h"
#include "../BridgeTestSupport.h"

#include "bridge/CurtainAssigner.h"
#include "bridge/LobbyAssigner.h"
#include "states/VantelStates.h"

namespace BridgeTest {
namespace {

using Logic::Args;
using Logic::Value;

class EntryWithStates : public SceneFixture {
protected:
    FakeView* lobby = nullptr;
    FakeView* curtain = nullptr;
    void SetUp() override {
        SceneFixture::SetUp();
        // This scene holds only some of the game's views: the states' other events reach no one here.
        Logic::EventWatch::SetChecking(false);
        Options options;
        options.factory = [](VantelBridge::GameMainLogic& host) -> std::unique_ptr<Logic::ILogicControllerAdvanced> {
            return Logic::Vantel::MakeVantelController(&host);
        };
        Load(
            [&](Engine::Scene& s) {
                Engine::GameObject& l = s.CreateObject("lobby");
                lobby = &l.AddComponent<FakeView>();
                l.AddComponent<VantelBridge::LobbyAssigner>();
                Engine::GameObject& c = s.CreateObject("curtain");
                curtain = &c.AddComponent<FakeView>();
                c.AddComponent<VantelBridge::CurtainAssigner>();
            },
            options);
    }
    bool Called(FakeView* view, const Call& call) {
        for (const Call& c : view->calls)
            if (c == call) return true;
        return false;
    }
};

TEST_F(EntryWithStates, StartUpLeadsToTheLobbyWhichShowsItsScreen) {
    Step(2);
    EXPECT_EQ(entry->ActiveStateName(), "Lobby");
    EXPECT_TRUE(Called(lobby, {"Show", {Value(Args{})}}));
    ASSERT_FALSE(curtain->calls.empty());
    EXPECT_EQ(curtain->calls.front().operation, "SetForeground");
    EXPECT_EQ(Logic::ArgString(curtain->calls.front().args, 2), "") << "a fade without a key";
}

TEST_F(EntryWithStates, LobbyButtonGoesThroughTheCurtainToTheGameSelection) {
    Step(2);
    ASSERT_EQ(entry->ActiveStateName(), "Lobby");
    curtain->calls.clear();
    lobby->Raise("on_button", {"new_game"});
    ASSERT_EQ(curtain->calls.size(), 1u);
    const Call& fade = curtain->calls[0];
    EXPECT_EQ(fade.operation, "SetForeground");
    const std::string key = Logic::ArgString(fade.args, 2);
    EXPECT_EQ(key, "end_curtain_new_game");
    curtain->Raise(key);  // the fade is over
    Step();
    EXPECT_EQ(entry->ActiveStateName(), "SelectGame");
    EXPECT_TRUE(Called(lobby, {"Hide", {Value(Args{})}}));
}

}  // namespace
}  // namespace BridgeTest
