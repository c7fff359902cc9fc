// The counters, the bank and the turn timer.

#include "tests/views/TableViewsFixture.h"

using namespace TableViewsTesting;

class TableViewsNumbersTest : public TableViewsTest {
protected:
    VantelViews::Digital& MakeLabel(const std::string& name, bool withTick = true) {
        Engine::GameObject* object = nullptr;
        {
            Engine::Scene::BuildScope build(Scene());
            object = &Scene().CreateObject(name);
            object->AddComponent<Engine::TextMesh>();
            auto& digital = object->AddComponent<VantelViews::Digital>();
            if (withTick) digital.sound = VantelArt::TableSounds().tick;
        }
        return *object->GetComponent<VantelViews::Digital>();
    }

    // The distinct values a label shows while it counts, with the time each first appeared.
    std::vector<std::pair<std::string, double>> Watch(VantelViews::Digital& label, int frames) {
        std::vector<std::pair<std::string, double>> seen{{label.Text(), Now()}};
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            if (label.Text() != seen.back().first) seen.push_back({label.Text(), Now()});
        }
        return seen;
    }

    struct Bank {
        VantelViews::BankController* bank;
        VantelViews::Digital* label;
        std::vector<VantelViews::PlayerController*> seats;
    };
    Bank MakeBank(int seatCount) {
        VantelViews::CardOrvia& prototype = MakeTemplate();
        Bank out{};
        for (int id = 0; id < seatCount; ++id)
            out.seats.push_back(&MakeSeat(prototype, id, id == 0, {0, float(id), 0}));
        out.label = &MakeLabel("BankLabel");
        Engine::GameObject& object = Scene().CreateObject("Bank");
        out.bank = &object.AddComponent<VantelViews::BankController>();
        out.bank->meshBank = out.label;
        for (VantelViews::PlayerController* s : out.seats) out.bank->players.push_back(s);
        return out;
    }
    static std::string Credits(VantelViews::PlayerController& seat) { return seat.meshCredits->Text(); }
};

TEST_F(TableViewsNumbersTest, CountingTakesElevenStepsWithATickAtEach) {
    VantelAccount::MainSettings::SetMusic(true);
    VantelViews::Digital& label = MakeLabel("Counter");
    label.SetValue(0);
    const double start = Now();
    label.SetValueTo(0, 110, 11, 1.0f);
    EXPECT_EQ(label.Text(), "10");  // the first step is written at once
    auto seen = Watch(label, 30);
    std::vector<std::string> values;
    for (auto& s : seen) values.push_back(s.first);
    EXPECT_EQ(values, (std::vector<std::string>{"10", "20", "30", "40", "50", "60", "70", "80", "90", "100", "110"}));
    // Each step waits a whole number of frames of at least 1/11 s.
    for (std::size_t i = 1; i < seen.size(); ++i) {
        EXPECT_GE(seen[i].second - seen[i - 1].second, 1.0 / 11 - 1e-6) << i;
        EXPECT_LE(seen[i].second - seen[i - 1].second, 1.0 / 11 + FrameTime + 1e-6) << i;
    }
    EXPECT_GE(seen.back().second - start, 10.0 / 11 - 1e-6);
    EXPECT_EQ(label.TicksPlayed(), 11);
}

TEST_F(TableViewsNumbersTest, CountingCasesFromTheEdges) {
    VantelAccount::MainSettings::SetMusic(true);
    VantelViews::Digital& same = MakeLabel("Same");
    same.SetValue(5);
    same.SetValueTo(5, 5, 11, 1.0f);
    EXPECT_EQ(same.RoutineCount(), 0u);
    EXPECT_EQ(same.TicksPlayed(), 0);

    VantelViews::Digital& halves = MakeLabel("Halves");
    halves.SetValueTo(0, 7, 2, 1.0f);
    EXPECT_EQ(halves.Text(), "4");  // 3.5 rounds to the even neighbour
    auto seen = Watch(halves, 12);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].first, "7");
    EXPECT_NEAR(seen[1].second - seen[0].second, 0.5, FrameTime + 1e-6);

    VantelViews::Digital& instant = MakeLabel("Instant");
    instant.SetValueTo(3, 9, 1, 1.0f);
    EXPECT_EQ(instant.Text(), "9");
    EXPECT_EQ(instant.RoutineCount(), 0u);

    VantelViews::Digital& zeroTime = MakeLabel("ZeroTime");
    zeroTime.SetValueTo(0, 50, 5, 0.0f);
    EXPECT_EQ(zeroTime.Text(), "10");  // the final value, then the first step over it
    Frames(10);
    EXPECT_EQ(zeroTime.Text(), "50");

    VantelAccount::MainSettings::SetMusic(false);
    VantelViews::Digital& quiet = MakeLabel("Quiet");
    quiet.SetValueTo(0, 110, 11, 1.0f);
    Frames(30);
    EXPECT_EQ(quiet.Text(), "110");
    EXPECT_EQ(quiet.TicksPlayed(), 0);  // silent when music is off

    VantelAccount::MainSettings::SetMusic(true);
    VantelViews::Digital& mute = MakeLabel("NoSound", false);
    mute.SetValueTo(0, 20, 2, 0.2f);
    Frames(10);
    EXPECT_EQ(mute.TicksPlayed(), 0);
}

TEST_F(TableViewsNumbersTest, OneSeatPaysAndTheBankCountsThenReports) {
    Bank b = MakeBank(3);
    ResultLog log;
    log.Listen(*b.bank);
    b.bank->Do({Logic::Value("sync"), Logic::ListOf(std::vector<int32_t>{500, 500, 500}), Logic::Value(int32_t(0))});
    EXPECT_EQ(Credits(*b.seats[1]), "500");
    EXPECT_EQ(b.label->Text(), "0");

    const double start = Now();
    b.bank->Do({Logic::Value("set"), Logic::Value(int32_t(1)), Logic::Value(int32_t(450)), Logic::Value(int32_t(100))});
    auto seen = Watch(*b.seats[1]->meshCredits, 20);
    EXPECT_EQ(seen.front().first, "495");
    EXPECT_EQ(seen.back().first, "450");
    EXPECT_EQ(Credits(*b.seats[0]), "500");
    EXPECT_EQ(b.label->Text(), "100");
    ASSERT_EQ(log.Count("end_bank_change"), 1);
    EXPECT_NEAR(log.Last("end_bank_change")->time - start, 1.0, FrameTime + 1e-6);
    EXPECT_TRUE(log.Last("end_bank_change")->args.empty());
    EXPECT_EQ(b.bank->BankValue(), 100);
    EXPECT_EQ((*b.bank->Credits())[1], 450);

    // The seat's next pass counts on from what its label shows, and so does the deal's end.
    b.bank->Do({Logic::Value("set"), Logic::Value(int32_t(1)), Logic::Value(int32_t(400)), Logic::Value(int32_t(150))});
    seen = Watch(*b.seats[1]->meshCredits, 20);
    EXPECT_EQ(seen.front().first, "445");
    EXPECT_EQ(seen.back().first, "400");
    b.bank->Do({Logic::Value("set"), Logic::ListOf(std::vector<int32_t>{650, 400, 500}), Logic::Value(int32_t(0))});
    seen = Watch(*b.seats[1]->meshCredits, 20);
    ASSERT_EQ(seen.size(), 1u) << "a seat whose credits did not change keeps its label; it showed "
                               << seen.back().first;
    EXPECT_EQ(seen.front().first, "400");
}

TEST_F(TableViewsNumbersTest, ANewCountingEndsTheOneRunningSoTheLabelNeverFallsBack) {
    VantelViews::Digital& label = MakeLabel("Counter");
    label.SetValueTo(500, 450, 11, 1.0f);
    Frames(5);
    label.SetValueTo(450, 400, 11, 1.0f);
    auto seen = Watch(label, 40);
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_LT(std::stoi(seen[i].first), std::stoi(seen[i - 1].first)) << "step " << i;
    EXPECT_EQ(seen.back().first, "400");

    label.SetValueTo(400, 300, 11, 1.0f);
    Frames(3);
    label.SetValue(320);
    Frames(40);
    EXPECT_EQ(label.Text(), "320");
    EXPECT_EQ(label.RoutineCount(), 0u);
}

TEST_F(TableViewsNumbersTest, SyncWritesAtOnceAndTheNextBankChangeCountsFromTheValueShown) {
    Bank b = MakeBank(4);
    b.bank->Do({Logic::Value("sync"), Logic::Value(int32_t(500)), Logic::Value(int32_t(70))});
    for (VantelViews::PlayerController* s : b.seats) EXPECT_EQ(Credits(*s), "500");
    EXPECT_EQ(b.label->Text(), "70");
    // A resumed table's bank is where the next change counts from: a payout to 0 after a
    // resume must not leave the old bank on the label.
    EXPECT_EQ(b.bank->BankValue(), 70);
    // Every seat holds the value shown: the deal's ante counts down from it.
    EXPECT_EQ(b.bank->Credits(), (std::vector<int32_t>{500, 500, 500, 500}));
    b.bank->Do(
        {Logic::Value("set"), Logic::ListOf(std::vector<int32_t>{450, 450, 450, 450}), Logic::Value(int32_t(200))});
    EXPECT_EQ(b.label->Text(), "82");  // counting from the 70 shown
    for (VantelViews::PlayerController* s : b.seats) EXPECT_EQ(Credits(*s), "495");
    Frames(20);
    EXPECT_EQ(b.label->Text(), "200");
    for (VantelViews::PlayerController* s : b.seats) EXPECT_EQ(Credits(*s), "450");

    // A new game's start after a game that ended elsewhere: the ante counts from the 500 shown,
    // not from the last game's credits (a seat at 450 then would never have moved).
    b.bank->Do({Logic::Value("sync"), Logic::Value(int32_t(500)), Logic::Value(int32_t(0))});
    b.bank->Do(
        {Logic::Value("set"), Logic::ListOf(std::vector<int32_t>{450, 450, 450, 450}), Logic::Value(int32_t(200))});
    Frames(20);
    for (VantelViews::PlayerController* s : b.seats) EXPECT_EQ(Credits(*s), "450");

    // With stored credits the array form counts each active seat from its last value.
    b.seats[3]->gameObject().SetActive(false);
    b.seats[3]->meshCredits->SetValue(-1);
    b.bank->Do({Logic::Value("set"), Logic::ListOf(std::vector<int32_t>{650, 450, 450, 0}), Logic::Value(int32_t(0))});
    EXPECT_EQ(Credits(*b.seats[0]), "468");
    Frames(20);
    EXPECT_EQ(Credits(*b.seats[0]), "650");
    EXPECT_EQ(b.label->Text(), "0");
    EXPECT_EQ(Credits(*b.seats[3]), "-1");  // a seat switched off is left alone

    b.bank->Do({Logic::Value("reset")});
    EXPECT_EQ(Credits(*b.seats[0]), "0");
    EXPECT_EQ(b.label->Text(), "0");
    EXPECT_EQ(Credits(*b.seats[3]), "-1");
}

TEST_F(TableViewsNumbersTest, BankIgnoresWhatItDoesNotKnowAndFailsOnWhatItCannotDo) {
    Bank b = MakeBank(3);
    ResultLog log;
    log.Listen(*b.bank);
    b.bank->Do({Logic::Value("unknown"), Logic::Value(int32_t(1))});
    b.bank->Do({Logic::Value(int32_t(5))});
    b.bank->Do({});
    b.bank->Do({Logic::Value("sync"), Logic::Value("500"), Logic::Value(int32_t(0))});
    b.bank->Do({Logic::Value("set"), Logic::Value(2.0f), Logic::Value(int32_t(0))});
    Frames(20);
    EXPECT_EQ(log.entries.size(), 0u);
    EXPECT_EQ(b.label->Text(), "");

    // One seat's payment before any credits are known, or for a seat outside the array.
    EXPECT_THROW(b.bank->Do({Logic::Value("set"), Logic::Value(int32_t(1)), Logic::Value(int32_t(450)),
                             Logic::Value(int32_t(50))}),
                 std::logic_error);
    b.bank->Do({Logic::Value("sync"), Logic::ListOf(std::vector<int32_t>{500, 500, 500}), Logic::Value(int32_t(0))});
    EXPECT_THROW(b.bank->Do({Logic::Value("set"), Logic::Value(int32_t(5)), Logic::Value(int32_t(450)),
                             Logic::Value(int32_t(50))}),
                 std::out_of_range);
    // An array shorter than an active seat's id + 1 changes nothing.
    EXPECT_THROW(
        b.bank->Do({Logic::Value("sync"), Logic::ListOf(std::vector<int32_t>{1, 2}), Logic::Value(int32_t(9))}),
        std::out_of_range);
    EXPECT_EQ(Credits(*b.seats[0]), "500");
    EXPECT_EQ(b.label->Text(), "0");
}

TEST_F(TableViewsNumbersTest, TimerCountsDownAndReportsOnlyWhenItRunsOutShown) {
    Engine::GameObject& object = Scene().CreateObject("Timer");
    auto& mesh = object.AddComponent<Engine::TextMesh>();
    VantelViews::TimerController& timer = object.AddComponent<VantelViews::TimerController>();
    timer.meshTimer = &mesh;
    ResultLog log;
    log.Listen(timer);

    timer.Show({Logic::Value(1.0f)});
    EXPECT_TRUE(mesh.enabled);
    EXPECT_EQ(mesh.text, "0.94");  // one frame time already taken
    Frames(7);
    timer.Hide({});
    EXPECT_FALSE(mesh.enabled);
    Frames(20);
    EXPECT_EQ(log.Count("end_timer"), 0);

    timer.Show({Logic::Value(0.25f)});
    Frames(10);
    ASSERT_EQ(log.Count("end_timer"), 1);
    EXPECT_EQ(mesh.text, "0.06");  // the last value above zero stays
    // Shown again while counting: one countdown, one result.
    timer.Show({Logic::Value(0.5f)});
    Frames(2);
    timer.Show({Logic::Value(0.5f)});
    Frames(20);
    EXPECT_EQ(log.Count("end_timer"), 2);

    EXPECT_THROW(timer.Show({Logic::Value(int32_t(1))}), Logic::InvalidCastError);
    EXPECT_TRUE(mesh.enabled);
    EXPECT_EQ(VantelViews::TimerController::Format(12.345f), "12.35");
    EXPECT_EQ(VantelViews::TimerController::Format(0.5f), "0.50");
}
