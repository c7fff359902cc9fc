// Seeds and game records over real HTTP on both storages: games played out
// by the model are accepted and the server's total follows the model's
// account; every forged record is refused with its own message and leaves
// the account, the table and the seed as they were.

#include "ServerTestSupport.h"

#include "model/GameReplay.h"
#include "model/VantelManager.h"
#include "server/PlayerTokens.h"
#include "server/SeedTickets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <thread>

using namespace VantelServer;
using namespace VantelServerTest;
using nlohmann::json;

namespace {

// The parameter names the storage, so each test below runs once for each kind with the same
// expectations.
class GamesApiTest : public testing::TestWithParam<std::string> {
protected:
    GamesApiTest() : kit(MakeStore(GetParam())), server(*kit.store, InProcessServer::Unlimited(), nullptr, Options()) {}

    static ScoreServiceOptions Options() {
        ScoreServiceOptions options = InProcessServer::UnlimitedService();
        // One fixed key of the required length, so servers built from these options accept each
        // other's tickets.
        options.seedKey = std::string(SeedTickets::KeyBytes, 'k');
        return options;
    }

    std::string Auth(const Player& player) const { return "Authorization: Bearer " + player.token; }

    struct Seed {
        uint32_t seed = 0;
        std::string ticket;
    };
    std::vector<Seed> FetchSeeds(const Player& player) {
        const HttpResult reply = Http({"POST", server.Url("/api/players/" + player.id + "/seeds"), "", {Auth(player)}});
        EXPECT_EQ(reply.status, 200) << reply.body;
        std::vector<Seed> seeds;
        // Kept in a variable because the loop below refers into it; looping over a part of a
        // temporary would leave that reference dangling.
        const json answer = reply.Json();
        for (const json& entry : answer.at("seeds")) {
            seeds.push_back({entry.at("seed").get<uint32_t>(), entry.at("ticket").get<std::string>()});
        }
        return seeds;
    }

    // The number and the ticket travel twice, in the body and inside the record text. The server
    // compares the two, so they are filled from the same record here.
    HttpResult Send(const Player& player, const VantelConsole::GameRecord& record) {
        return SendBody(player, json{{"number", record.number},
                                     {"ticket", record.ticket},
                                     {"record", VantelConsole::WriteGameRecord(record)}}
                                    .dump());
    }
    // Takes the body as text, so that a test can also send one that no record would produce.
    HttpResult SendBody(const Player& player, const std::string& body) {
        return Http({"POST", server.Url("/api/players/" + player.id + "/games"), body, {Auth(player)}});
    }

    json Figures(const Player& player) {
        const HttpResult reply = Http({"GET", server.Url("/api/players/" + player.id), "", {Auth(player)}});
        EXPECT_EQ(reply.status, 200) << reply.body;
        return reply.Json();
    }

    // A game played out by the model on `seed` from the account `start`.
    static VantelConsole::GameRecord Played(const Seed& seed, VantelConsole::ReplayAccount start,
                                            uint32_t autopilot = 3, const char* variant = nullptr) {
        VantelConsole::AutoPlay play;
        // Without a given variant, even seeds play "seven" and odd ones "nine", so a batch of
        // seeds can cover both.
        play.variant = variant != nullptr ? variant : seed.seed % 2 == 0 ? "seven" : "nine";
        play.seed = seed.seed;
        play.ticket = seed.ticket;
        play.start = start;
        play.autopilotSeed = autopilot;
        return VantelConsole::AutoPlayGame(play);
    }

    // Must stay declared before the server, which is built on its store: members are created in
    // this order and destroyed in reverse.
    StoreKit kit;
    InProcessServer server;
};

TEST_P(GamesApiTest, PlayedGamesAreAcceptedAndTheTotalFollowsTheAccount) {
    const Player ann = Register(server);
    ASSERT_EQ(SetName(server, ann, "Ann").status, 200);
    EXPECT_EQ(Figures(ann), (json{{"credits", 0}, {"games", 0}, {"next", 1}, {"rank", 0}}));

    // Carried from game to game, because each record must start from the account the one before
    // left behind.
    VantelConsole::ReplayAccount account;  // a new account in the game
    int games = 0;
    for (int batch = 0; batch < 2; ++batch) {
        const std::vector<Seed> seeds = FetchSeeds(ann);
        ASSERT_EQ(seeds.size(), 5U);
        for (const Seed& seed : seeds) {
            VantelConsole::GameRecord record = Played(seed, account, static_cast<uint32_t>(games));
            // The counter runs on through both batches, so the two special games happen once each,
            // as the fourth and fifth of the first batch.
            if (games == 3) {  // one game left through the menu, one restarted from the table
                VantelConsole::AutoPlay left;
                left.variant = "seven";
                left.seed = seed.seed;
                left.ticket = seed.ticket;
                left.start = account;
                // The autopilot stops after two moves, which makes this a game that was left
                // before its end.
                left.leaveAfter = 2;
                record = VantelConsole::AutoPlayGame(left);
            } else if (games == 4) {
                record.restarted = true;
                VantelConsole::AutoPlay restarted;
                restarted.variant = "nine";
                restarted.seed = seed.seed;
                restarted.ticket = seed.ticket;
                restarted.start = account;
                restarted.restarted = true;
                record = VantelConsole::AutoPlayGame(restarted);
            }
            // The model's own replay supplies the expected figures. If it refused the record, the
            // fault would lie in the test's game and not in the server.
            const VantelConsole::ReplayResult model = VantelConsole::ReplayGame(record, account);
            ASSERT_TRUE(model.accepted) << model.error;
            account = model.account;
            ++games;
            const HttpResult reply = Send(ann, record);
            ASSERT_EQ(reply.status, 200) << reply.body;
            const json body = reply.Json();
            EXPECT_EQ(body.at("credits"), account.credits);
            EXPECT_EQ(body.at("number"), games);
            EXPECT_EQ(body.at("games"), games);
            EXPECT_EQ(body.at("rank"), 1);
        }
    }
    // Two batches of five seeds give ten games, and the next number is one higher.
    EXPECT_EQ(Figures(ann), (json{{"credits", account.credits}, {"games", 10}, {"next", 11}, {"rank", 1}}));
    const json top = GetTop(server, "?player=" + ann.id).Json();
    EXPECT_EQ(top.at("player"), (json{{"rank", 1}, {"username", "Ann"}, {"score", account.credits}}));
}

TEST_P(GamesApiTest, ForgedRecordsAreRefusedWithTheirOwnMessageAndChangeNothing) {
    const Player ann = Register(server);
    const Player bob = Register(server);
    ASSERT_EQ(SetName(server, ann, "Ann").status, 200);
    std::vector<Seed> seeds = FetchSeeds(ann);
    const std::vector<Seed> bobSeeds = FetchSeeds(bob);
    // One accepted game first, so the account is not at its start.
    const VantelConsole::GameRecord first = Played(seeds[0], {});
    ASSERT_EQ(Send(ann, first).status, 200);
    // The account the server should now hold; the honest record and the checks after each refusal
    // build on it.
    const VantelConsole::ReplayAccount after = VantelConsole::ReplayGame(first, {}).account;

    // The honest game, on a seed whose first hand holds a card that cannot
    // fit at the human's first turn, when at most three cards lie on the
    // table (an ace or a two of "seven"), and a card a robot holds.
    VantelConsole::GameRecord honest;
    // Remembers which seed the honest game uses, so that a different one can be chosen as the
    // spare.
    std::size_t pick = 0;
    int notHeld = -1;
    int unfit = -1;
    // About one batch of seeds in a few hundred holds no such hand: ask for
    // another batch then (three batches stay within the unused seeds a
    // player may hold, so none of these is retired).
    for (std::size_t i = 1; unfit < 0 && i < 15; ++i) {
        if (i == seeds.size()) {
            const std::vector<Seed> more = FetchSeeds(ann);
            seeds.insert(seeds.end(), more.begin(), more.end());
        }
        honest = Played(seeds[i], after, 3, "seven");
        pick = i;
        // Deals the same seed a second time only to look at the first hand: the record holds the
        // moves but not the cards.
        auto deal = VantelConsole::VantelManager::CreateVariant(honest.variant);
        deal->SetGameSeed(honest.seed);
        deal->Initialization();
        const VantelConsole::CardList hand = deal->Players().Item(0).Collection();
        notHeld = -1;
        // Finds the lowest card Id that is not in the hand; the loop stops as soon as one is
        // found.
        for (int id = 0; id < deal->CountInDeck() && notHeld < 0; ++id) {
            if (std::none_of(hand.begin(), hand.end(),
                             [&](const VantelConsole::CardPtr& card) { return card->Id() == id; }))
                notHeld = id;
        }
        for (const VantelConsole::CardPtr& card : hand) {
            // The card the honest game opens with is left out, since playing it would be no
            // forgery.
            if ((card->Meaning() == 12 || card->Meaning() == 0) && card->Id() != honest.moves[0].card)
                unfit = card->Id();
        }
    }
    ASSERT_GE(unfit, 0) << "none of the seeds gave a first hand with an ace or a two";
    ASSERT_GE(honest.moves.size(), 3U);
    // The case that drops the last move relies on this: without its final card the game is not
    // over.
    ASSERT_EQ(honest.moves.back().kind, VantelConsole::GameMove::Kind::Card);
    // Any unused seed of Ann's other than the honest one: the second, or the third if the honest
    // game took the second.
    const Seed& spare = seeds[pick == 1 ? 2 : 1];
    // Changes a copy, so each case differs from the honest record in its own point and the honest
    // one can still be sent at the end.
    const auto with = [&](auto change) {
        VantelConsole::GameRecord record = honest;
        change(record);
        return record;
    };

    struct Case {
        const char* what;
        std::string body;
        long status;
        // Looked for as a part of the server's message, so a case may leave out the details that
        // follow.
        std::string error;
    };
    const auto body = [](const VantelConsole::GameRecord& record) {
        return json{{"number", record.number}, {"ticket", record.ticket}, {"record", WriteGameRecord(record)}}.dump();
    };
    std::string flipped = spare.ticket;
    // Picks a character that is sure to differ while the length stays the same, so the ticket
    // keeps its form and only its signature fails.
    flipped.back() = flipped.back() == '0' ? '1' : '0';
    const std::string text = WriteGameRecord(honest);
    // The honest record is game 2, so one more gives 3 and one less gives 1. The helper copies
    // number and ticket out of the record, so cases where body and record disagree build their
    // JSON by hand. The ticket with the changed signature belongs to another seed as well, yet the
    // signature is what gets reported, so it is checked first.
    const std::vector<Case> cases = {
        {"a card not in the hand", body(with([&](auto& r) { r.moves[0] = VantelConsole::GameMove::Play(notHeld); })),
         422, "move 1: card Id " + std::to_string(notHeld) + " is not in the hand"},
        {"a card that does not fit", body(with([&](auto& r) { r.moves[0] = VantelConsole::GameMove::Play(unfit); })),
         422, "move 1: card "},
        {"a pass while holding a playable card",
         body(with([](auto& r) { r.moves[0] = VantelConsole::GameMove::PassTurn(); })), 422,
         "move 1: a pass while holding a playable card"},
        {"a wrong final credit", body(with([](auto& r) { r.credits += 1000; })), 422,
         "credits: the record says the game handed back"},
        {"a record that does not end the game", body(with([](auto& r) { r.moves.pop_back(); })), 422,
         "the record ends before the game does"},
        {"a reused seed", body(with([&](auto& r) { r.ticket = seeds[0].ticket, r.seed = seeds[0].seed; })), 409,
         "the seed was already used"},
        {"a seed of another player",
         body(with([&](auto& r) { r.ticket = bobSeeds[0].ticket, r.seed = bobSeeds[0].seed; })), 403,
         "the seed was issued to another player"},
        {"a seed with a bad signature", body(with([&](auto& r) { r.ticket = flipped; })), 403,
         "the signature is wrong"},
        {"a seed not the ticket's", body(with([&](auto& r) { r.seed ^= 1; })), 403, "is not the ticket's"},
        {"a skipped game number", body(with([](auto& r) { r.number += 1; })), 409,
         "game 3 is out of sequence; the next game is 2"},
        {"a game number already counted", body(with([](auto& r) { r.number -= 1; })), 409, "game 1 is out of sequence"},
        {"a cut-off record",
         json{{"number", honest.number}, {"ticket", honest.ticket}, {"record", text.substr(0, text.size() - 5)}}.dump(),
         400, "record: the record is cut off"},
        {"numbers that disagree",
         json{{"number", honest.number + 1}, {"ticket", honest.ticket}, {"record", text}}.dump(), 400,
         "number: the body says 3, the record 2"},
        {"a game without a server seed", body(with([](auto& r) { r.ticket.clear(); })), 422,
         "played without a seed from this server"},
        {"tickets that disagree", json{{"number", honest.number}, {"ticket", spare.ticket}, {"record", text}}.dump(),
         400, "ticket: the body's ticket is not the record's"},
        {"a ticket that is not one", body(with([](auto& r) { r.ticket = "abc"; })), 400, "not a ticket of this server"},
        {"no record", json{{"number", 2}, {"ticket", honest.ticket}}.dump(), 400, "record must be"},
        {"a number that is no number", json{{"number", "2"}, {"ticket", honest.ticket}, {"record", text}}.dump(), 400,
         "number must be"},
    };
    // Taken before the first forgery, as the table that must still be there after each of them.
    const auto top = GetTop(server, "?player=" + ann.id).body;
    for (const Case& c : cases) {
        const HttpResult reply = SendBody(ann, c.body);
        EXPECT_EQ(reply.status, c.status) << c.what << ": " << reply.body;
        // A reply without an error field gives an empty string here, in which the expected text is
        // not found, so the case fails with its name.
        const std::string error = reply.Json().value("error", "");
        EXPECT_NE(error.find(c.error), std::string::npos)
            << c.what << "\nerror: " << error << "\nexpected: " << c.error;
        // Checked after each case and not once at the end, so that the case that changed something
        // is named.
        EXPECT_EQ(Figures(ann), (json{{"credits", after.credits}, {"games", 1}, {"next", 2}, {"rank", 1}})) << c.what;
        EXPECT_EQ(GetTop(server, "?player=" + ann.id).body, top) << c.what;
    }
    // The honest record still goes through on the seed none of them used up.
    const HttpResult accepted = Send(ann, honest);
    ASSERT_EQ(accepted.status, 200) << accepted.body;
    EXPECT_EQ(accepted.Json().at("credits"), VantelConsole::ReplayGame(honest, after).account.credits);
    // Another player's token cannot send for Ann.
    EXPECT_EQ(Http({"POST", server.Url("/api/players/" + ann.id + "/games"), body(honest), {Auth(bob)}}).status, 401);
}

TEST_P(GamesApiTest, OnlyTheNewestUnusedSeedsStayUsable) {
    const Player ann = Register(server);
    std::vector<Seed> all;
    for (int i = 0; i < 5; ++i) {  // 25 issued, the cap is 20
        for (const Seed& seed : FetchSeeds(ann)) all.push_back(seed);
    }
    // 25 issued against a cap of 20 retires the first five, so index 0 is refused and index 5 is
    // the oldest one still usable.
    const VantelConsole::GameRecord oldest = Played(all[0], {});
    const HttpResult retired = Send(ann, oldest);
    EXPECT_EQ(retired.status, 403) << retired.body;
    EXPECT_NE(retired.body.find("not (or no longer) issued"), std::string::npos) << retired.body;
    // The refused game was not counted, so this one, also played from a new account, still has the
    // right number.
    EXPECT_EQ(Send(ann, Played(all[5], {})).status, 200);
}

TEST_P(GamesApiTest, OneOfTwoGamesSentAtOnceWithTheSameNumberIsCounted) {
    const Player ann = Register(server);
    const std::vector<Seed> seeds = FetchSeeds(ann);
    // Sized before the threads start: each writes its own element, and the vector must not grow
    // meanwhile.
    std::vector<long> statuses(4);
    std::vector<std::thread> senders;
    for (std::size_t i = 0; i < statuses.size(); ++i) {
        // The index is captured by value, as the loop changes it while the threads run. Each game
        // has its own seed, so the number they share is the only thing that can clash.
        senders.emplace_back([&, i] { statuses[i] = Send(ann, Played(seeds[i], {})).status; });
    }
    // The results may be read only after all threads have ended.
    for (std::thread& sender : senders) sender.join();
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 200), 1);
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 409), 3);
    EXPECT_EQ(Figures(ann).at("games"), 1);
}

TEST_P(GamesApiTest, MasterGamesAreReplayedOnlyAFewAMinutePerPlayer) {
    ScoreServiceOptions options = Options();
    options.masterReplaysPerMinute = 1;
    options.masterReplayBurst = 1;
    // A second server on the same store with its own limits: a budget of one Master replay,
    // refilled once a minute.
    InProcessServer limited(*kit.store, InProcessServer::Unlimited(), nullptr, options);
    const Player ann = Register(limited);
    const Player bob = Register(limited);
    const auto seedOf = [&](const Player& player) {
        const HttpResult reply =
            Http({"POST", limited.Url("/api/players/" + player.id + "/seeds"), "", {Auth(player)}});
        // One seed of the batch is enough, because the refused records do not use it up.
        const json first = reply.Json().at("seeds").at(0);
        return Seed{first.at("seed").get<uint32_t>(), first.at("ticket").get<std::string>()};
    };
    // A record refused at its first move (a pass while holding cards), so
    // the test does not wait for a whole game of planners.
    const auto send = [&](const Player& player, const Seed& seed, VantelConsole::RobotLevel level) {
        // The record's number and account keep their defaults. The number has to agree with the 1
        // in the body, otherwise the answer would be 400 before any replay.
        VantelConsole::GameRecord record;
        record.variant = "seven";
        record.seed = seed.seed;
        record.level = level;
        record.ticket = seed.ticket;
        record.moves = {VantelConsole::GameMove::PassTurn()};
        return Http({"POST",
                     limited.Url("/api/players/" + player.id + "/games"),
                     json{{"number", 1}, {"ticket", seed.ticket}, {"record", WriteGameRecord(record)}}.dump(),
                     {Auth(player)}});
    };
    const Seed annSeed = seedOf(ann);
    // The record is refused, but its replay was begun and has spent Ann's whole budget.
    const HttpResult first = send(ann, annSeed, VantelConsole::RobotLevel::Master);
    EXPECT_EQ(first.status, 422) << first.body;
    // The very same request now gets 429 instead of 422, so the budget is checked before the moves
    // are replayed.
    const HttpResult again = send(ann, annSeed, VantelConsole::RobotLevel::Master);
    EXPECT_EQ(again.status, 429) << again.body;
    EXPECT_FALSE(again.Header("retry-after").empty());
    // Sent while Ann's budget is still spent; 422 shows that the record was replayed and her seed
    // is still accepted.
    EXPECT_EQ(send(ann, annSeed, VantelConsole::RobotLevel::Sharp).status, 422) << "other levels are not limited";
    EXPECT_EQ(send(bob, seedOf(bob), VantelConsole::RobotLevel::Master).status, 422) << "each player has a budget";
}

// The storage name also becomes the end of each test's name, so it may hold only characters that
// are allowed there.
INSTANTIATE_TEST_SUITE_P(Storages, GamesApiTest, testing::Values("sqlite", "redis"),
                         [](const testing::TestParamInfo<std::string>& kind) { return kind.param; });

TEST(SeedTicketsTest, KeysComeFromAFileAndNeverFromTheCode) {
    TempDir dir;
    const auto write = [&](const std::string& name, const std::string& content) {
        const std::string path = (dir.Path() / name).string();
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // its path is handed on.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    };
    const std::string hexKey = SeedTickets::KeyFromFile(write("hex", std::string(64, 'a') + "\n"));
    // 64 hex digits are read as 32 bytes, and the line end after them is ignored.
    EXPECT_EQ(hexKey, std::string(32, '\xaa'));
    const std::string hashed = SeedTickets::KeyFromFile(write("long", std::string(40, 'z')));
    // 40 characters that are not hex also end as 32 bytes; the check below shows that different
    // contents give different keys.
    EXPECT_EQ(hashed.size(), 32U);
    EXPECT_NE(hashed, SeedTickets::KeyFromFile(write("other", std::string(40, 'y'))));
    // Eight characters are refused instead of being stretched into a key, and a missing file
    // throws as well.
    EXPECT_THROW(SeedTickets::KeyFromFile(write("short", "tooshort")), std::runtime_error);
    EXPECT_THROW(SeedTickets::KeyFromFile((dir.Path() / "missing").string()), std::runtime_error);
    EXPECT_NE(SeedTickets::RandomKey(), SeedTickets::RandomKey());

    // A ticket of one key is refused by another.
    const SeedTickets one(hexKey);
    const SeedTickets other(hashed);
    const IssuedSeed seed = SeedTickets::NewSeed();
    const std::string ticket = one.Ticket("0123456789abcdef", seed);
    // Filled in by Verify; its serial and seed must be those the ticket was made from.
    IssuedSeed read;
    EXPECT_EQ(one.Verify(ticket, "0123456789abcdef", read), SeedTickets::Check::Valid);
    EXPECT_EQ(read.serial, seed.serial);
    EXPECT_EQ(read.seed, seed.seed);
    EXPECT_EQ(other.Verify(ticket, "0123456789abcdef", read), SeedTickets::Check::BadSignature);
    // The key is right but the player is not: a ticket is bound to the player it was made for.
    EXPECT_EQ(one.Verify(ticket, "fedcba9876543210", read), SeedTickets::Check::OtherPlayer);
}

}  // namespace
