// The drawing's parts that need no renderer: what its caches let go of and
// when, and how the part of the screen to paint again is put together.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/sdl/DamageRegion.h"
#include "engine/sdl/DrawCache.h"

using Engine::RectInt;
using Engine::Sdl::DamageRegion;
using Engine::Sdl::DrawCache;

namespace {

// A cache of named "textures" that records what it released.
struct Released {
    std::vector<std::string> names;
    // The callback captures `this`, so a Released has to stay where it was built. `names` is
    // declared before `cache` and so is destroyed after it, which keeps it valid for whatever the
    // cache releases in its destructor.
    DrawCache<int, std::string> cache{[this](std::string& v) {
        if (!v.empty()) names.push_back(v);
    }};
};

TEST(DrawCacheTest, OverBudgetTheOldestIdleEntriesGoFirstAndThoseInUseStay) {
    Released r;
    // Put takes the key, the value, its size in bytes and the number of the draw that last used
    // it.
    r.cache.Put(1, "oldest", 100, 1);
    r.cache.Put(2, "older", 100, 2);
    r.cache.Put(3, "recent", 100, 3);
    r.cache.Put(4, "in use", 100, 4);
    // 400 bytes, budget 250: the two oldest idle ones go, then it fits.
    r.cache.DropOverBudget(250, 4);
    EXPECT_EQ(r.names, (std::vector<std::string>{"oldest", "older"}));
    EXPECT_EQ(r.cache.Bytes(), 200u);
    EXPECT_TRUE(r.cache.Contains(3));
    EXPECT_TRUE(r.cache.Contains(4));
    // Entries used in the current draw stay even when the budget cannot be met.
    r.cache.DropOverBudget(0, 3);
    EXPECT_EQ(r.names.size(), 2u);
    // Entry 3 was last used in draw 3, so it counted as in use above. At draw 4 it is idle and
    // goes, while entry 4 stays although the budget is still exceeded.
    r.cache.DropOverBudget(0, 4);
    EXPECT_EQ(r.names.back(), "recent");
    EXPECT_TRUE(r.cache.Contains(4));
}

TEST(DrawCacheTest, KeptEntriesMakeNoRoomAndWithinBudgetNothingGoes) {
    Released r;
    r.cache.Put(1, "shown next", 100, 1);
    r.cache.Put(2, "not shown", 100, 2);
    r.cache.DropOverBudget(500, 9);
    EXPECT_TRUE(r.names.empty());
    // The predicate outranks the budget: dropping entry 2 leaves 100 bytes, still over 50, yet
    // entry 1 stays.
    r.cache.DropOverBudget(50, 9, [](const int& key) { return key == 1; });
    EXPECT_EQ(r.names, (std::vector<std::string>{"not shown"}));
    EXPECT_TRUE(r.cache.Contains(1));
}

TEST(DrawCacheTest, EntriesUnusedForTooManyDrawsGoAndALookUpRenewsAnEntry) {
    Released r;
    r.cache.Put(1, "looked up", 10, 1);
    r.cache.Put(2, "forgotten", 10, 1);
    // Finding key 1 at draw 5 moves its last use from 1 to 5. The failed look-up of key 7 adds no
    // entry, as the size of 1 at the end shows.
    ASSERT_NE(r.cache.Find(1, 5), nullptr);
    EXPECT_EQ(r.cache.Find(7, 5), nullptr);
    r.cache.DropUnusedFor(3, 4);  // last used 1: 4 > 1 + 3 is false, both stay
    EXPECT_TRUE(r.names.empty());
    // Now 5 > 1 + 3 holds for entry 2, while entry 1 counts from its renewed draw 5.
    r.cache.DropUnusedFor(3, 5);
    EXPECT_EQ(r.names, (std::vector<std::string>{"forgotten"}));
    EXPECT_EQ(r.cache.Size(), 1u);
    EXPECT_EQ(r.cache.Bytes(), 10u);
}

TEST(DrawCacheTest, ReplacingOrResizingKeepsTheCountOfBytesAndEverythingIsReleasedAtTheEnd) {
    // Declared outside the block because the cache's destructor still writes to it through the
    // callback.
    std::vector<std::string> names;
    {
        DrawCache<int, std::string> cache{[&](std::string& v) {
            if (!v.empty()) names.push_back(v);
        }};
        cache.Put(1, "first", 30, 1);
        // Putting under a key already held releases the old value and swaps its 30 bytes for 50
        // instead of adding them up to 80.
        cache.Put(1, "second", 50, 2);
        EXPECT_EQ(names, (std::vector<std::string>{"first"}));
        EXPECT_EQ(cache.Bytes(), 50u);
        // Use creates the missing entry. Its value is filled in afterwards, so the size is
        // reported through SetBytes: 50 + 20 = 70.
        auto& made = cache.Use(2, 2);
        made.value = "grown in place";
        cache.SetBytes(made, 20);
        EXPECT_EQ(cache.Bytes(), 70u);
    }
    // Sorted so that the test does not depend on the order of release at destruction.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"first", "grown in place", "second"}));
}

// Counts pixel by pixel, each one once however many rectangles hold it. Rectangles must lie within
// x -20 to 419 and y -20 to 219, or the comparison with Area() fails.
long Covered(const DamageRegion& d) {
    long n = 0;
    for (int y = -20; y < 220; ++y)
        for (int x = -20; x < 420; ++x) n += d.Contains({x, y, 1, 1}) ? 1 : 0;
    return n;
}

TEST(DamageRegionTest, RectanglesThatMeetMergeAndDistantOnesStayApart) {
    struct Case {
        const char* what;
        std::vector<RectInt> added;
        std::size_t rects;
    };
    const std::vector<Case> cases = {
        {"one card", {{10, 10, 40, 56}}, 1},
        {"a card and where it was", {{10, 10, 40, 56}, {14, 12, 40, 56}}, 1},
        {"a gap narrower than the merge gap", {{0, 0, 10, 10}, {10 + DamageRegion::kMergeGap - 1, 0, 10, 10}}, 1},
        {"two far corners", {{0, 0, 10, 10}, {300, 150, 10, 10}}, 2},
        {"a third joining two", {{0, 0, 10, 10}, {40, 0, 10, 10}, {5, 0, 40, 10}}, 1},
        {"empty ones ignored", {{0, 0, 0, 10}, {5, 5, 10, -1}}, 0},
    };
    for (const Case& c : cases) {
        DamageRegion d;
        // A flag, not a count: 1 once a rectangle with a positive width and height was added.
        long added = 0;
        for (const RectInt& r : c.added) {
            d.Add(r);
            if (r.w > 0 && r.h > 0) added = 1;
        }
        EXPECT_EQ(d.Rects().size(), c.rects) << c.what;
        // Every added pixel is covered; the rectangles never overlap.
        for (const RectInt& r : c.added)
            if (r.w > 0 && r.h > 0) {
                EXPECT_TRUE(d.Contains(r)) << c.what;
            }
        for (std::size_t i = 0; i < d.Rects().size(); ++i)
            for (std::size_t j = i + 1; j < d.Rects().size(); ++j)
                EXPECT_FALSE(DamageRegion::Overlap(d.Rects()[i], d.Rects()[j])) << c.what;
        EXPECT_EQ(Covered(d), d.Area()) << c.what;
        EXPECT_EQ(d.Empty(), added == 0) << c.what;
    }
}

TEST(DamageRegionTest, ManyScatteredRectanglesBecomeOneAndClippingKeepsTheInside) {
    DamageRegion d;
    // Adds kMaxRects + 1 rectangles, one past the limit, zigzagging between y 0 and y 100. The
    // last starts at x = kMaxRects * 25, hence the bounding box's width of that plus 5 and height
    // of 100 + 5.
    for (int i = 0; i <= static_cast<int>(DamageRegion::kMaxRects); ++i) d.Add({i * 25, (i % 2) * 100, 5, 5});
    ASSERT_EQ(d.Rects().size(), 1u);
    EXPECT_EQ(d.Rects()[0], (RectInt{0, 0, static_cast<int>(DamageRegion::kMaxRects) * 25 + 5, 105}));
    d.ClipTo({10, 10, 100, 50});
    EXPECT_EQ(d.Rects()[0], (RectInt{10, 10, 100, 50}));
    d.ClipTo({500, 500, 10, 10});
    EXPECT_TRUE(d.Empty());
    EXPECT_FALSE(d.Intersects({10, 10, 100, 50}));
}

}  // namespace
