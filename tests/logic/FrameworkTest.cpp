/*
 * Checks the controller that holds named logic blocks and keeps at most one of them active.
 * SetActiveLogic leaves the old block and enters the new one with the same argument list, while Do
 * and OnUpdate pass input and frames to the active block, which picks a handler from the first
 * argument. Probe blocks write each call into one shared journal, so the tests can compare the
 * order across blocks. The last test covers global events sent through the controller.
 */
#include "logic/LogicControllerAdvancedBase.h"
#include "logic/OrviaLogicAdvanced.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Logic;

namespace {

using Journal = std::vector<std::string>;

// A block that writes every call into a shared journal.
class Probe : public OrviaLogicAdvanced {
public:
    Probe(std::string name, Journal& journal) : name_(std::move(name)), journal_(journal) {}
    // Lets a test act from inside OnEnter, for example by switching blocks again.
    std::function<void(const Args&)> onEnter;

    void OnEnter(const Args& args) override {
        // Written before the hook runs, so whatever a nested switch logs comes after this entry.
        journal_.push_back(name_ + ".enter(" + LogicEventArgs::ArrayTostring(&args, ",") + ")");
        if (onEnter) onEnter(args);
    }
    void OnExit(const Args& args) override {
        journal_.push_back(name_ + ".exit(" + LogicEventArgs::ArrayTostring(&args, ",") + ")");
    }
    void OnUpdate(float dt, const Args&) override { journal_.push_back(name_ + ".update"); }
    void Button(const Args&) override { journal_.push_back(name_ + ".Button"); }
    void End(const Args&) override { journal_.push_back(name_ + ".End"); }
    void Mod(const Args&) override { journal_.push_back(name_ + ".Mod"); }
    void Response(const Args&) override { journal_.push_back(name_ + ".Response"); }

private:
    std::string name_;
    // A reference, so the journal must outlive the block. Fixture declares it ahead of the
    // controller for that reason, as members are destroyed in reverse order.
    Journal& journal_;
};

// The framework's controller with a frame feed like the game's.
class TestController : public LogicControllerAdvancedBase {
public:
    void Do(const Args& args) override {
        // Without an active block the input is dropped silently.
        if (Active()) Active()->Do(args);
    }
    void OnUpdate(float dt, const Args& args) override {
        if (auto* a = OrviaActive()) a->OnUpdate(dt, args);
    }
};

// Starts each test with three registered blocks and none of them active.
struct Fixture : ::testing::Test {
    Journal journal;
    TestController controller;
    // Plain pointers for looking at the blocks; the controller owns them.
    Probe* a = nullptr;
    Probe* b = nullptr;
    Probe* c = nullptr;
    void SetUp() override {
        a = Add("a");
        b = Add("b");
        c = Add("c");
    }
    Probe* Add(const std::string& name) {
        auto probe = std::make_unique<Probe>(name, journal);
        // Taken before the move, which leaves probe empty.
        Probe* raw = probe.get();
        controller.Add(name, std::move(probe));
        return raw;
    }
};

using Switching = Fixture;

TEST_F(Switching, FromNothingToAThenBWithOneListForExitAndEnter) {
    controller.SetActiveLogic("a", {});
    // Nothing was active, so there is no exit entry before the enter.
    EXPECT_EQ(journal, (Journal{"a.enter(Array is empty)"}));
    controller.SetActiveLogic("b", {"start_tournament"});
    EXPECT_EQ(journal, (Journal{"a.enter(Array is empty)", "a.exit(start_tournament)", "b.enter(start_tournament)"}));
    EXPECT_FALSE(a->Active());
    EXPECT_TRUE(b->Active());
    EXPECT_EQ(controller.Active(), b);
    EXPECT_EQ(a->Parent(), &controller);
}

TEST_F(Switching, ToTheActiveBlockRunsExitThenEnterAgain) {
    controller.SetActiveLogic("a", {});
    journal.clear();
    controller.SetActiveLogic("a", {1});
    // Naming the active block again isn't a shortcut: it restarts the block with the new
    // arguments.
    EXPECT_EQ(journal, (Journal{"a.exit(1)", "a.enter(1)"}));
    EXPECT_TRUE(a->Active());
}

TEST_F(Switching, EmptyNameLeavesNoBlockAndTheControllerGoesQuiet) {
    controller.SetActiveLogic("a", {});
    controller.SetActiveLogic("", {});
    EXPECT_EQ(controller.Active(), nullptr);
    EXPECT_FALSE(a->Active());
    // Drops the enter and exit entries of a, so that anything found below must come from Do or
    // OnUpdate.
    journal.clear();
    controller.Do({"button", "x"});
    controller.OnUpdate(0.1f, {});
    EXPECT_TRUE(journal.empty());
}

TEST_F(Switching, UnregisteredNameFailsBeforeAnyExit) {
    controller.SetActiveLogic("a", {});
    journal.clear();
    EXPECT_THROW(controller.SetActiveLogic("mp_init", {}), KeyNotFoundError);
    // The name is checked before the old block is left; otherwise a would have logged an exit and
    // the failed switch would leave no working block.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(controller.Active(), a);
    EXPECT_TRUE(a->Active());
}

TEST_F(Switching, ASwitchInsideOnEnterRunsCompletelyThere) {
    // Entering b switches on to c while the outer call is still running. By then b already counts
    // as active, so it gets its exit with the inner list.
    b->onEnter = [&](const Args&) { controller.SetActiveLogic("c", {"from_b"}); };
    controller.SetActiveLogic("a", {});
    controller.SetActiveLogic("b", {});
    // When the outer call resumes, it must not make b active again, and b must not be left a
    // second time.
    EXPECT_EQ(controller.Active(), c);
    EXPECT_FALSE(b->Active());
    EXPECT_TRUE(c->Active());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b.exit(from_b)"), 1);
    EXPECT_EQ(journal.back(), "c.enter(from_b)");
}

TEST_F(Switching, FrameFeedReachesOnlyTheActiveBlock) {
    controller.OnUpdate(0.1f, {});
    EXPECT_TRUE(journal.empty());
    controller.SetActiveLogic("a", {});
    journal.clear();
    controller.OnUpdate(0.1f, {});
    EXPECT_EQ(journal, (Journal{"a.update"}));
}

using Registration = Fixture;

TEST_F(Registration, DuplicateNameFailsAndKeepsTheTable) {
    auto extra = std::make_unique<Probe>("a2", journal);
    // The existing entry wins: the name still leads to the first block, and the count stays at
    // three.
    EXPECT_THROW(controller.Add("a", std::move(extra)), ArgumentError);
    EXPECT_EQ(controller.Item("a"), a);
    EXPECT_EQ(controller.Count(), 3);
}

TEST_F(Registration, RemoveUnregistersButNeverDestroysTheActiveBlock) {
    controller.SetActiveLogic("a", {});
    // Takes away the name only. Destroying the block here would leave the controller with a
    // dangling active pointer.
    controller.Remove("a");
    // An unknown name is ignored, unlike in Item or SetActiveLogic, which throw.
    controller.Remove("nothing");
    EXPECT_THROW(controller.Item("a"), KeyNotFoundError);
    EXPECT_EQ(controller.Count(), 2);
    EXPECT_EQ(controller.Active(), a);
    controller.Do({"end"});  // the removed block is still alive and active
    EXPECT_EQ(journal.back(), "a.End");
}

TEST(Parent, AdvancedParentOfAnotherKindIsATypeFailure) {
    Journal journal;
    Probe orphan("o", journal);
    // Having no parent fails in the same way as having a parent of the plain base kind.
    EXPECT_THROW(orphan.ParentAdvanced(), InvalidCastError);
    LogicControllerBase plain;
    orphan.Parent(&plain);
    EXPECT_THROW(orphan.ParentAdvanced(), InvalidCastError);
    TestController advanced;
    orphan.Parent(&advanced);
    EXPECT_EQ(&orphan.ParentAdvanced(), &advanced);
}

using Dispatch = Fixture;

TEST_F(Dispatch, FirstElementPrefixPicksTheHandler) {
    controller.SetActiveLogic("a", {});
    struct Case {
        Value first;
        std::string handler;
    };
    // The word before the first underscore decides, and case matters: "button_down" gives button,
    // while "buttons_x" gives buttons, which matches nothing. Unmatched words, an empty text and a
    // first element that isn't text go to Mod.
    const Case cases[] = {
        {"end_deck_init", "a.End"},
        {"end", "a.End"},
        {"button", "a.Button"},
        {"button_down", "a.Button"},
        {"response_ok", "a.Response"},
        {"menu_button", "a.Mod"},
        {"_end", "a.Mod"},
        {"buttons_x", "a.Mod"},
        {"End_x", "a.Mod"},
        {"curtain_back", "a.Mod"},
        {5, "a.Mod"},
        {"", "a.Mod"},
    };
    for (const auto& cs : cases) {
        journal.clear();
        controller.Do({cs.first, "tail"});
        EXPECT_EQ(journal, (Journal{cs.handler})) << cs.first.ToText();
    }
}

TEST_F(Dispatch, InactiveBlockIgnoresInputAndEmptyInputFails) {
    // Called on the block directly, past the controller, so it is the block's own active check
    // that stops the input.
    b->Do({"button", "x"});
    EXPECT_TRUE(journal.empty());
    controller.SetActiveLogic("b", {});
    // An active block reads element 0 to choose a handler, so an empty list throws instead of
    // falling back to Mod.
    EXPECT_THROW(controller.Do({}), std::out_of_range);
}

TEST(GlobalEvents, OverloadsBuildTheRecordAndNestedEventsFinishFirst) {
    TestController controller;
    Journal journal;
    DLogicHandler first([&](const void* sender, LogicEventArgs& e) {
        journal.push_back("1:" + e.EventName() + ":" + LogicEventArgs::ArrayTostring(&e.Args(), ","));
        EXPECT_EQ(sender, &controller);
        // The test on the name keeps the nested event from raising itself again without end.
        if (e.EventName() == "on_outer") controller.DoGlobalEvent(&controller, "on_inner");
    });
    DLogicHandler second([&](const void*, LogicEventArgs& e) { journal.push_back("2:" + e.EventName()); });
    controller.SubscribeOnGlobalEvent(first);
    controller.SubscribeOnGlobalEvent(second);
    controller.DoGlobalEvent(&controller, "on_outer", {1, "x"});
    // The inner event reaches both handlers before the second one gets the outer event. The short
    // overload supplies an empty list, hence the text "Array is empty".
    EXPECT_EQ(journal, (Journal{"1:on_outer:1,x", "1:on_inner:Array is empty", "2:on_inner", "2:on_outer"}));
    controller.UnsubscribeOnGlobalEvent(first);
    journal.clear();
    controller.DoGlobalEvent(&controller, "on_again");
    EXPECT_EQ(journal, (Journal{"2:on_again"}));
}

}  // namespace
