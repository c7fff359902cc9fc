#include "model/Robot.h"

#include "model/GameRandom.h"
#include "model/MasterRobot.h"
#include "model/PlayableScan.h"
#include "model/SharpRobot.h"
#include "model/Utils.h"
#include "model/VantelManager.h"

#include <cstdint>

namespace VantelConsole {

std::unique_ptr<Robot> Robot::Create(RobotLevel level) {
    switch (level) {
        case RobotLevel::Sharp: return std::make_unique<SharpRobot>();
        case RobotLevel::Master: return std::make_unique<MasterRobot>();
        case RobotLevel::Relaxed: break;
    }
    return std::make_unique<RelaxedRobot>();
}

int RelaxedRobot::Choose(const SeatView& view, RandomGenerator& random) const {
    const CardSet playable = view.table.Playable();
    int count = 0;
    for (int id : view.handOrder) {
        count += (playable & CardBit(id)) != 0 ? 1 : 0;
    }
    if (count == 0) {
        return Pass;
    }
    int index = 0;
    if (count > 1) {
        index = static_cast<int>(static_cast<unsigned>(random.Next()) % static_cast<unsigned>(count));
    }
    for (int id : view.handOrder) {
        if ((playable & CardBit(id)) != 0 && index-- == 0) {
            return id;
        }
    }
    return Pass;  // not reached: index < count
}

namespace {

CardPtr OwnCard(const VantelManager& manager, int seat, int id) {
    if (id == Robot::Pass) {
        return nullptr;
    }
    for (const CardPtr& card : manager.Players().Item(seat).Collection()) {
        if (card->Id() == id) {
            return card;
        }
    }
    return nullptr;  // not reached: a robot chooses from its own hand
}

}  // namespace

CardPtr RobotCard(const VantelManager& manager, int seat, RobotLevel level, RandomGenerator& random) {
    if (level == RobotLevel::Relaxed) {
        // RelaxedRobot's rule straight on the hand: the seat's view (and the
        // pass record it carries) is not needed for a random pick, and the
        // server replays every robot turn of every game it counts.
        const Player& player = manager.Players().Item(seat);
        const int count = PlayableScan::Count(player, manager.Field());
        if (count == 0) {
            return nullptr;
        }
        int index = 0;
        if (count > 1) {
            index = static_cast<int>(static_cast<unsigned>(random.Next()) % static_cast<unsigned>(count));
        }
        return PlayableScan::At(player, manager.Field(), index);
    }
    const SeatView view = SeatView::Of(manager, seat);
    return OwnCard(manager, seat, Robot::Create(level)->Choose(view, random));
}

CardPtr RobotCard(const VantelManager& manager, int seat) {
    if (!manager.GameSeed()) {
        return RobotCard(manager, seat, manager.Level(), *Utils::RandomValue());
    }
    RandomGenerator random = ChoiceRandom(*manager.GameSeed(), manager.CountRound(), manager.Field().CountRun());
    return RobotCard(manager, seat, manager.Level(), random);
}

CardPtr HintCard(const VantelManager& manager, int seat) {
    const SeatView view = SeatView::Of(manager, seat);
    // The position as a seed: the hand, the table and how far the deal is.
    std::uint64_t hash = 1469598103934665603ULL;
    for (std::uint64_t value : {view.hand, view.table.Laid(), static_cast<std::uint64_t>(view.history.size()),
                                static_cast<std::uint64_t>(manager.CountRound())}) {
        hash = (hash ^ value) * 1099511628211ULL;
    }
    RandomGenerator random(static_cast<std::uint32_t>(hash ^ (hash >> 32)));
    return OwnCard(manager, seat, MasterRobot().Choose(view, random));
}

}  // namespace VantelConsole
