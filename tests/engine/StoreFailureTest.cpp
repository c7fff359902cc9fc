// The store when the disk refuses: saving that fails is one logged episode
// with retries spaced out, a store that reads but cannot be written keeps its
// values, the write-ahead log stays small, an empty file is said, and the log
// file comes back after a failed write.
#include <gtest/gtest.h>

#include <linux/capability.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "tests/engine/EngineTestUtil.h"

namespace {

using Engine::KeyValueStore;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

int Count(const std::vector<std::string>& lines, const std::string& part) {
    int n = 0;
    for (const auto& line : lines) n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
}

// Files cannot grow beyond `bytes` while alive, as on a full disk (a write
// past the limit fails instead of raising SIGXFSZ).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler = signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limited = previous;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() { Lift(); }
    void Lift() {
        if (lifted) return;
        lifted = true;
        setrlimit(RLIMIT_FSIZE, &previous);
        signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit previous{};
    sighandler_t previousHandler = SIG_DFL;
    bool lifted = false;
};

// While alive this thread obeys file permissions even as root (the
// capabilities that override them are switched off), so a folder or file
// without write permission really refuses writes.
class PermissionsObeyed {
public:
    PermissionsObeyed() {
        if (syscall(SYS_capget, &header, saved) != 0) return;
        __user_cap_data_struct reduced[2] = {saved[0], saved[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        changed = syscall(SYS_capset, &header, reduced) == 0;
    }
    ~PermissionsObeyed() {
        if (changed) syscall(SYS_capset, &header, saved);
    }

private:
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved[2]{};
    bool changed = false;
};

TEST(StoreFailureTest, SavingThatFailsIsOneLoggedEpisodeRetriedWithPausesAndEndsWhenWritingWorks) {
    EngineTest::TempDir dir;
    const std::string path = dir.File("store.sqlite");
    KeyValueStore store(path);
    store.SetString("name", "Ann");
    ASSERT_TRUE(store.Save());
    EngineTest::LogCapture log;
    {
        FileSizeLimit full(32 * 1024);
        store.SetString("big", std::string(200000, 'b'));
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(store.SaveProblemEpisodes(), 1);
        EXPECT_FALSE(store.SaveProblem().empty());
        const int attempts = store.SaveAttempts();
        // A game commits at every frame end: those do not try again at once.
        for (int frame = 0; frame < 300; ++frame) {
            store.SetInt("turn", frame);
            store.CommitFrame();
        }
        EXPECT_LE(store.SaveAttempts(), attempts + 1) << "a frame-end commit retried without a pause";
        EXPECT_EQ(log.errors.size(), 1u) << "one line for the whole episode";
        EXPECT_EQ(Count(log.errors, path), 1);
        // Play goes on with the values in memory.
        EXPECT_EQ(store.GetInt("turn"), 299);
        EXPECT_EQ(store.GetString("name"), "Ann");
        full.Lift();
        EXPECT_TRUE(store.Save());
    }
    EXPECT_TRUE(store.SaveProblem().empty());
    EXPECT_EQ(Count(log.lines, "works again"), 1);
    EXPECT_EQ(log.errors.size(), 1u);
    {
        const KeyValueStore reopened(path);
        EXPECT_EQ(reopened.GetInt("turn", -1), 299);
        EXPECT_EQ(reopened.GetString("big").size(), 200000u);
    }
    // A later failure is a new episode, said again.
    {
        FileSizeLimit full(16 * 1024);
        store.SetString("big", std::string(300000, 'c'));
        EXPECT_FALSE(store.Save());
    }
    EXPECT_EQ(store.SaveProblemEpisodes(), 2);
    EXPECT_EQ(log.errors.size(), 2u);
}

TEST(StoreFailureTest, AStoreThatReadsButCannotBeWrittenKeepsItsValuesAndSavesOnceItCan) {
    struct Case {
        const char* name;
        bool folder;  // the data folder read-only; otherwise the file itself
    };
    for (const Case c : {Case{"read-only data folder", true}, Case{"read-only file", false}}) {
        SCOPED_TRACE(c.name);
        EngineTest::TempDir dir;
        const std::string path = dir.File("store.sqlite");
        {
            KeyValueStore first(path);
            first.SetString("account_data", "1250_0_0|7:1_0_3_2|9:0_0_0_0");
            first.SetInt("music", -1);
        }
        const std::string before = ReadFile(path);
        const std::string locked = c.folder ? dir.Path().string() : path;
        chmod(locked.c_str(), c.folder ? 0555 : 0444);
        EngineTest::LogCapture log;
        {
            PermissionsObeyed obeyed;
            KeyValueStore store(path);
            EXPECT_EQ(store.GetString("account_data"), "1250_0_0|7:1_0_3_2|9:0_0_0_0") << "the player's data is read";
            EXPECT_EQ(store.GetInt("music"), -1);
            EXPECT_FALSE(store.movedAsidePath());
            EXPECT_EQ(store.SaveProblem(), "the data folder cannot be written");
            store.SetInt("music", 1);
            for (int frame = 0; frame < 100; ++frame) store.CommitFrame();
            EXPECT_FALSE(store.Save());
            EXPECT_EQ(store.GetInt("music"), 1);
            EXPECT_EQ(log.errors.size(), 1u) << (log.errors.empty() ? "" : log.errors.back());
            EXPECT_EQ(ReadFile(path), before) << "the file is left as it was";
            // Made writable again (the journal files SQLite made beside a
            // read-only file took its permissions).
            chmod(locked.c_str(), c.folder ? 0755 : 0644);
            for (const char* suffix : {"-wal", "-shm"})
                if (!c.folder && std::filesystem::exists(path + suffix)) chmod((path + suffix).c_str(), 0644);
            EXPECT_TRUE(store.Save());
            EXPECT_TRUE(store.SaveProblem().empty());
        }
        EXPECT_EQ(KeyValueStore(path).GetInt("music"), 1);
        EXPECT_EQ(KeyValueStore(path).GetString("account_data"), "1250_0_0|7:1_0_3_2|9:0_0_0_0");
    }
}

TEST(StoreFailureTest, TheWriteAheadLogStaysSmallUnderManyCommits) {
    EngineTest::TempDir dir;
    KeyValueStore store(dir.File("store.sqlite"));
    std::uintmax_t largest = 0;
    // Each commit adds a few pages: left alone, the log would grow to 4 MB.
    for (int turn = 0; turn < 400; ++turn) {
        store.SetString("sync_game", std::string(12000, static_cast<char>('a' + turn % 26)));
        store.SetInt("turn", turn);
        ASSERT_TRUE(store.Save());
        largest = std::max(largest, store.WalSize());
    }
    EXPECT_LT(largest, 256u * 1024u) << "bytes of write-ahead log at most";
    EXPECT_EQ(KeyValueStore(dir.File("store.sqlite")).GetInt("turn"), 399);
}

TEST(StoreFailureTest, AnEmptyFileIsSaidAndServesAsANewStore) {
    EngineTest::TempDir dir;
    const std::string path = dir.File("store.sqlite");
    std::ofstream(path).close();
    EngineTest::LogCapture log;
    KeyValueStore store(path);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("0 bytes"), std::string::npos) << log.errors[0];
    EXPECT_NE(log.errors[0].find(path), std::string::npos) << log.errors[0];
    store.SetInt("fresh", 1);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(KeyValueStore(path).GetInt("fresh"), 1);
}

TEST(LogFileTest, TheLogFileTakesLinesAgainAfterAWriteFailed) {
    EngineTest::TempDir dir;
    const std::string path = dir.File("log.txt");
    Engine::Log::SetQuiet(true);
    Engine::Log::SetFile(path);
    Engine::Log::Info(std::string(2000, 'x'));
    {
        FileSizeLimit full(1024);
        Engine::Log::Info("written while the disk is full");
    }
    Engine::Log::Info("written once there is room again");
    Engine::Log::SetFile("");
    Engine::Log::SetQuiet(false);
    EXPECT_NE(ReadFile(path).find("written once there is room again"), std::string::npos);
}

}  // namespace
