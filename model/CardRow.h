#pragma once
// One row of the layout: a run of cards that grows at both ends, kept in one
// array with room on either side. Laying a card at an end moves nothing, and
// once a row has held a suit's length of cards it allocates nothing more
// from one deal to the next. Reads like a read-only double-ended list:
// begin/end, size, empty, front, back, [i], front first.

#include "model/Card.h"

#include <cstddef>
#include <vector>

namespace VantelConsole {

class CardRow {
public:
    using value_type = CardPtr;
    using const_iterator = const CardPtr*;
    using iterator = const_iterator;

    const_iterator begin() const { return slots.data() + head; }
    const_iterator end() const { return slots.data() + tail; }
    std::size_t size() const { return tail - head; }
    bool empty() const { return head == tail; }
    // The front (highest) and back (lowest) card; the row must not be empty.
    const CardPtr& front() const { return slots[head]; }
    const CardPtr& back() const { return slots[tail - 1]; }
    const CardPtr& operator[](std::size_t i) const { return slots[head + i]; }

    void push_front(CardPtr card) {
        if (head == 0) {
            Grow();
        }
        slots[--head] = std::move(card);
    }
    void push_back(CardPtr card) {
        if (tail == slots.size()) {
            Grow();
        }
        slots[tail++] = std::move(card);
    }
    // Empties the row, keeping its room.
    void clear() {
        for (std::size_t i = head; i < tail; ++i) {
            slots[i].reset();
        }
        head = tail = slots.size() / 2;
    }
    // The row becomes `cards`, front first.
    void assign(const CardList& cards) {
        clear();
        for (const CardPtr& card : cards) {
            push_back(card);
        }
    }

private:
    // Room for the cards held and a suit's length on either side, the cards
    // in the middle.
    void Grow() {
        constexpr std::size_t room = Card::MaxMeaning + 1;
        std::vector<CardPtr> wider(size() + 2 * room);
        for (std::size_t i = head; i < tail; ++i) {
            wider[room + i - head] = std::move(slots[i]);
        }
        tail = room + size();
        head = room;
        slots = std::move(wider);
    }

    std::vector<CardPtr> slots;
    std::size_t head = 0;
    std::size_t tail = 0;
};

}  // namespace VantelConsole
