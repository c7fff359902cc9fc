// What AssignerBase offers its subclasses: raising events on the controller
// and handing input to the active state; the components it collected.

#include "BridgeTestSupport.h"

namespace BridgeTest {
namespace {

using Logic::Args;

// Opens the members that AssignerBase offers its subclasses, so the tests can call them from
// outside. The fixture puts a recording view and a Relay on one object; events sent through the
// Relay are observed on the controller, input in the list the fixture keeps, and operations in the
// view's calls.
class Relay : public VantelBridge::AssignerBase {
public:
    ENGINE_COMPONENT(Relay)
    using VantelBridge::AssignerBase::DoGlobalEvent;
    using VantelBridge::AssignerBase::GameComponents;
    using VantelBridge::AssignerBase::SendActiveLogic;
    using VantelBridge::AssignerBase::SendEvent;
};

class AssignerBaseUse : public SceneFixture {
protected:
    Relay* relay = nullptr;
    FakeView* view = nullptr;
    void SetUp() override {
        SceneFixture::SetUp();
        Load([&](Engine::Scene& s) {
            Engine::GameObject& object = s.CreateObject("relay");
            // The view comes before the relay, because the relay collects the components present
            // when it is created; in the other order it would not find this one.
            view = &object.AddComponent<FakeView>();
            relay = &object.AddComponent<Relay>();
        });
    }
};

TEST_F(AssignerBaseUse, SendEventRaisesTheSameListWithTheAssignerAsSender) {
    const void* seenSender = nullptr;
    const Args* seenList = nullptr;
    auto watch = controller().ConnectOnGlobalEvent([&](const void* sender, Logic::LogicEventArgs& e) {
        // Other events are passed over, so the sender and list recorded belong to the event sent
        // below.
        if (e.EventName() != "on_relay") return;
        seenSender = sender;
        seenList = &e.Args();
    });
    Logic::LogicEventArgs record("on_relay", {1, "x"});
    relay->SendEvent(record);
    EXPECT_EQ(seenSender, static_cast<const void*>(relay));
    // Addresses are compared, not contents: an equal copy would fail, since handlers must get the
    // sender's own list.
    EXPECT_EQ(seenList, &record.Args()) << "the list is not copied";
}

TEST_F(AssignerBaseUse, DoGlobalEventPassesTheSenderUnchanged) {
    const void* seenSender = nullptr;
    auto watch =
        controller().ConnectOnGlobalEvent([&](const void* sender, Logic::LogicEventArgs&) { seenSender = sender; });
    int someone = 0;
    Logic::LogicEventArgs record("on_other", {});
    relay->DoGlobalEvent(&someone, record);
    EXPECT_EQ(seenSender, static_cast<const void*>(&someone));
}

TEST_F(AssignerBaseUse, SendActiveLogicReachesTheActiveStateOnly) {
    relay->SendActiveLogic({"button", "close"});
    ASSERT_EQ(inputs().size(), 1u);
    EXPECT_TRUE(inputs()[0] == (Args{"button", "close"}));
    // With the active state taken away, the same message must be dropped: the count stays at the 1
    // reached before.
    controller().SetActiveLogic("", {});
    relay->SendActiveLogic({"button", "close"});
    EXPECT_EQ(inputs().size(), 1u);
}

TEST_F(AssignerBaseUse, ComponentsAddedAfterCreationAreNotCollected) {
    // This view joins an object whose relay already exists, so the collection keeps its size of 1
    // and "Show" reaches the first view alone.
    FakeView& late = relay->gameObject().AddComponent<FakeView>();
    ASSERT_EQ(relay->GameComponents().size(), 1u);
    relay->Do("Show", {});
    EXPECT_EQ(view->calls.size(), 1u);
    EXPECT_TRUE(late.calls.empty());
}

}  // namespace
}  // namespace BridgeTest
