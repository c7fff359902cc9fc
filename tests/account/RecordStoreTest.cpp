// The store's keeping of game records and issued seeds.

#include "account/MemoryKeyValueStore.h"
#include "account/RecordStore.h"
#include "account/StoreKeys.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Runs RecordStore over an in-memory key-value store and checks the three things it keeps there:
// the queue of finished records, the stock of issued seeds and the current record with its saved
// round. The state lives under keys in the memory store and not in the RecordStore object, so a
// second RecordStore built on the same memory works on the same queue. Tests reach under the store
// through the same keys to see a key vanish or to plant damaged text.
TEST(RecordStore, QueuedRecordsLeaveOldestFirstAndOnlyAsTheOneSent) {
    VantelAccount::MemoryKeyValueStore memory;
    VantelAccount::RecordStore records(memory);
    EXPECT_FALSE(records.FirstQueued());
    records.Enqueue("G1;a");
    records.Enqueue("G1;b");
    EXPECT_EQ(memory.SaveCount(), 2);  // each finished game made durable
    // A second store over the same keys (the program started again) sees them.
    VantelAccount::RecordStore again(memory);
    EXPECT_EQ(again.Queued(), (std::vector<std::string>{"G1;a", "G1;b"}));
    EXPECT_FALSE(again.DropFirst("G1;b"));  // not the head: nothing goes
    EXPECT_TRUE(again.DropFirst("G1;a"));
    EXPECT_EQ(records.FirstQueued(), "G1;b");
    EXPECT_TRUE(records.DropFirst("G1;b"));
    EXPECT_FALSE(memory.HasKey(RecordKeys::Queue));
    // A line break or an empty text is refused with an exception, and the queue is still empty
    // after both tries.
    EXPECT_THROW(records.Enqueue("G1;a\nG1;b"), std::invalid_argument);
    EXPECT_THROW(records.Enqueue(""), std::invalid_argument);
    EXPECT_TRUE(records.Queued().empty());
}

TEST(RecordStore, SeedsAreTakenOnceOldestFirstAndKeptToAFewGoodOnes) {
    VantelAccount::MemoryKeyValueStore memory;
    VantelAccount::RecordStore records(memory);
    EXPECT_TRUE(records.NeedsSeeds());
    // Two of the five are kept: the second 7 is a duplicate, "two words" has a space in its token
    // and 10 has an empty one.
    EXPECT_EQ(records.AddSeeds({{7, "t7"}, {8, "t8"}, {7, "t7"}, {9, "two words"}, {10, ""}}), 2u);
    EXPECT_TRUE(records.NeedsSeeds());
    std::vector<VantelAccount::IssuedSeed> many;
    for (std::uint32_t i = 0; i < 20; ++i) many.push_back({100 + i, "k" + std::to_string(i)});
    // Two seeds are already held, so the twenty offered fill up what is left of SeedStock and the
    // rest are dropped.
    EXPECT_EQ(records.AddSeeds(many), VantelAccount::RecordStore::SeedStock - 2);
    EXPECT_FALSE(records.NeedsSeeds());
    EXPECT_EQ(records.TakeSeed(), (VantelAccount::IssuedSeed{7, "t7"}));
    EXPECT_EQ(records.TakeSeed(), (VantelAccount::IssuedSeed{8, "t8"}));
    EXPECT_EQ(records.Seeds().front(), (VantelAccount::IssuedSeed{100, "k0"}));
    // A hand-edited line is passed over, the good ones stay usable.
    memory.SetString(RecordKeys::Seeds, "x y\n4294967295 max\n12\n-1 neg\n5 ok");
    EXPECT_EQ(records.Seeds(), (std::vector<VantelAccount::IssuedSeed>{{4294967295u, "max"}, {5, "ok"}}));
    records.ForgetSeeds();
    EXPECT_FALSE(records.TakeSeed());
}

TEST(RecordStore, TheCurrentRecordKeepsTheSavedRoundItWasWrittenWith) {
    VantelAccount::MemoryKeyValueStore memory;
    VantelAccount::RecordStore records(memory);
    EXPECT_FALSE(records.Current());
    records.SetCurrent("G1;seven;5", "7_1_0|5;..|x");
    const auto current = records.Current();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->record, "G1;seven;5");
    EXPECT_EQ(current->sync, "7_1_0|5;..|x");
    EXPECT_THROW(records.SetCurrent("a\nb", ""), std::invalid_argument);
    EXPECT_EQ(records.Current()->record, "G1;seven;5");
    records.ClearCurrent();
    EXPECT_FALSE(records.Current());
}

}  // namespace
