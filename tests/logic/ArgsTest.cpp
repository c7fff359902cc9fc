/*
 * Checks how an argument list keeps values of mixed types and hands them back. A list is built
 * from braces, then the readers test or fetch an element by index, with InvalidCastError for a
 * wrong type and std::out_of_range for a missing index. Later tests cover shared objects,
 * references to card views that may disappear, and the text forms, both of single values and of a
 * whole LogicEventArgs record.
 */
#include "logic/Args.h"
#include "logic/LogicEventArgs.h"

#include <gtest/gtest.h>

using namespace Logic;

namespace {

struct Thing {
    int n = 0;
    // ArgText shows an object through this method, which is where "thing 3" comes from below.
    std::string ToString() const { return "thing " + std::to_string(n); }
};
// Unrelated to Thing, for reads that must fail.
struct Other {};

struct FakeView : ICardView {
    int id = 7;
    std::shared_ptr<const VantelConsole::Card> GetCard() const override { return nullptr; }
    int GetId() const override { return id; }
};

}  // namespace

TEST(Args, KeepsIntFloatBoolAndTextApart) {
    Args args{5, 0.5f, true, "text", 1.0};
    EXPECT_TRUE(ArgIs<int32_t>(args, 0));
    EXPECT_FALSE(ArgIs<float>(args, 0));
    EXPECT_FALSE(ArgIs<bool>(args, 0));
    EXPECT_TRUE(ArgIs<float>(args, 1));
    EXPECT_TRUE(ArgIs<bool>(args, 2));
    EXPECT_FALSE(ArgIs<int32_t>(args, 2));
    EXPECT_TRUE(ArgIs<std::string>(args, 3));
    EXPECT_TRUE(ArgIs<float>(args, 4)) << "a double literal is stored as a float";
    EXPECT_EQ(ArgInt(args, 0), 5);
    EXPECT_FLOAT_EQ(ArgFloat(args, 1), 0.5f);
    EXPECT_TRUE(ArgBool(args, 2));
    EXPECT_EQ(ArgString(args, 3), "text");
}

TEST(Args, WrongTypeAndMissingIndexFailWithClearMessages) {
    Args args{5, "x"};
    try {
        // An int isn't widened to a float: the reader wants the stored type exactly, even where
        // C++ would convert.
        ArgFloat(args, 0);
        FAIL() << "no failure";
    } catch (const InvalidCastError& e) {
        EXPECT_EQ(std::string(e.what()), "Argument 0 is int (5), expected float");
    }
    EXPECT_THROW(ArgBool(args, 0), InvalidCastError);
    EXPECT_THROW(ArgInt(args, 1), InvalidCastError);
    try {
        ArgInt(args, 2);
        FAIL() << "no failure";
    } catch (const std::out_of_range& e) {
        EXPECT_EQ(std::string(e.what()), "Argument 2 (int) requested from a list of 2 element(s)");
    }
}

TEST(Args, NestedListsStayLists) {
    Args inner{1, 2, 3};
    Args outer{Value(inner), "after"};
    ASSERT_EQ(outer.size(), 2u);
    EXPECT_TRUE(ArgIs<Args>(outer, 0));
    EXPECT_EQ(ArgInts(outer, 0), (std::vector<int32_t>{1, 2, 3}));
    Args braced{inner};
    // Had the braces made a plain copy of inner, the size would be 3.
    EXPECT_EQ(braced.size(), 1u) << "a list inside braces is one nested element";
    EXPECT_EQ(List(1, "a"), Value(Args{1, "a"}));
    // One element of another type fails the whole read, even 2.0f, which has an integer value.
    EXPECT_THROW(ArgInts(Args{List(1, 2.0f)}, 0), InvalidCastError);
}

TEST(Args, ObjectsReadBackOnlyAsTheirExactType) {
    auto thing = std::make_shared<Thing>();
    thing->n = 3;
    Args args{thing, std::shared_ptr<Thing>(), ListOf(std::vector<std::shared_ptr<Thing>>{thing, thing})};
    EXPECT_EQ(ArgObject<Thing>(args, 0), thing);
    // Adding const is allowed and gives the same object.
    EXPECT_EQ(ArgObject<const Thing>(args, 0), thing);
    EXPECT_FALSE(ArgIs<std::shared_ptr<Other>>(args, 0));
    EXPECT_THROW(ArgObject<Other>(args, 0), InvalidCastError);
    EXPECT_TRUE(args[1].IsNone()) << "a null object is none";
    EXPECT_EQ(ArgObjectOrNull<Thing>(args, 1), nullptr);
    // Index 9 lies past the three elements, and this reader answers null there just as it does for
    // a none value.
    EXPECT_EQ(ArgObjectOrNull<Thing>(args, 9), nullptr);
    EXPECT_EQ(ArgObjects<Thing>(args, 2).size(), 2u);
    EXPECT_EQ(ArgText(args, 0), "thing 3");
}

TEST(Args, CardViewReferencesTellWhenTheViewIsGone) {
    auto view = std::make_shared<FakeView>();
    Args args{std::shared_ptr<ICardView>(view)};
    CardViewRef ref = ArgCardView(args, 0);
    EXPECT_EQ(ref.GetId(), 7);
    EXPECT_EQ(ArgText(args, 0), "card view #7");
    // The list and ref still exist, yet the view dies here, so neither of them keeps it alive.
    view.reset();
    EXPECT_TRUE(ref.Expired());
    EXPECT_THROW(ref.GetId(), InvalidCastError);
    EXPECT_EQ(ArgText(args, 0), "card view (gone)");
}

// A view made at the address of one that is gone is another view: references
// to the two never compare equal.
TEST(Args, CardViewReferencesKeepTheirIdentityWhenAnAddressIsReused) {
    // With make_shared the object shares one memory block with its counters, and the weak
    // references below would hold that block. Its address could then never be reused, and the test
    // would have nothing to check.
    std::shared_ptr<ICardView> first(new FakeView);  // apart from its control block, as a view may be made
    const ICardView* address = first.get();
    const CardViewRef gone(first);
    const CardViewRef same(first);
    first.reset();
    // Two references to one view stay equal after it is gone, so equality can't rest on the view
    // being alive.
    EXPECT_TRUE(gone == same);
    bool reused = false;
    for (int i = 0; i < 100 && !reused; ++i) {
        std::shared_ptr<ICardView> next(new FakeView);
        // Each unsuitable view is freed before the next try, which gives the allocator another
        // chance to return the old address.
        if (next.get() != address) continue;
        reused = true;
        EXPECT_FALSE(CardViewRef(next) == gone) << "a new view at a freed view's address";
    }
    // Address reuse is up to the allocator, so its absence says nothing about the references and
    // mustn't count as a failure.
    if (!reused) GTEST_SKIP() << "the allocator gave no freed address back";
    EXPECT_TRUE(CardViewRef() == CardViewRef());
}

TEST(Args, TextForms) {
    struct Case {
        Value value;
        std::string text;
    };
    // A whole float loses its decimal part, and nested lists get their own brackets.
    const Case cases[] = {
        {Value(), "null"},    {Value(-12), "-12"},   {Value(0.5f), "0.5"},      {Value(1.0f), "1"},
        {Value(3.2f), "3.2"}, {Value(true), "true"}, {Value("end_x"), "end_x"}, {List(1, List("a")), "[1, [a]]"}};
    for (const auto& c : cases) EXPECT_EQ(c.value.ToText(), c.text);
}

TEST(LogicEventArgs, DiagnosticText) {
    LogicEventArgs empty;
    EXPECT_EQ(empty.ToString(), "[LogicEventArgs: EventName = ; Length 0]\nArray is empty");
    LogicEventArgs e("on_bank", Args{"set", 3, Value()});
    EXPECT_EQ(e.ToString(), "[LogicEventArgs: EventName = on_bank; Length 3]\nset\n3\nnull");
    // A null list pointer and an empty list give different texts, so a log can tell them apart.
    EXPECT_EQ(LogicEventArgs::ArrayTostring(nullptr, ","), "Array in null");
    Args list{1, 2};
    EXPECT_EQ(LogicEventArgs::ArrayTostring(&list, ", "), "1, 2");
    // Item returns a reference into the event's own list, so the write shows up through Args().
    // Valid indexes here are 0 to 2, and negative ones are refused too.
    e.Item(1) = 4;
    EXPECT_EQ(ArgInt(e.Args(), 1), 4);
    EXPECT_THROW(e.Item(3), std::out_of_range);
    EXPECT_THROW(e.Item(-1), std::out_of_range);
}
