// The show/hide panels: SimpleMovement jumps, MessageMovement slides from
// wherever the panel is, ComponentMovement slides along the fixed path; all
// gate on IsShow, change it at the call and never switch drawing off.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "MotionFixture.h"
#include "bridge/OperationTable.h"
#include "engine/Sprite.h"
#include "motion/ComponentMovement.h"
#include "motion/MessageMovement.h"
#include "motion/SimpleMovement.h"

using Engine::Vector3;

namespace {
const Vector3 kHidden{0, 20, 0};
const Vector3 kShown{0, 0, 0};
}  // namespace

class PanelTest : public MotionTest {
protected:
    // A panel with a sprite at its hidden place (or at `start`), the two
    // markers, and a movement component of type T set up by `configure`.
    template <class T>
    void StartPanel(Vector3 start = kHidden, std::function<void(Engine::GameObject&, T&)> configure = {}) {
        StartScene([start, configure](Engine::Scene& scene) {
            Engine::GameObject& hide = scene.CreateObject("hide marker");
            hide.transform().localPosition = kHidden;
            Engine::GameObject& show = scene.CreateObject("show marker");
            show.transform().localPosition = kShown;
            Engine::GameObject& panel = scene.CreateObject("panel");
            panel.transform().localPosition = start;
            panel.AddComponent<Engine::SpriteRenderer>();
            auto& movement = panel.AddComponent<T>();
            movement.positionHide = &hide;
            movement.positionShow = &show;
            if (configure) configure(panel, movement);
        });
    }
    Engine::GameObject& Panel() { return Object("panel"); }
    Vector3 Where() { return Panel().transform().localPosition; }
    bool Drawn() { return Panel().GetComponent<Engine::SpriteRenderer>()->enabled; }
};

TEST_F(PanelTest, SimpleMovementJumpsAndOnlyWhenTheStateChanges) {
    StartPanel<VantelMotion::SimpleMovement>();
    auto& m = *Panel().GetComponent<VantelMotion::SimpleMovement>();
    m.Initialization();
    EXPECT_EQ(m.cacheTransform.Get(), &Panel());

    Panel().transform().localPosition = {5, 5, 0};
    m.Hide({});
    EXPECT_EQ(Where(), (Vector3{5, 5, 0})) << "the first Hide does nothing: IsShow starts false";

    m.Show({});
    EXPECT_TRUE(m.IsShow());
    EXPECT_EQ(Where(), kShown);
    Panel().transform().localPosition = {1, 1, 0};
    m.Show({"ignored"});
    EXPECT_EQ(Where(), (Vector3{1, 1, 0})) << "Show on a shown panel does nothing";

    m.Hide({});
    EXPECT_FALSE(m.IsShow());
    EXPECT_EQ(Where(), kHidden);
    EXPECT_TRUE(Drawn()) << "a hidden panel still draws, out of view";
}

TEST_F(PanelTest, MessageMovementSlidesWithItsOwnDurations) {
    StartPanel<VantelMotion::MessageMovement>(kHidden, [](Engine::GameObject&, VantelMotion::MessageMovement& m) {
        m.timeoutShow = 0.5f;
        m.timeoutHide = 1.0f;
    });
    auto& m = *Panel().GetComponent<VantelMotion::MessageMovement>();
    InFrame([&] { m.Initialization(); });
    ASSERT_TRUE(m.Smooth) << "a SmoothMovement is added when the panel has none";
    EXPECT_EQ(m.Smooth.Get(), Panel().GetComponent<VantelMotion::SmoothMovement>());
    EXPECT_FALSE(m.cacheTransform) << "the base Initialization is not called";

    InFrame([&] { m.Show({}); });
    EXPECT_TRUE(m.IsShow()) << "IsShow changes at the call";
    EXPECT_GT(Where().y, 0);
    Step();
    EXPECT_EQ(Where(), kShown) << "0.5 s = two frames";

    InFrame([&] { m.Hide({}); });
    EXPECT_FALSE(m.IsShow());
    Step(2);
    EXPECT_LT(Where().y, kHidden.y);
    Step();
    EXPECT_EQ(Where(), kHidden) << "1 s = four frames";
    EXPECT_TRUE(Drawn());
}

// A panel created at its shown place: the mover's recorded start already is
// the target, so Show runs no slide, yet IsShow becomes true.
TEST_F(PanelTest, MessageMovementShowIsSkippedWhenTheRecordedStartIsTheShownPlace) {
    StartPanel<VantelMotion::MessageMovement>(kShown);
    auto& m = *Panel().GetComponent<VantelMotion::MessageMovement>();
    m.Initialization();
    InFrame([&] { m.Show({}); });
    EXPECT_TRUE(m.IsShow());
    EXPECT_EQ(m.Smooth->RoutineCount(), 0u);
    EXPECT_EQ(Where(), kShown);
}

// A reversal during a slide: the panel ends where the last call sent it,
// whichever slide is longer and even within one frame; the replaced slide
// never writes again.
TEST_F(PanelTest, MessageMovementReversalEndsWhereTheLastCallSentThePanel) {
    struct Case {
        const char* name;
        float show, hide;
        bool sameFrame;
        Vector3 end;
        int frames;
    };
    const Case cases[] = {
        {"hide during an equal show slide", 1.0f, 1.0f, false, kHidden, 4},
        {"short hide during a long show slide", 1.0f, 0.25f, false, kHidden, 1},
        {"hide in the frame of the show", 1.0f, 1.0f, true, kHidden, 4},
    };
    for (const Case& c : cases) {
        StartPanel<VantelMotion::MessageMovement>(kHidden, [&](Engine::GameObject&, VantelMotion::MessageMovement& m) {
            m.timeoutShow = c.show;
            m.timeoutHide = c.hide;
        });
        auto& m = *Panel().GetComponent<VantelMotion::MessageMovement>();
        m.Initialization();
        if (c.sameFrame) {
            InFrame([&] {
                m.Show({});
                m.Hide({});
            });
        } else {
            InFrame([&] { m.Show({}); });
            InFrame([&] { m.Hide({}); });
        }
        EXPECT_FALSE(m.IsShow()) << c.name;
        EXPECT_LE(m.Smooth->RoutineCount(), 1u) << c.name;
        Step(c.frames + 4);
        EXPECT_EQ(Where(), c.end) << c.name;
        EXPECT_EQ(m.Smooth->RoutineCount(), 0u) << c.name;
    }

    // Hide then Show within one frame on a shown panel: it stays shown.
    StartPanel<VantelMotion::MessageMovement>();
    auto& m = *Panel().GetComponent<VantelMotion::MessageMovement>();
    m.Initialization();
    InFrame([&] { m.Show({}); });
    Step(4);
    InFrame([&] {
        m.Hide({});
        m.Show({});
    });
    Step(5);
    EXPECT_TRUE(m.IsShow());
    EXPECT_EQ(Where(), kShown);
}

TEST_F(PanelTest, MessageMovementReachedBeforeInitializationStillSlides) {
    StartPanel<VantelMotion::MessageMovement>();
    auto& m = *Panel().GetComponent<VantelMotion::MessageMovement>();
    InFrame([&] { m.Show({}); });
    Step(4);
    EXPECT_EQ(Where(), kShown);
}

// ComponentMovement always slides from the other marker: a panel that stands
// elsewhere jumps at the first frame end to the first eased point past the
// hidden marker.
TEST_F(PanelTest, ComponentMovementSlidesAlongTheFixedPath) {
    StartPanel<VantelMotion::ComponentMovement>({7, 7, 0},
                                                [](Engine::GameObject& panel, VantelMotion::ComponentMovement&) {
                                                    panel.AddComponent<VantelMotion::SmoothMovement>();
                                                });
    auto& m = *Panel().GetComponent<VantelMotion::ComponentMovement>();
    m.Initialization();
    InFrame([&] { m.Show({}); });
    const float k = 1 - 0.5f * 0.5f * 0.5f;  // 0.5 s at 0.25 s a frame: t = 0.5
    EXPECT_NEAR(Where().x, 0, 1e-5);
    EXPECT_NEAR(Where().y, kHidden.y + (kShown.y - kHidden.y) * k, 1e-4);
    Step();
    EXPECT_EQ(Where(), kShown);
    InFrame([&] { m.Hide({}); });
    Step();
    EXPECT_EQ(Where(), kHidden);
}

TEST_F(PanelTest, MissingMarkerOrMoverFailsClearlyAndKeepsTheState) {
    StartPanel<VantelMotion::SimpleMovement>(
        kHidden, [](Engine::GameObject&, VantelMotion::SimpleMovement& m) { m.positionShow = nullptr; });
    auto& simple = *Panel().GetComponent<VantelMotion::SimpleMovement>();
    try {
        simple.Show({});
        FAIL() << "Show without a shown marker succeeded";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("positionShow"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("'panel'"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(simple.IsShow());

    StartPanel<VantelMotion::ComponentMovement>();
    auto& component = *Panel().GetComponent<VantelMotion::ComponentMovement>();
    component.Initialization();
    EXPECT_THROW(component.Show({}), std::runtime_error) << "no SmoothMovement on the panel";
    EXPECT_FALSE(component.IsShow());
}

// Called by name through the class's table, as an assigner does: the derived
// class's Show, under its own class name.
TEST_F(PanelTest, OperationsReachableByNameCallTheMostDerivedShow) {
    StartPanel<VantelMotion::MessageMovement>();
    auto& m = *Panel().GetComponent<VantelMotion::MessageMovement>();
    const VantelBridge::OperationTable& table = m.ReachableOperations();
    EXPECT_EQ(table.ClassName(), "MessageMovement");
    int shows = 0;
    for (const VantelBridge::Operation& op : table.Operations()) {
        if (op.Name() != "Show") continue;
        ++shows;
        EXPECT_TRUE(op.IsCollecting());
        InFrame([&] { op.Invoke(m, Logic::Args{Logic::Value(Logic::Args{})}); });
    }
    EXPECT_EQ(shows, 1) << "an override counts once";
    EXPECT_TRUE(m.IsShow());
    Step(4);
    EXPECT_EQ(Where(), kShown) << "the slide of MessageMovement, not the jump of SimpleMovement";

    bool hasInitialization = false;
    for (const VantelBridge::Operation& op : VantelMotion::SimpleMovement::Operations().Operations())
        if (op.Name() == "Initialization") hasInitialization = op.ParameterCount() == 0;
    EXPECT_TRUE(hasInitialization);
}

TEST_F(PanelTest, CloneOfAPanelSlidesItselfNotTheTemplate) {
    StartPanel<VantelMotion::MessageMovement>();
    auto& original = *Panel().GetComponent<VantelMotion::MessageMovement>();
    original.Initialization();
    Engine::GameObject& clone = Scene().Instantiate(Panel());
    clone.name = "clone";
    auto& copy = *clone.GetComponent<VantelMotion::MessageMovement>();
    InFrame([&] { copy.Show({}); });
    Step(4);
    EXPECT_EQ(clone.transform().localPosition, kShown);
    EXPECT_EQ(Where(), kHidden);
    EXPECT_EQ(copy.Smooth.Get(), clone.GetComponent<VantelMotion::SmoothMovement>());
}
