#pragma once
// One row of the layout: a run of cards that grows at both ends, kept in one
// array with room on either side. Laying a card at an end moves nothing.
// The row holds a suit's length of places in itself, the first card going
// to the place of its meaning (the ace first), so a row laid by the rules,
// consecutive meanings of one suit, never allocates; a row that leaves those
// places (built outside the rules) moves to the heap, with room on either
// side. Reads like a read-only double-ended list: begin/end, size, empty,
// front, back, [i], front first.

#include "model/Card.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace VantelConsole {

class CardRow {
public:
    using value_type = CardPtr;
    using const_iterator = const CardPtr*;
    using iterator = const_iterator;

    const_iterator begin() const { return Slots() + head; }
    const_iterator end() const { return Slots() + tail; }
    std::size_t size() const { return tail - head; }
    bool empty() const { return head == tail; }
    // The front (highest) and back (lowest) card; the row must not be empty.
    const CardPtr& front() const { return Slots()[head]; }
    const CardPtr& back() const { return Slots()[tail - 1]; }
    const CardPtr& operator[](std::size_t i) const { return Slots()[head + i]; }

    void push_front(const CardPtr& card) { PushFront(card); }
    void push_front(CardPtr&& card) { PushFront(std::move(card)); }
    void push_back(const CardPtr& card) { PushBack(card); }
    void push_back(CardPtr&& card) { PushBack(std::move(card)); }
    // Empties the row, keeping its room.
    void clear() {
        CardPtr* slots = Slots();
        for (std::size_t i = head; i < tail; ++i) {
            slots[i].reset();
        }
        head = tail = Capacity() / 2;
    }
    // The row becomes `cards`, front first.
    template <typename Cards>
    void assign(const Cards& cards) {
        clear();
        auto card = std::begin(cards);
        const auto count = static_cast<std::size_t>(std::end(cards) - card);
        if (count == 0) {
            return;
        }
        // Cards that fit the row's own places from the place of the front
        // card's meaning on go there in one copy.
        const int meaning = (*card)->Meaning();
        if (heapSlots.empty() && meaning >= 0 && meaning <= Card::MaxMeaning &&
            count <= static_cast<std::size_t>(meaning) + 1) {
            head = static_cast<std::size_t>(Card::MaxMeaning - meaning);
            tail = head + count;
            std::copy(card, std::end(cards), inlineSlots.begin() + static_cast<std::ptrdiff_t>(head));
            return;
        }
        for (; card != std::end(cards); ++card) {
            push_back(*card);
        }
    }

private:
    template <typename CardRef>
    void PushFront(CardRef&& card) {
        if (empty()) {
            PlaceFirst(std::forward<CardRef>(card));
            return;
        }
        if (head == 0) {
            Grow();
        }
        Slots()[--head] = std::forward<CardRef>(card);
    }
    template <typename CardRef>
    void PushBack(CardRef&& card) {
        if (empty()) {
            PlaceFirst(std::forward<CardRef>(card));
            return;
        }
        if (tail == Capacity()) {
            Grow();
        }
        Slots()[tail++] = std::forward<CardRef>(card);
    }

    static constexpr std::size_t room = Card::MaxMeaning + 1;  // a suit's length

    // The first card of an empty row: in the row's own places at the place
    // of its meaning; on the heap (where a meaning outside a suit sends the
    // row) in the middle.
    template <typename CardRef>
    void PlaceFirst(CardRef&& card) {
        const int meaning = card->Meaning();
        if (heapSlots.empty() && (meaning < 0 || meaning > Card::MaxMeaning)) {
            Grow();
        }
        const std::size_t place =
            heapSlots.empty() ? static_cast<std::size_t>(Card::MaxMeaning - meaning) : heapSlots.size() / 2;
        head = place;
        tail = place + 1;
        Slots()[place] = std::forward<CardRef>(card);
    }

    const CardPtr* Slots() const { return heapSlots.empty() ? inlineSlots.data() : heapSlots.data(); }
    CardPtr* Slots() { return heapSlots.empty() ? inlineSlots.data() : heapSlots.data(); }
    std::size_t Capacity() const { return heapSlots.empty() ? inlineSlots.size() : heapSlots.size(); }

    // Room for the cards held and a suit's length on either side, the cards
    // in the middle; from then on the row lives on the heap.
    void Grow() {
        std::vector<CardPtr> wider(size() + 2 * room);
        CardPtr* slots = Slots();
        for (std::size_t i = head; i < tail; ++i) {
            wider[room + i - head] = std::move(slots[i]);
        }
        tail = room + size();
        head = room;
        heapSlots = std::move(wider);
    }

    std::array<CardPtr, room> inlineSlots;
    std::vector<CardPtr> heapSlots;  // empty while the cards fit in inlineSlots
    std::size_t head = 0;
    std::size_t tail = 0;
};

}  // namespace VantelConsole
