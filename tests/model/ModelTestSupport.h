#pragma once
// Small helpers for the model tests: cards by Id from a real deck, and a
// log sink that collects the model's error lines instead of printing them.

#include "model/CardDeck.h"
#include "model/Utils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ModelTest {

using namespace VantelConsole;

// The cards of a full deck of `size`, by Id.
inline CardList FullDeck(int size) {
    CardDeck deck(size);
    deck.Initialization();
    return deck.Collection();
}

inline std::vector<int> Ids(const CardList& cards) {
    std::vector<int> ids;
    for (const CardPtr& card : cards) {
        ids.push_back(card->Id());
    }
    return ids;
}

template <typename Row>
std::vector<int> RowIds(const Row& row) {
    std::vector<int> ids;
    for (const CardPtr& card : row) {
        ids.push_back(card->Id());
    }
    return ids;
}

// Seeds the shared generator and captures error lines for one test.
class SeededTest : public ::testing::Test {
protected:
    void SetUp() override {
        Utils::SetRandomValue(std::make_shared<RandomGenerator>(12345u));
        Utils::SetLogSink([this](std::string_view line) { errorLines.emplace_back(line); });
    }
    void TearDown() override { Utils::SetLogSink({}); }

    std::vector<std::string> errorLines;
};

}  // namespace ModelTest
