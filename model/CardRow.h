#pragma once
// One row of the layout: a run of cards that grows at both ends, kept in one
// array with room on either side. Laying a card at an end moves nothing.
// The row holds a suit's length of places in itself, the first card going
// to the place of its meaning (the ace first), so a row laid by the rules,
// consecutive meanings of one suit, never allocates; a row that leaves those
// places (built outside the rules) moves to the heap, with room on either
// side. Reads like a read-only double-ended list: begin/end, size, empty,
// front, back, [i], front first.
//
// The row's own places are raw room in which only the cards held are
// alive, so an empty row costs nothing to make, to empty or to destroy
// (a game builds four rows whenever it is read back from its string).

#include "model/Card.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace VantelConsole {

class CardRow {
public:
    using value_type = CardPtr;
    using const_iterator = const CardPtr*;
    using iterator = const_iterator;

    CardRow() = default;
    CardRow(const CardRow& other) { CopyFrom(other); }
    CardRow& operator=(const CardRow& other) {
        if (this != &other) {
            clear();
            heapSlots.clear();
            CopyFrom(other);
        }
        return *this;
    }
    ~CardRow() { DestroyHeld(); }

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
        DestroyHeld();
        head = tail = Capacity() / 2;
    }
    // The row becomes `cards`, front first: shared pointers, or pointers to
    // cards that live as long as the program.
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
            CardPtr* slot = InlineSlots() + head;
            for (; card != std::end(cards); ++card) {
                ::new (static_cast<void*>(slot++)) CardPtr(Shared(*card));
            }
            return;
        }
        for (; card != std::end(cards); ++card) {
            push_back(Shared(*card));
        }
    }

private:
    // A list of cards to assign holds shared pointers, or plain pointers to
    // cards that live as long as the program, which own nothing.
    static const CardPtr& Shared(const CardPtr& card) { return card; }
    static CardPtr Shared(const Card* card) { return CardPtr(CardPtr(), card); }

    template <typename CardRef>
    void PushFront(CardRef&& card) {
        if (empty()) {
            PlaceFirst(std::forward<CardRef>(card));
            return;
        }
        if (head == 0) {
            Grow();
        }
        Put(--head, std::forward<CardRef>(card));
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
        Put(tail++, std::forward<CardRef>(card));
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
        Put(place, std::forward<CardRef>(card));
    }

    // Puts a card at the empty place `place`: made there in the row's own
    // room, assigned over the empty pointer on the heap.
    template <typename CardRef>
    void Put(std::size_t place, CardRef&& card) {
        if (heapSlots.empty()) {
            ::new (static_cast<void*>(InlineSlots() + place)) CardPtr(std::forward<CardRef>(card));
        } else {
            heapSlots[place] = std::forward<CardRef>(card);
        }
    }
    // Ends the cards held: in the row's own room they stop being, on the
    // heap their places become empty pointers.
    void DestroyHeld() {
        if (heapSlots.empty()) {
            std::destroy(InlineSlots() + head, InlineSlots() + tail);
        } else {
            for (std::size_t i = head; i < tail; ++i) {
                heapSlots[i].reset();
            }
        }
    }
    void CopyFrom(const CardRow& other) {
        head = other.head;
        tail = other.tail;
        if (other.heapSlots.empty()) {
            std::uninitialized_copy(other.begin(), other.end(), InlineSlots() + head);
        } else {
            heapSlots = other.heapSlots;
        }
    }

    CardPtr* InlineSlots() { return std::launder(reinterpret_cast<CardPtr*>(inlineRoom)); }
    const CardPtr* InlineSlots() const { return std::launder(reinterpret_cast<const CardPtr*>(inlineRoom)); }
    const CardPtr* Slots() const { return heapSlots.empty() ? InlineSlots() : heapSlots.data(); }
    std::size_t Capacity() const { return heapSlots.empty() ? room : heapSlots.size(); }

    // Room for the cards held and a suit's length on either side, the cards
    // in the middle; from then on the row lives on the heap.
    void Grow() {
        std::vector<CardPtr> wider(size() + 2 * room);
        CardPtr* slots = heapSlots.empty() ? InlineSlots() : heapSlots.data();
        for (std::size_t i = head; i < tail; ++i) {
            wider[room + i - head] = std::move(slots[i]);
        }
        DestroyHeld();
        tail = room + size();
        head = room;
        heapSlots = std::move(wider);
    }

    alignas(CardPtr) unsigned char inlineRoom[room * sizeof(CardPtr)];  // cards alive in [head, tail) only
    std::vector<CardPtr> heapSlots;  // empty while the cards fit in the row's own room
    std::size_t head = 0;
    std::size_t tail = 0;
};

}  // namespace VantelConsole
