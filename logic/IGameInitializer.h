#pragma once
// What the scene entry gives the game controller instead of the engine: the
// persistent store and "quit the program". The store outlives the controller.

#include "account/IKeyValueStore.h"
#include "logic/IProgram.h"

namespace Logic::Vantel {

class IGameInitializer : public IProgram {
public:
    // The persistent key/value store (integers, floats and texts kept apart).
    virtual VantelAccount::IKeyValueStore& Store() = 0;
};

}  // namespace Logic::Vantel
