/*
 * Plays a recorded game again from its seed and works out what it does to the player's account, or
 * says why the record is refused. The same engine also produces records: the human seat then
 * follows a random autopilot, whose moves are collected, instead of reading them. Control runs
 * from the game to its deals to single turns. A false return means the refusal is already stored
 * in the shared result, while true may also mean that the human left, so callers test both. An
 * autopilot has to be set before the run starts.
 */
#include "model/GameReplay.h"

#include "model/PlayableScan.h"
#include "model/Robot.h"
#include "model/Utils.h"
#include "model/VantelManager.h"

#include <exception>
#include <limits>
#include <memory>
#include <stdexcept>

namespace VantelConsole {

namespace {

// Callers add in long long, where two ints cannot overflow, and clamp here: 2147483647 plus 5
// stays 2147483647.
int Saturate(long long value) {
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

// Compared with both seat indexes and player Ids, so the two must agree for this seat.
constexpr int HumanSeat = 0;
// A game ends when a seat's credits drop below zero; every deal costs the
// seats that do not win it their antes, so real games end after a few dozen
// deals. This bound only stops a replay that could never end.
constexpr int MaxDeals = 100000;

// Good for one run: the position in the moves, the manager and the result live in members that are
// not reset.
class Replay {
public:
    // Both arguments are kept by reference and must outlive the object.
    Replay(const GameRecord& gameRecord, const ReplayAccount& startAccount) : record(gameRecord), start(startAccount) {}

    // The human's seat is played by a robot drawing from `random`, leaving
    // after `leaveAfter` moves when that is not negative; its moves are
    // appended to `played`.
    void Autopilot(RandomGenerator& random, int leaveAfter, std::vector<GameMove>& played) {
        // A non-null pointer here is what switches the human seat away from the record. The
        // generator and the list are borrowed and must last until Run returns.
        autopilot = &random;
        autopilotLeave = leaveAfter;
        autopilotMoves = &played;
    }

    ReplayResult Run() {
        // Ties the record to the account's state: with 4 games played only number 5 fits. Once it
        // is settled the account stands at 5 games, so the same record no longer fits.
        if (record.number != start.games + 1) {
            return Refuse(-1, "game number " + std::to_string(record.number) +
                                  " is out of sequence: the next game is " + std::to_string(start.games + 1));
        }
        // The top-up looks at the balance before the stake is taken, so the order of these two
        // lines matters.
        int credits = record.restarted ? start.credits : GameAccountRules::TopUp(start.credits);
        credits = GameAccountRules::TakeStake(credits);

        manager = VantelManager::CreateVariant(record.variant);
        // The game runs on its own fixed starting credits; the account's balance in `credits` is
        // not touched again until Settle.
        manager->SetCredits(GameAccountRules::StartCredits);
        manager->SetIndexPlayer(HumanSeat);
        manager->SetBet(GameAccountRules::Bet);
        manager->SetLevel(record.level);
        manager->SetGameSeed(record.seed);

        if (!PlayGame()) return result;
        // Leaving hands nothing back, so the stake already taken is lost.
        if (result.left) {
            result.gameCredits = 0;
        } else {
            result.gameCredits = manager->MainPlayer().Credits();
            result.humanWon = HumanWon();
        }
        // With a finished game of 30 moves, a 31st entry is still unread here and is refused.
        // Autopilot runs skip this check and the next, since their record has neither moves nor
        // credits yet.
        if (autopilot == nullptr && next < record.moves.size()) {
            return Refuse(static_cast<int>(next), "a move after the end of the game");
        }
        // The written credits are only compared; the account below is settled with the replayed
        // value.
        if (autopilot == nullptr && record.credits != result.gameCredits) {
            return Refuse(-1, "credits: the record says the game handed back " + std::to_string(record.credits) +
                                  ", the replay gives " + std::to_string(result.gameCredits));
        }
        result.accepted = true;
        result.account.credits = GameAccountRules::Settle(credits, result.gameCredits);
        result.account.games = start.games + 1;
        return result;
    }

private:
    // `moveIndex` counts from 0 and the text from 1, so index 2 reads "move 3: ". An index of -1
    // marks a fault of the record as a whole and adds no prefix.
    ReplayResult Refuse(int moveIndex, std::string why) {
        result.accepted = false;
        result.moveIndex = moveIndex;
        result.error = moveIndex >= 0 ? "move " + std::to_string(moveIndex + 1) + ": " + why : std::move(why);
        return result;
    }

    bool Fail(int moveIndex, std::string why) {
        Refuse(moveIndex, std::move(why));
        return false;
    }

    // Only looks ahead; a caller that acts on it must advance `next` itself.
    bool NextIsLeave() const { return next < record.moves.size() && record.moves[next].kind == GameMove::Kind::Leave; }

    // Deals until a seat's credits are below zero, or the human leaves.
    bool PlayGame() {
        while (true) {
            if (result.deals == MaxDeals) {
                return Fail(-1, "the game goes on past " + std::to_string(MaxDeals) + " deals");
            }
            // Counted before it is played, so messages raised during the deal name it correctly,
            // starting from 1.
            ++result.deals;
            if (!PlayDeal()) return false;
            if (result.left) return true;
            for (const Player& player : manager->Players()) {
                // Zero credits keep a seat in the game. The bank has been paid out by now, so a
                // winner is judged with its gain included.
                if (player.Credits() < 0) {
                    // Leaving between the last deal and the settlement of the game forfeits it too.
                    if (NextIsLeave()) {
                        // Consuming the "x" keeps the leftover-move check in Run from refusing it.
                        ++next;
                        result.left = true;
                    }
                    return true;
                }
            }
        }
    }

    // One deal, as the table plays it: ante, the first card's holder opens,
    // then seat after seat until a hand is empty; the winner takes the bank.
    bool PlayDeal() {
        VantelManager& game = *manager;
        game.Initialization();
        game.InitBank();
        PlayerCollection& players = game.Players();
        players.SetCurrentId(game.FindFirstPlayer());
        CardPtr first = game.FirstCard();
        // Swaps in the hand's own pointer to the card of that Id, so what is laid is the card the
        // seat holds.
        for (const CardPtr& card : players.Current().Collection()) {
            if (card->Id() == first->Id()) first = card;
        }
        // A robot opens without a choice. The human's opening is still a written move, and the
        // list of one card makes the replay refuse any other.
        if (players.Index() != HumanSeat) {
            Lay(players.Current(), first);
        } else if (!Turn(CardList{first})) {
            return false;
        }
        if (result.left) return true;
        while (true) {
            game.NotePlays(players.Index());
            // Asked before the seat advances, so nobody plays once the deal is over.
            if (game.CheckGameOver()) break;
            players.NextPlayer();
            Player& current = players.Current();
            // Settled once, before the layout changes, and used for both kinds of seat: a robot
            // without a playable card gets null and the human an empty list, and each of these
            // ends in a charged pass.
            const bool canPlay = PlayableScan::Any(current, game.Field());
            if (!canPlay) game.NotePass(current.Id());
            if (current.Id() != HumanSeat) {
                Lay(current, canPlay ? RobotCard(game, current.Id()) : nullptr);
            } else if (!Turn(canPlay ? current.GetAvailable(game.Field().GetAvailable(), game.Field().GetEmpty())
                                     : CardList{})) {
                return false;
            }
            if (result.left) return true;
        }
        for (Player& player : players) {
            if (player.Count() == 0) {
                // Paid before PlayGame looks for negative seats: a winner at -20 with a bank of
                // 150 goes on with 130.
                player.SetCredits(Saturate(static_cast<long long>(player.Credits()) + game.CreditBank()));
                break;
            }
        }
        return true;
    }

    // The human's turn with its playable cards `available`.
    bool Turn(const CardList& available) {
        VantelManager& game = *manager;
        Player& current = game.Players().Current();
        if (autopilot != nullptr) return AutopilotTurn(current, available);
        // Tested before the forced pass, so a player can also leave on a turn with nothing to
        // play, and no pass is charged then.
        if (NextIsLeave()) {
            ++next;
            result.left = true;
            return true;
        }
        if (available.empty()) {
            // A forced pass has no entry: the next move is the human's next
            // choice, and the rules force a card whenever one fits, so every
            // written pass is refused there.
            game.ChargePass();
            return true;
        }
        // Guards the access below. After 12 moves `next` is 12, so the message names move 13, the
        // one that is lacking.
        if (next == record.moves.size()) {
            return Fail(static_cast<int>(next), "the record ends before the game does (deal " +
                                                    std::to_string(result.deals) + ", the human's turn)");
        }
        const GameMove& move = record.moves[next];
        const int index = static_cast<int>(next);
        if (move.kind == GameMove::Kind::Pass) {
            return Fail(index, "a pass while holding a playable card (" + CardNames(available) + ")");
        }
        // Stays null when no held card has the Id, which separates a card not in the hand from one
        // that is held but does not fit.
        CardPtr card;
        for (const CardPtr& held : current.Collection()) {
            if (held->Id() == move.card) card = held;
        }
        if (!card) {
            return Fail(index, "card Id " + std::to_string(move.card) + " is not in the hand");
        }
        bool playable = false;
        for (const CardPtr& candidate : available) {
            playable = playable || candidate->Id() == card->Id();
        }
        if (!playable) {
            return Fail(index, "card " + card->ToString() +
                                   " does not fit the layout (playable: " + CardNames(available) + ")");
        }
        // Advances only after every check has passed, so a refusal points at the move that caused
        // it.
        ++next;
        Lay(current, card);
        return true;
    }

    bool AutopilotTurn(Player& human, const CardList& available) {
        // Counts the moves already written, so forced passes do not count: 0 leaves on the human's
        // first turn, 3 on the turn after the third card. Leaving is tested before the forced
        // pass, as in Turn, so the replay stops at the same point.
        if (autopilotLeave >= 0 && static_cast<int>(autopilotMoves->size()) >= autopilotLeave) {
            autopilotMoves->push_back(GameMove::LeaveGame());
            result.left = true;
            return true;
        }
        if (available.empty()) {
            manager->ChargePass();
            return true;
        }
        // A single candidate draws no number, so only real choices advance the generator.
        const int pick = available.size() == 1 ? 0 : autopilot->Next(0, static_cast<int>(available.size()));
        const CardPtr card = available[static_cast<std::size_t>(pick)];
        autopilotMoves->push_back(GameMove::Play(card->Id()));
        Lay(human, card);
        return true;
    }

    // Lays `card` for `seat`, or charges a pass when there is none.
    void Lay(Player& seat, const CardPtr& card) {
        if (!card) {
            manager->ChargePass();
            return;
        }
        // Run throws when the card does not fit, so it comes before Pull: the hand is then still
        // complete.
        manager->Field().Run(card);
        seat.Pull(*card);
    }

    bool HumanWon() const {
        const PlayerCollection& players = manager->Players();
        int winner = 0;
        for (const Player& player : players) {
            // Strictly greater, so a tie with seat 0 stays with seat 0: at 300, 300 and -10 the
            // human counts as the winner.
            if (player.Credits() > players.Item(winner).Credits()) winner = player.Id();
        }
        return winner == HumanSeat;
    }

    static std::string CardNames(const CardList& cards) {
        std::string text;
        for (const CardPtr& card : cards) {
            if (!text.empty()) text += ' ';
            text += card->ToString();
        }
        return text;
    }

    const GameRecord& record;
    const ReplayAccount& start;
    std::unique_ptr<VantelManager> manager;
    ReplayResult result;
    std::size_t next = 0;  // the first move not yet played
    RandomGenerator* autopilot = nullptr;
    int autopilotLeave = -1;
    std::vector<GameMove>* autopilotMoves = nullptr;
};

}  // namespace

GameRecord AutoPlayGame(const AutoPlay& play) {
    GameRecord record;
    record.variant = play.variant;
    record.seed = play.seed;
    record.level = play.level;
    record.number = play.start.games + 1;
    record.restarted = play.restarted;
    record.ticket = play.ticket;
    RandomGenerator random(play.autopilotSeed);
    // Collected apart from `record`, which the replay holds as const and whose own move list stays
    // empty during the run.
    std::vector<GameMove> moves;
    Replay replay(record, play.start);
    replay.Autopilot(random, play.leaveAfter, moves);
    const ReplayResult result = replay.Run();
    // The number set above fits the sequence and the autopilot bypasses the checks on written
    // moves, so the limit on deals is the one refusal left to report here.
    if (!result.error.empty()) throw std::invalid_argument("Error: AutoPlayGame: " + result.error);
    record.moves = std::move(moves);
    record.credits = result.gameCredits;
    return record;
}

int GameAccountRules::TakeStake(int credits) { return Saturate(static_cast<long long>(credits) - Stake); }

// `gameCredits` may be negative and then lowers the account: 1000 and -30 give 970.
int GameAccountRules::Settle(int credits, int gameCredits) {
    return Saturate(static_cast<long long>(credits) + gameCredits);
}

ReplayResult ReplayGame(const GameRecord& record, const ReplayAccount& start) {
    try {
        return Replay(record, start).Run();
    } catch (const std::exception& failure) {
        // Starts from a fresh result, so nothing of a half-played game reaches the caller when the
        // model throws.
        ReplayResult result;
        result.error = std::string("the record cannot be replayed: ") + failure.what();
        return result;
    }
}

}  // namespace VantelConsole
