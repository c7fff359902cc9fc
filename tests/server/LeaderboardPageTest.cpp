// The public leaderboard page in a real browser (headless Chromium): the
// table is filled from the service, the own row is highlighted, names are
// shown as text, and a phone-sized screenshot is kept as an artefact.

#include "ServerTestSupport.h"

#include "server/PlayerTokens.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <regex>

using namespace VantelServer;
using namespace VantelServerTest;

namespace {

// Registers twelve players through an in-process server, lets a headless browser render the page
// and checks the resulting table or picture. SetUp() runs before every test, so each one starts
// from the same ranking. Browser() builds the command line, DumpDom() runs it and returns the page
// as its scripts left it, and Rows() cuts that text into strings that are easy to compare. The
// server is built on the kit's store, so the kit is declared first and destroyed last.
class LeaderboardPageTest : public testing::Test {
protected:
    LeaderboardPageTest() : kit(MakeStore("sqlite")), server(*kit.store) {}

    void SetUp() override {
        // Twelve players with falling scores; "Mia" is 12th, beyond the 10 lines.
        const std::vector<std::string> names = {"Ann", "Bob", "Cid", "Dee", "Eli", "Fay",
                                                "Gus", "Hal", "Ida", "Jo",  "Kim", "Mia"};
        for (size_t i = 0; i < names.size(); ++i) {
            const Player player = Register(server);
            ASSERT_EQ(SetName(server, player, names[i]).status, 200);
            ASSERT_TRUE(PlantScore(server, player, 5000 - static_cast<int>(i) * 250));
            ids[names[i]] = player.id;
        }
        // A name that only the store can hold (the API refuses it) shows that
        // the page never treats names as markup.
        ASSERT_TRUE(kit.store->SetName(ids["Jo"], "<b>Jo</b>"));
    }

    std::vector<std::string> Browser(const std::vector<std::string>& extra) {
        // The profile lives in the test's own temporary directory, so no earlier browser state
        // interferes. The virtual time budget lets the page's timers and requests play out;
        // without it the dump could come before the table is filled.
        std::vector<std::string> argv = {"chromium",
                                         "--headless",
                                         "--disable-gpu",
                                         "--no-first-run",
                                         "--disable-background-networking",
                                         "--disable-component-update",
                                         "--disable-sync",
                                         "--user-data-dir=" + (profile.Path() / "profile").string(),
                                         "--virtual-time-budget=10000"};
        // Chromium refuses to start as root while its sandbox is on.
        if (geteuid() == 0) {
            argv.push_back("--no-sandbox");
        }
        argv.insert(argv.end(), extra.begin(), extra.end());
        return argv;
    }

    std::string DumpDom(const std::string& url) {
        const RunResult result =
            RunProgram(Browser({"--dump-dom", url}), 90s, (profile.Path() / "chromium.log").string());
        EXPECT_EQ(result.exitCode, 0) << "chromium did not finish";
        return result.output;
    }

    StoreKit kit;
    InProcessServer server;
    TempDir profile;
    std::map<std::string, std::string> ids;
};

// The rows of the dumped table as "class|rank|name|score".
std::vector<std::string> Rows(const std::string& dom) {
    std::vector<std::string> rows;
    // Group 1 is empty when the row has no class, so a plain row begins with "|". The name group
    // accepts "<", unlike the others, so a name rendered as markup would still be matched and then
    // fail the comparison.
    const std::regex row(
        R"re(<tr(?: class="([a-z]*)")?><td class="rank">([^<]*)</td><td class="name">(.*?)</td><td class="score">([^<]*)</td></tr>)re");
    for (auto it = std::sregex_iterator(dom.begin(), dom.end(), row); it != std::sregex_iterator(); ++it) {
        rows.push_back((*it)[1].str() + "|" + (*it)[2].str() + "|" + (*it)[3].str() + "|" + (*it)[4].str());
    }
    return rows;
}

TEST_F(LeaderboardPageTest, OwnRowBeyondTheTableIsAddedAndHighlighted) {
    const std::string dom = DumpDom(server.Url("/?player=" + ids["Mia"]));
    EXPECT_NE(dom.find("data-state=\"ready\""), std::string::npos) << dom;
    const std::vector<std::string> rows = Rows(dom);
    ASSERT_EQ(rows.size(), 12u) << dom;
    EXPECT_EQ(rows[0], "|1|Ann|5000");
    // The browser escapes angle brackets when it writes out text, so the escaped form proves that
    // the name became text and not a bold element.
    EXPECT_EQ(rows[9], "|10|&lt;b&gt;Jo&lt;/b&gt;|2750");
    EXPECT_EQ(rows[10], "gap||...|");
    EXPECT_EQ(rows[11], "me|12|Mia|2250");
}

TEST_F(LeaderboardPageTest, OwnRowInsideTheTableIsHighlightedInPlace) {
    const std::vector<std::string> rows = Rows(DumpDom(server.Url("/?player=" + ids["Cid"])));
    ASSERT_EQ(rows.size(), 10u);
    for (size_t i = 0; i < rows.size(); ++i) {
        // rfind with position 0 is a prefix test. It must hold for index 2 (Cid, third) and for no
        // other row.
        EXPECT_EQ(rows[i].rfind("me|", 0) == 0, i == 2) << rows[i];
    }
}

TEST_F(LeaderboardPageTest, WithoutOrWithAnUnknownPlayerNoRowIsHighlighted) {
    for (const std::string& query : {std::string(""), "?player=" + NewPlayerId()}) {
        const std::string dom = DumpDom(server.Url("/" + query));
        const std::vector<std::string> rows = Rows(dom);
        ASSERT_EQ(rows.size(), 10u) << query;
        EXPECT_EQ(dom.find("class=\"me\""), std::string::npos) << query;
    }
}

TEST_F(LeaderboardPageTest, PhoneSizedScreenshotIsKept) {
    const std::filesystem::path artifacts = VANTEL_ARTIFACT_DIR;
    std::filesystem::create_directories(artifacts);
    const std::filesystem::path shot = artifacts / "leaderboard.png";
    // A picture left by an earlier run would satisfy the checks below, so it is deleted first.
    std::filesystem::remove(shot);
    const RunResult result = RunProgram(Browser({"--screenshot=" + shot.string(), "--window-size=390,844",
                                                 "--hide-scrollbars", server.Url("/?player=" + ids["Mia"])}),
                                        90s, (profile.Path() / "chromium.log").string());
    ASSERT_EQ(result.exitCode, 0);
    ASSERT_TRUE(std::filesystem::exists(shot));

    // A PNG of the phone's size with real content (a blank page compresses
    // to a few hundred bytes).
    std::ifstream in(shot, std::ios::binary);
    // A PNG starts with an 8-byte signature, then the first chunk's length and type (4 bytes
    // each), so the width is at offset 16 and the height at 20.
    std::string header(24, '\0');
    in.read(header.data(), 24);
    ASSERT_EQ(header.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // PNG integers are big-endian. The bytes pass through unsigned char first, because a negative
    // char would spread its sign bits over the result. Bytes 00 00 01 86 give 256 + 134 = 390.
    auto be32 = [&](size_t at) {
        return (static_cast<uint32_t>(static_cast<unsigned char>(header[at])) << 24) |
               (static_cast<uint32_t>(static_cast<unsigned char>(header[at + 1])) << 16) |
               (static_cast<uint32_t>(static_cast<unsigned char>(header[at + 2])) << 8) |
               static_cast<uint32_t>(static_cast<unsigned char>(header[at + 3]));
    };
    EXPECT_EQ(be32(16), 390u);
    EXPECT_EQ(be32(20), 844u);
    EXPECT_GT(std::filesystem::file_size(shot), 5000u);
}

}  // namespace
