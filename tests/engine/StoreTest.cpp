// The key/value store: kinds kept apart, commits at the frame end and on
// Save, bad files moved aside, and durability under kill -9 of a real child.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/KeyValueStore.h"
#include "engine/Scene.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/support/ChildProcess.h"

namespace {

using Engine::KeyValueStore;

using TestSupport::ReadFile;

TEST(StoreTest, KindsAreKeptApartAndAnotherKindReadsAsTheDefault) {
    KeyValueStore s;  // in memory
    s.SetInt("i", 5);
    s.SetFloat("f", 2.5f);
    s.SetString("t", "text");
    EXPECT_EQ(s.GetInt("i", -1), 5);
    EXPECT_EQ(s.GetFloat("i", -1.f), -1.f);
    EXPECT_EQ(s.GetString("i", "d"), "d");
    EXPECT_EQ(s.GetFloat("f", 0), 2.5f);
    EXPECT_EQ(s.GetInt("f", -1), -1);
    EXPECT_EQ(s.GetString("t"), "text");
    EXPECT_EQ(s.GetInt("t", -1), -1);
    EXPECT_EQ(s.GetInt("absent", 9), 9);
    // Setting another kind replaces the value and its kind.
    s.SetString("i", "now text");
    EXPECT_EQ(s.GetInt("i", -1), -1);
    EXPECT_EQ(s.GetString("i"), "now text");
    EXPECT_TRUE(s.HasKey("f"));
    s.DeleteKey("f");
    EXPECT_FALSE(s.HasKey("f"));
}

TEST(StoreTest, ValuesSurviveAReopenExactly) {
    EngineTest::TempDir dir;
    const std::string path = dir.File("store.sqlite");
    const std::string tricky("zero\0byte and \xc3\xa9", 17);
    {
        KeyValueStore s(path);
        s.SetInt("min", -2147483647 - 1);
        s.SetFloat("third", 1.f / 3.f);
        s.SetString("tricky", tricky);
        s.SetString("Tutorial", "case");
        s.SetInt("gone", 1);
        ASSERT_TRUE(s.Save());
        s.DeleteKey("gone");
    }  // the destructor commits the delete
    KeyValueStore s(path);
    EXPECT_EQ(s.GetInt("min"), -2147483647 - 1);
    EXPECT_EQ(s.GetFloat("third"), 1.f / 3.f);
    EXPECT_EQ(s.GetString("tricky"), tricky);
    EXPECT_EQ(s.GetString("tutorial", "none"), "none");  // keys are case-sensitive
    EXPECT_FALSE(s.HasKey("gone"));
    EXPECT_FALSE(s.movedAsidePath());
    EXPECT_TRUE(s.persistent());
}

// Writes in its Update and looks at the file through a second connection.
class FrameWriter : public Engine::Component {
public:
    ENGINE_COMPONENT(FrameWriter)
    std::string path;
    int seenDuringFrame = -2;
    void Update(float) override {
        Engine::Store().SetInt("score", 77);
        KeyValueStore other(path);
        seenDuringFrame = other.GetInt("score", -1);
    }
};

class StoreAppTest : public EngineTest::AppTest {};

TEST_F(StoreAppTest, WritesOfAFrameAreCommittedAtItsEndAndSaveCommitsAtOnce) {
    Load([this](Engine::Scene& s) { s.CreateObject("w").AddComponent<FrameWriter>().path = dir.File("store.sqlite"); });
    app->Step();
    FrameWriter* w = scene().Find("w")->GetComponent<FrameWriter>();
    EXPECT_EQ(w->seenDuringFrame, -1);
    EXPECT_EQ(KeyValueStore(dir.File("store.sqlite")).GetInt("score", -1), 77);
    w->enabled = false;
    Engine::Store().SetString("name", "Ann");
    EXPECT_EQ(KeyValueStore(dir.File("store.sqlite")).GetString("name", "?"), "?");
    EXPECT_TRUE(Engine::Store().Save());
    EXPECT_EQ(KeyValueStore(dir.File("store.sqlite")).GetString("name", "?"), "Ann");
}

TEST(StoreTest, ABadFileIsMovedAsideLoggedAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> spoil;
    };
    const Case cases[] = {
        {"not a database at all",
         [](const std::string& p) { std::ofstream(p, std::ios::binary) << std::string(5000, 'x'); }},
        {"a database with a damaged page",
         [](const std::string& p) {
             {
                 KeyValueStore s(p);
                 for (int i = 0; i < 400; ++i) s.SetString("key" + std::to_string(i), std::string(200, 'v'));
                 s.Save();
             }
             // Fold the log into the main file, then overwrite part of page 3.
             { KeyValueStore checkpoint(p); }
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(4096 * 2 + 8);
             const std::string junk(3000, '\x5a');
             f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineTest::TempDir dir;
        const std::string path = dir.File("store.sqlite");
        c.spoil(path);
        const std::string original = ReadFile(path);
        EngineTest::LogCapture capture;
        KeyValueStore s(path);
        ASSERT_TRUE(s.movedAsidePath());
        const std::string aside = *s.movedAsidePath();
        EXPECT_EQ(ReadFile(aside), original);  // kept, byte for byte
        EXPECT_TRUE(capture.Contains(aside));  // the log says where it went
        EXPECT_EQ(s.GetString("key1", "empty"), "empty");
        s.SetInt("fresh", 1);
        EXPECT_TRUE(s.Save());
        EXPECT_EQ(KeyValueStore(path).GetInt("fresh"), 1);
    }
}

// A bad file's journal that cannot follow it aside must not stay where the
// fresh store would read it as its own: it is removed, or, when even that
// fails, nothing is written beside it (memory only). Either way it is logged.
TEST(StoreTest, AJournalThatCannotBeMovedAsideIsRemovedOrKeepsTheStoreInMemory) {
    // SQLite removes a journal file it can read when it closes the store, so
    // the journals here are folders, which it leaves alone: an empty one can
    // be removed, one with content cannot.
    struct Case {
        const char* name;
        bool journalHasContent;
    };
    for (const Case c :
         {Case{"a journal that can be removed", false}, Case{"a journal that cannot be removed", true}}) {
        SCOPED_TRACE(c.name);
        EngineTest::TempDir dir;
        const std::string path = dir.File("store.sqlite");
        std::ofstream(path, std::ios::binary) << std::string(5000, 'x');
        const std::string journal = path + "-wal";
        std::filesystem::create_directories(c.journalHasContent ? journal + "/inside" : journal);
        // Where the journal would go: folders with content, for the seconds around now.
        const std::time_t now = std::time(nullptr);
        for (std::time_t t = now - 2; t <= now + 10; ++t) {
            char stamp[32];
            std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&t));
            std::filesystem::create_directories(path + ".bad-" + stamp + "-wal/taken");
        }
        EngineTest::LogCapture capture;
        KeyValueStore s(path);
        s.SetInt("fresh", 1);
        if (c.journalHasContent) {
            EXPECT_FALSE(s.movedAsidePath());
            EXPECT_TRUE(capture.Contains("nor removed")) << ::testing::PrintToString(capture.lines);
            EXPECT_FALSE(s.persistent());
            EXPECT_TRUE(std::filesystem::is_directory(journal)) << "nothing was written beside it";
        } else {
            ASSERT_TRUE(s.movedAsidePath());
            EXPECT_TRUE(capture.Contains("it was removed so that the fresh store does not read it"))
                << ::testing::PrintToString(capture.lines);
            EXPECT_FALSE(std::filesystem::is_directory(journal)) << "the old journal is gone";
            EXPECT_TRUE(s.Save());
            EXPECT_EQ(KeyValueStore(path).GetInt("fresh"), 1);
        }
    }
}

// DeleteAll empties the file at the frame's commit, as writes are.
TEST(StoreTest, DeleteAllIsCommittedAtTheFrameEnd) {
    EngineTest::TempDir dir;
    const std::string path = dir.File("store.sqlite");
    {
        KeyValueStore s(path);
        s.SetInt("a", 1);
        s.SetString("b", "two");
        ASSERT_TRUE(s.Save());
        s.DeleteAll();
        EXPECT_FALSE(s.HasKey("a"));
        EXPECT_TRUE(s.CommitFrame());
        EXPECT_FALSE(KeyValueStore(path).HasKey("a")) << "committed at the frame end, not only at close";
        s.SetInt("c", 3);
    }
    KeyValueStore reopened(path);
    EXPECT_FALSE(reopened.HasKey("b"));
    EXPECT_EQ(reopened.GetInt("c"), 3);
}

// Runs the child and kills it with SIGKILL: `afterFirstFrame` false kills it
// `delayMs` after the spawn (possibly while it opens the store), true kills it
// `delayMs` after it reported its first completed frame. Returns the last
// frame number it reported as committed (0 when none).
int RunAndKill(const std::string& folder, bool afterFirstFrame, int delayMs) {
    TestSupport::ChildProcess child({ENGINE_STORE_CHILD, folder}, true);
    std::string out;
    if (afterFirstFrame) {
        const std::optional<std::string> first = child.ReadLine(std::chrono::seconds(20));
        EXPECT_TRUE(first.has_value()) << "the child never completed a frame";
        if (first) out = *first + "\n";
    }
    // Reading on while waiting keeps the child from blocking on a full pipe.
    out += child.ReadAll(std::chrono::milliseconds(delayMs));
    child.Kill();
    out += child.ReadAll(std::chrono::seconds(5));
    EXPECT_EQ(child.Wait(std::chrono::milliseconds(0)), -SIGKILL) << "the child ended on its own";
    // Only whole lines count: a line is printed after its frame completed.
    const std::size_t lastNewline = out.rfind('\n');
    if (lastNewline == std::string::npos) return 0;
    const std::size_t start = lastNewline == 0 ? std::string::npos : out.rfind('\n', lastNewline - 1);
    return std::stoi(out.substr(start == std::string::npos ? 0 : start + 1, lastNewline));
}

TEST(StoreKillTest, KillAtRandomMomentsKeepsEveryCommittedFrameAndAConsistentFile) {
    EngineTest::TempDir dir;
    std::mt19937 rng(20241229);
    int previous = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Every third round may hit the start-up (store being opened or
        // created); the others hit frames being committed.
        const bool duringFrames = round % 3 != 0;
        const int delay = std::uniform_int_distribution<int>(0, duringFrames ? 150 : 40)(rng);
        const int reported = RunAndKill(dir.Path().string(), duringFrames, delay);
        if (duringFrames) {
            EXPECT_GT(reported, previous);
        }
        KeyValueStore s(dir.File("store.sqlite"));
        ASSERT_FALSE(s.movedAsidePath()) << "a kill must never corrupt the file";
        const int frame = s.GetInt("frame", 0);
        EXPECT_GE(frame, reported);
        EXPECT_GE(frame, previous);
        // Every value of the last committed frame is there, none from another.
        for (int j = 0; j < 20; ++j) EXPECT_EQ(s.GetInt("k" + std::to_string(j), -1), frame == 0 ? -1 : frame);
        EXPECT_EQ(s.GetString("text"), frame == 0 ? "" : "value-" + std::to_string(frame));
        EXPECT_EQ(s.GetFloat("half"), static_cast<float>(frame) * 0.5f);
        previous = frame;
    }
    EXPECT_GT(previous, 0);
}

}  // namespace
