// The progress charts: drawn from the stored history on the records screen at
// every screen shape, and on the credits table from a game kept deal by deal
// through a close and a resume.

#include <functional>
#include <string>
#include <vector>

#include "E2eSupport.h"
#include "account/PlayerAccount.h"
#include "account/ProgressHistory.h"
#include "account/StoreKeys.h"
#include "app/game/GameScene.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"
#include "logic/VantelController.h"
#include "views/CardOrvia.h"
#include "views/PlayerController.h"
#include "views/ProgressChart.h"

namespace GameTesting {
namespace {

namespace N = VantelGame::Names;

class Charts : public E2eTest {
protected:
    VantelViews::ProgressChart& ChartOf(const std::string& screen, const std::string& name) {
        Engine::GameObject* object = Require(screen).FindChild(name);
        if (object == nullptr)
            for (const auto& child : Require(screen).children())
                if ((object = child->FindChild(name)) != nullptr) break;
        if (object == nullptr || object->GetComponent<VantelViews::ProgressChart>() == nullptr)
            throw std::runtime_error(screen + " has no chart " + name);
        return *object->GetComponent<VantelViews::ProgressChart>();
    }
    static std::string Text(VantelViews::ProgressChart& chart, const std::string& child) {
        return chart.gameObject().FindChild(child)->GetComponent<Engine::TextMesh>()->text;
    }
    // From the lobby through the records screen to its progress charts; false
    // when one of the screens did not come.
    bool OpenTheProgressCharts() {
        if (!WaitForScreen("Lobby", N::Lobby)) return false;
        Press(N::Lobby, "records");
        if (!WaitForScreen("Records", N::Records)) return false;
        Press(N::Records, "progress");
        return StepUntil([&] { return PanelShown(N::RecordsProgress); }, 60);
    }
    // The colour the chart drew at a data point (the middle of its line there).
    static Engine::Pixel At(const VantelViews::ProgressChart& chart, float step, float value) {
        const Engine::Vector2 p = chart.PixelOf(step, value);
        return chart.Picture().GetPixel(int(p.x), int(p.y));
    }
    // Every corner of the chart's picture is on screen.
    void ExpectOnScreen(const VantelViews::ProgressChart& chart, const std::string& what) {
        const Engine::Vector3 middle = chart.gameObject().transform().position();
        for (float sx : {-0.5f, 0.5f})
            for (float sy : {-0.5f, 0.5f}) {
                const Engine::Vector2 at = Engine::Camera::Main()->WorldToScreenPoint(
                    {middle.x + sx * chart.size.x, middle.y + sy * chart.size.y, 0});
                EXPECT_TRUE(at.x >= 0 && at.y >= 0 && at.x <= float(Engine::Screen::Width()) &&
                            at.y <= float(Engine::Screen::Height()))
                    << what << ": a corner of the chart is off screen at " << at.x << "," << at.y;
            }
    }
};

TEST_F(Charts, TheRecordsChartsShowTheStoredHistoryAtEveryScreenShape) {
    // Five games: three of seven (the player won 2 of their 7 deals), two of nine (1 of 3).
    VantelAccount::ProgressHistory history;
    const int accounts[] = {500, 1250, 300, 800, 650};
    const int winners[][3] = {{0, 1, -1}, {0, 2, -1}, {3, 1, 2}, {0, 3, -1}, {1, -1, -1}};
    const int codes[] = {7, 9, 7, 7, 9};
    for (int g = 0; g < 5; ++g) {
        VantelAccount::GameProgress game;
        game.code = codes[g];
        game.account = accounts[g];
        for (int d = 0; d < 3 && winners[g][d] >= 0; ++d) game.AddDeal({d + 1, winners[g][d], {500, 500, 500, 500}});
        history.Add(game);
    }
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1440, 1080}, std::pair{2400, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        RestartAtSize(w, h);
        app->store().SetString(StoreKeys::ProgressHistory, history.ToData());
        app->store().SetString(StoreKeys::MyName, "Ann");
        app->store().Save();
        Launch();
        ASSERT_TRUE(OpenTheProgressCharts());
        VantelViews::ProgressChart& credits = ChartOf(N::RecordsProgress, "AccountChart");
        VantelViews::ProgressChart& shares = ChartOf(N::RecordsProgress, "ShareChart");

        // The account line goes through every game's credits, in gold; away from it nothing is drawn.
        const Engine::Pixel gold = Engine::Pixel::From(credits.ColourOf(0));
        for (int g = 0; g < 5; ++g) EXPECT_EQ(At(credits, float(g + 1), float(accounts[g])), gold) << "game " << g + 1;
        EXPECT_EQ(At(credits, 1.0f, 1000.0f).a, 0) << "nothing drawn where no game lies";
        EXPECT_EQ(Text(credits, "Value0"), "1250");
        EXPECT_EQ(Text(credits, "Value1"), "750");
        EXPECT_EQ(Text(credits, "Value2"), "250");
        EXPECT_EQ(Text(credits, "Step0"), "1");
        EXPECT_EQ(Text(credits, "Step1"), "5");
        EXPECT_FALSE(credits.emptyNote->enabled);
        // Deals won: 29% of seven, 33% of nine, as long bars as that.
        EXPECT_EQ(Text(shares, "Bar0"), "Seven  29%");
        EXPECT_EQ(Text(shares, "Bar1"), "Nine  33%");
        const Engine::Image& bars = shares.Picture();
        // The share of the picture's width that a bar's colour takes on its fullest line.
        auto filled = [&](std::size_t bar) {
            const Engine::Pixel colour = Engine::Pixel::From(shares.ColourOf(bar));
            int most = 0;
            for (int y = 0; y < bars.height(); ++y) {
                int count = 0;
                for (int x = 0; x < bars.width(); ++x) count += bars.GetPixel(x, y) == colour ? 1 : 0;
                most = std::max(most, count);
            }
            return float(most) / float(bars.width());
        };
        EXPECT_NEAR(filled(0), 2.0f / 7, 0.05f);
        EXPECT_NEAR(filled(1), 1.0f / 3, 0.05f);
        ExpectOnScreen(credits, "credits");
        ExpectOnScreen(shares, "shares");
        Shot("records_progress_" + std::to_string(w) + "x" + std::to_string(h));

        // Back to the statistics: the charts go.
        Press(N::Records, "local");
        ASSERT_TRUE(StepUntil([&] { return !PanelShown(N::RecordsProgress); }, 60));
    }
}

TEST_F(Charts, WithoutFinishedGamesTheRecordsChartsSaySo) {
    Start();
    app->store().SetString(StoreKeys::MyName, "Ann");
    app->store().Save();
    ASSERT_TRUE(OpenTheProgressCharts());
    VantelViews::ProgressChart& credits = ChartOf(N::RecordsProgress, "AccountChart");
    EXPECT_TRUE(credits.emptyNote->enabled);
    EXPECT_EQ(Text(credits, "Value0"), "");
    EXPECT_EQ(Text(ChartOf(N::RecordsProgress, "ShareChart"), "Bar0"), "Seven  -");
}

// Plays the player's seat by pointer (the first bright card), closing every deal's message,
// until `done`; counts the deals whose message was shown.
class ChartsPlay : public Charts {
protected:
    bool Play(const std::function<bool()>& done, int& deals, int maxFrames) {
        return StepUntil(
            [&] {
                if (done()) return true;
                if (State() == "TournamentOver" && PanelShown(N::MessageBox)) {
                    ++deals;
                    Tap(N::MessageClose);
                    Frames(20);
                    return false;
                }
                if (State() != "PlayerRun") return false;
                VantelViews::PlayerController& me = Seat(0);
                if (!me.IsActivePlayer || me.IsBusy) return false;
                std::vector<VantelViews::CardOrvia*> cards = PlayableCards();
                if (!cards.empty()) TapAt(ScreenOf(cards.front()->transform().position()));
                return false;
            },
            maxFrames);
    }
};

TEST_F(ChartsPlay, AGameIsKeptDealByDealThroughACloseAndItsChartHasEveryDeal) {
    Start(CardMode::Click, false, 21);
    ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby));
    Press(N::Lobby, "new_game");
    ASSERT_TRUE(WaitForScreen("SelectGame", N::SelectGame));
    Press(N::SelectGame, "nine");
    int deals = 0;
    // Into the second deal: the first is kept.
    ASSERT_TRUE(Play(
        [&] {
            const std::string stored = app->store().GetString(StoreKeys::SyncGame);
            return deals >= 1 && MidDeal(stored) && ReadSavedRound(stored)->Field().CountRun() >= 4;
        },
        deals, 200000))
        << "state " << State();
    const auto kept = VantelAccount::GameProgress::FromData(app->store().GetString(StoreKeys::ProgressGame));
    ASSERT_EQ(kept.deals.size(), 1u);
    EXPECT_EQ(kept.code, 9);
    EXPECT_EQ(kept.deals[0].round, 1);

    // Closed and started again, the game goes on to its end.
    Close();
    Restart();
    Launch();
    ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby));
    Press(N::Lobby, "new_game");
    ASSERT_TRUE(StepUntilState("Sync", 200));
    ASSERT_TRUE(Play([&] { return State() == "GameOver" && PanelShown(N::Credits); }, deals, 300000))
        << "state " << State();

    const auto history = VantelAccount::ProgressHistory::FromData(app->store().GetString(StoreKeys::ProgressHistory));
    ASSERT_EQ(history.Games().size(), 1u);
    const VantelAccount::GameProgress& game = history.Games().back();
    ASSERT_EQ(int(game.deals.size()), deals) << "every deal, before the close and after it";
    for (std::size_t i = 0; i < game.deals.size(); ++i) EXPECT_EQ(game.deals[i].round, int(i) + 1);
    EXPECT_EQ(game.account, Controller().Account()->CreditTotal());
    EXPECT_EQ(app->store().GetString(StoreKeys::ProgressGame, "x"), "") << "no game in progress any more";

    // The chart: each seat's line ends at the credits the table shows for it.
    VantelViews::ProgressChart& chart = ChartOf(N::Credits, "Chart");
    const VantelAccount::DealProgress& last = game.deals.back();
    for (std::size_t seat = 0; seat < 4; ++seat) {
        const Engine::Pixel colour = Engine::Pixel::From(chart.ColourOf(seat));
        const Engine::Vector2 end = chart.PixelOf(float(deals), float(last.credits[seat]));
        // Lines of other seats may cross here: the seat's colour is somewhere around the end dot.
        bool found = false;
        for (int dy = -3; dy <= 3 && !found; ++dy)
            for (int dx = -3; dx <= 3 && !found; ++dx)
                found = chart.Picture().GetPixel(int(end.x) + dx, int(end.y) + dy) == colour;
        EXPECT_TRUE(found) << "seat " << seat << " ends at " << last.credits[seat];
        EXPECT_EQ(At(chart, 0, 500).a, 255) << "every line starts at the credits a seat sits down with";
    }
    EXPECT_EQ(Text(chart, "Step1"), std::to_string(deals));
    Shot("credits_table_chart");
}

}  // namespace
}  // namespace GameTesting

namespace {

TEST(ChartRange, HoldsEveryValueWithEvenEndsAndMiddle) {
    const struct {
        float low, high, wantLow, wantHigh;
    } cases[] = {
        {300, 1250, 250, 1250}, {-100, 1200, -500, 1500}, {500, 500, 499, 501},
        {450, 550, 450, 550},   {-2000, -50, -2000, 0},   {0, 100000, 0, 100000},
    };
    for (const auto& c : cases) {
        float low = 0, high = 0;
        VantelViews::ProgressChart::RoundRange(c.low, c.high, low, high);
        EXPECT_EQ(low, c.wantLow) << c.low << ".." << c.high;
        EXPECT_EQ(high, c.wantHigh) << c.low << ".." << c.high;
        EXPECT_LE(low, c.low);
        EXPECT_GE(high, c.high);
    }
}

}  // namespace
