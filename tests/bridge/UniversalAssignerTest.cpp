// The universal assigners: three event names set in the scene, results
// passed on with every element.

#include "BridgeTestSupport.h"

#include "bridge/UniversalAssigner.h"

namespace BridgeTest {
namespace {

using Logic::Args;
using Logic::Value;

// Runs each test for both UniversalAssigner and UniversalAdvancedAssigner, and so holds the two to
// the same behaviour. The fixture puts a FakeView and the assigner under test on one object, with
// the three event names as constructor arguments. Raised events go through the assigner to the
// view's recorded calls; results raised on the view go the other way, into inputs().
template <class A>
class Universal : public SceneFixture {
protected:
    FakeView* view = nullptr;
    void LoadWith(std::string show, std::string hide, std::string doName) {
        Load([&](Engine::Scene& s) {
            Engine::GameObject& object = s.CreateObject("message");
            view = &object.AddComponent<FakeView>();
            object.AddComponent<A>(show, hide, doName);
        });
    }
};

using Kinds = ::testing::Types<VantelBridge::UniversalAssigner, VantelBridge::UniversalAdvancedAssigner>;
TYPED_TEST_SUITE(Universal, Kinds);

TYPED_TEST(Universal, TheThreeNamesReachShowHideAndDoWithTheEventsList) {
    this->LoadWith("on_message_show", "on_message_hide", "on_bank");
    this->Raise("on_message_show", {"text", "end_cb"});
    this->Raise("on_message_hide");
    this->Raise("on_bank", {1, 2});
    this->Raise("on_other", {1});
    // Four events, three calls, as on_other matches no name. An event without elements still gives
    // Hide one argument, an empty list.
    ASSERT_EQ(this->view->calls.size(), 3u);
    EXPECT_EQ(this->view->calls[0], (Call{"Show", {Value(Args{"text", "end_cb"})}}));
    EXPECT_EQ(this->view->calls[1], (Call{"Hide", {Value(Args{})}}));
    EXPECT_EQ(this->view->calls[2], (Call{"Do", {Value(Args{1, 2})}}));
}

TYPED_TEST(Universal, SameNameForShowAndHideShowsAndNeverHides) {
    this->LoadWith("on_panel", "on_panel", "");
    this->Raise("on_panel");
    this->Raise("on_panel");
    // Show is matched first and ends the search: two events make two calls, not four, and the
    // second does not toggle to Hide.
    ASSERT_EQ(this->view->calls.size(), 2u);
    EXPECT_EQ(this->view->calls[0].operation, "Show");
    EXPECT_EQ(this->view->calls[1].operation, "Show");
}

TYPED_TEST(Universal, EmptyFieldMatchesNoEvent) {
    this->LoadWith("", "on_timer_hide", "");
    this->Raise("");
    this->Raise("on_timer_hide");
    ASSERT_EQ(this->view->calls.size(), 1u);
    EXPECT_EQ(this->view->calls[0].operation, "Hide");
}

TYPED_TEST(Universal, ResultReachesTheStateAsItsNameThenEveryElement) {
    this->LoadWith("a", "b", "c");
    this->view->Raise("end_bank_change", {1, 2.5f, "x"});
    this->view->Raise("end_timer");
    // Elements are spread after the name, not nested: three elements make an input of four, none
    // makes an input of one.
    ASSERT_EQ(this->inputs().size(), 2u);
    EXPECT_TRUE(this->inputs()[0] == (Args{"end_bank_change", 1, 2.5f, "x"})) << Describe(this->inputs()[0]);
    EXPECT_TRUE(this->inputs()[1] == (Args{"end_timer"})) << Describe(this->inputs()[1]);
}

}  // namespace
}  // namespace BridgeTest
