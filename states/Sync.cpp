/*
 * Sends the views the events that rebuild a resumed table, in a fixed order, from what the manager
 * holds. A dealt game pulls all the deck's views; they come back through End while OnEnter is
 * still running, and Distribute shares them out to the seats first and the table last. An undealt
 * game skips that and gets a reset table. Both paths finish with the curtain, whose answer makes
 * End choose the next state by notDealt.
 */
#include "states/Sync.h"

#include "account/DefaultTheme.h"
#include "account/StoreKeys.h"
#include "logic/EventNames.h"

#include <algorithm>
#include <vector>

namespace Logic::Vantel {

namespace {

// A game stored as it started: nothing dealt, every card still in the deck.
bool NotDealt(const VantelConsole::VantelManager& manager) {
    // One card on the table or in one hand is enough to make the game count as dealt.
    if (manager.Field().CountRun() != 0) return false;
    for (const VantelConsole::Player& player : manager.Players()) {
        if (player.Count() != 0) return false;
    }
    return true;
}

}  // namespace

void Sync::OnEnter(const Args& args) {
    const std::shared_ptr<VantelConsole::VantelManager> manager = Manager();
    // The seats sit where they sat in the interrupted game: the arrangement for its number of players.
    Controller().PlayerCount(manager->CountPlayer());
    DoGlobalEvent(Events::OnPlayersCount, {Controller().PlayerCount()});
    // Kept in a member because End needs it again when the curtain answers, to choose between a
    // first deal and continued play.
    notDealt = NotDealt(*manager);
    if (notDealt) {
        // Closed before its first deal: the table is set up as at a game's
        // start, and the deal follows once the curtain has opened.
        DoGlobalEvent(Events::OnReset);
        DoGlobalEvent(Events::OnGameStart, {manager->CodeGame()});
        std::vector<int32_t> credits;
        for (const VantelConsole::Player& player : manager->Players()) credits.push_back(player.Credits());
        DoGlobalEvent(Events::OnBank, {"sync", ListOf(credits), manager->CreditBank()});
        DoGlobalEvent(Events::OnFieldInit, {manager->CountInDeck()});
        DoGlobalEvent(Events::OnCurtainBackSet, {0.0f, 0.01f});
        DoGlobalEvent(Events::OnCurtainForeSet, {0.0f, 0.5f, Answers::EndCurtain});
        Controller().NameGame(manager->NameGame());
        return;
    }
    DoGlobalEvent(Events::OnGameStart, {manager->CodeGame()});
    DoGlobalEvent(Events::OnFieldInit, {manager->CountInDeck()});
    DoGlobalEvent(Events::OnDeckSync, {manager->CountInDeck(),
                                       SaveData().Get(StoreKeys::ShowSelectCard, std::string(DefaultTheme::CardDeck))});
    // The deck answers with every view at once, before this returns.
    DoGlobalEvent(Events::OnDeckPull, {manager->CountInDeck()});
    std::vector<int32_t> credits;
    // The credits go out as one list in seat order, so a position in the list stands for a seat.
    for (const VantelConsole::Player& player : manager->Players()) credits.push_back(player.Credits());
    DoGlobalEvent(Events::OnBank, {"sync", ListOf(credits), manager->CreditBank()});
    for (const VantelConsole::Player& player : manager->Players()) {
        DoGlobalEvent(Events::OnPlayerName, {player.Id(), player.Name()});
    }
    DoGlobalEvent(Events::OnCurtainBackSet, {0.0f, 0.01f});
    DoGlobalEvent(Events::OnCurtainForeSet, {0.0f, 0.5f, Answers::EndCurtain});
    Controller().NameGame(manager->NameGame());
}

void Sync::End(const Args& args) {
    const std::string name = ArgText(args, 0);
    if (name == Answers::EndDeckPull) {
        Distribute(args);
    } else if (name == Answers::EndCurtain) {
        if (notDealt) {
            SetActiveLogic("start_tournament");
        } else {
            SetActiveLogic("main_block", {"rival_run"});
        }
    }
}

void Sync::Distribute(const Args& args) {
    std::vector<CardViewRef> views = ArgCardViews(args, 1);
    const VantelConsole::VantelManager& manager = *Manager();
    for (const VantelConsole::Player& player : manager.Players()) {
        // The smaller number is taken so that the iterators below stay inside the list: with 3
        // views left and a hand of 5 cards, take is 3 and the seat gets 3 views.
        const std::size_t take = std::min(views.size(), static_cast<std::size_t>(player.Count()));
        const std::vector<CardViewRef> hand(views.begin(), views.begin() + static_cast<std::ptrdiff_t>(take));
        // The views taken leave the front, so the next seat starts where this one stopped. With
        // hands of 5 and 7, the first gets views 0 to 4 and the second 5 to 11; what remains after
        // the last seat belongs to the table.
        views.erase(views.begin(), views.begin() + static_cast<std::ptrdiff_t>(take));
        DoGlobalEvent(Events::OnPlayerSync, {player.Id(), ListOf(player.Collection()), ListOf(hand)});
    }
    Args rows;
    for (const VantelConsole::FieldCollection::Row& row : manager.Field().Field()) {
        // Each row becomes its own nested list, which keeps the row boundaries; the views sent
        // beside the rows are one flat list.
        Args cards;
        for (const VantelConsole::CardPtr& card : row) cards.emplace_back(card);
        rows.emplace_back(std::move(cards));
    }
    DoGlobalEvent(Events::OnFieldSync, {Value(std::move(rows)), ListOf(views)});
}

}  // namespace Logic::Vantel
