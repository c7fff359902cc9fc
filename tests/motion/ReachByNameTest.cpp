// The motion kit's view components reached the way the game reaches them:
// a global event raised on the controller, turned by a universal assigner on
// the component's object into a call by name.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MotionFixture.h"
#include "bridge/GameMainLogic.h"
#include "bridge/UniversalAssigner.h"
#include "engine/TextMesh.h"
#include "logic/LogicBase.h"
#include "logic/LogicControllerAdvancedBase.h"
#include "motion/MessageMovement.h"
#include "motion/SimpleTextMesh.h"

namespace {

// Adds nothing of its own; it exists so that the controller has a state to make active.
class IdleState : public Logic::LogicBase {};

class OneStateController : public Logic::LogicControllerAdvancedBase {
public:
    // The name must match the one Init activates.
    OneStateController() { Add("idle", std::make_unique<IdleState>()); }
    void Init() override { SetActiveLogic("idle", {}); }
};

}  // namespace

class ReachByNameTest : public MotionTest {
protected:
    void SetUp() override {
        StartScene([](Engine::Scene& scene) {
            scene.CreateObject("entry").AddComponent<VantelBridge::GameMainLogic>(
                [](VantelBridge::GameMainLogic&) { return std::make_unique<OneStateController>(); });

            Engine::GameObject& rules = scene.CreateObject("rules text");
            rules.AddComponent<Engine::TextMesh>();
            rules.AddComponent<VantelMotion::SimpleTextMesh>().countCharInLine = 12;
            rules.AddComponent<VantelBridge::UniversalAssigner>("on_rules_show", "on_rules_hide", "");

            // The panel and its hidden marker start at the same place, twelve units down. The
            // shown marker keeps the position it was created with, which the slide test expects to
            // be the origin.
            Engine::GameObject& hide = scene.CreateObject("menu hidden");
            hide.transform().localPosition = {0, -12, 0};
            Engine::GameObject& show = scene.CreateObject("menu shown");
            Engine::GameObject& menu = scene.CreateObject("menu");
            menu.transform().localPosition = {0, -12, 0};
            auto& movement = menu.AddComponent<VantelMotion::MessageMovement>();
            movement.positionHide = &hide;
            movement.positionShow = &show;
            // Two frames of 0.25 s: the frame that raises the event counts as the first, so one
            // further Step ends the slide.
            movement.timeoutShow = 0.5f;
            menu.AddComponent<VantelBridge::UniversalAssigner>("on_menu_show", "on_menu_hide", "");
        });
        Step(2);  // assigners subscribed, controller started
    }

    // Runs one whole frame with the event raised inside it. A failed ASSERT returns from the
    // lambda only, so after a wrong controller type the test goes on, already marked as failed.
    void Raise(const std::string& name, Logic::Args args = {}) {
        InFrame([&] {
            auto* controller = dynamic_cast<Logic::LogicControllerAdvancedBase*>(
                Object("entry").GetComponent<VantelBridge::GameMainLogic>()->Controller());
            ASSERT_NE(controller, nullptr);
            controller->DoGlobalEvent(this, name, std::move(args));
        });
    }
    Engine::TextMesh& Mesh() { return *Object("rules text").GetComponent<Engine::TextMesh>(); }
};

TEST_F(ReachByNameTest, RulesEventsShowTheWrappedTextAndHideIt) {
    Raise("on_rules_show", {"Lay a card next to a row of its suit"});
    EXPECT_TRUE(Mesh().enabled);
    // With 12 letters to a line and spaces not counted, "Lay a card next" holds exactly 12 and
    // "to" would make 14. The second line stops at 11, since "suit" would make 15.
    EXPECT_EQ(Mesh().text, "Lay a card next \nto a row of its \nsuit ");
    Raise("on_rules_hide");
    EXPECT_FALSE(Mesh().enabled);
}

TEST_F(ReachByNameTest, PanelEventsSlideTheMessagePanel) {
    Raise("on_menu_show");
    EXPECT_TRUE(Object("menu").GetComponent<VantelMotion::MessageMovement>()->IsShow());
    Step();
    EXPECT_EQ(Object("menu").transform().localPosition, (Engine::Vector3{0, 0, 0}));
    Raise("on_menu_hide");
    // SetUp sets no time for hiding, so the component's own one applies; four frames in all are
    // allowed for it.
    Step(3);
    EXPECT_EQ(Object("menu").transform().localPosition, (Engine::Vector3{0, -12, 0}));
}
