/*
 * Builds, searches and prints the tables that turn events into view calls and view results into
 * state input. A table is filled by chained calls, then queried with FindEvent or FindResult,
 * which scan in insertion order, so specific routes must come before general ones. The route found
 * holds a Pick or a Reply, and both take their values from the record through Pick::AppendTo. The
 * Describe methods print the same data without needing a record.
 */
#include "bridge/RouteTable.h"

#include <algorithm>
#include <stdexcept>

namespace VantelBridge {

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Quotes string fallbacks so that a text "5" can be told from a number 5 in the printed table.
std::string FallbackText(const Logic::Value& value) {
    return Logic::Is<std::string>(value) ? Quoted(value.ToText()) : value.ToText();
}

// Left column padded to one width, so that the arrows line up.
std::string Lines(const std::vector<std::pair<std::string, std::string>>& rows) {
    // The width is the longest left side, so the subtraction below cannot wrap around. With left
    // sides of 3 and 6 characters, the shorter gets 3 spaces before its arrow.
    std::size_t width = 0;
    for (const auto& row : rows) width = std::max(width, row.first.size());
    std::string out;
    for (const auto& [left, right] : rows)
        out += "  " + left + std::string(width - left.size(), ' ') + " -> " + right + "\n";
    return out;
}

}  // namespace

// ---- Pick --------------------------------------------------------------------

Pick Pick::Nothing() { return Pick(Kind::Nothing); }
Pick Pick::WholeList() { return Pick(Kind::WholeList); }
Pick Pick::EmptyList() { return Pick(Kind::EmptyList); }
Pick Pick::ListAsOne() { return Pick(Kind::ListAsOne); }

Pick Pick::Elements(std::initializer_list<Slot> slots) {
    Pick pick(Kind::Elements);
    pick.slots.assign(slots.begin(), slots.end());
    return pick;
}

// Slot converts implicitly from a plain index, so optional and required elements can be mixed in
// one list, as in Elements({0, Optional(2, 5)}).
Pick::Slot Pick::Optional(std::size_t index, Logic::Value fallback) {
    Slot slot(index);
    slot.fallback = std::move(fallback);
    return slot;
}

// Appends after whatever `out` already holds, which lets Reply::Build join several parts in one
// list. Nothing and EmptyList both add no values; they differ in IsList(), which tells how the
// event reaches its operations.
void Pick::AppendTo(const Logic::LogicEventArgs& record, Logic::Args& out) const {
    const Logic::Args& list = record.Args();
    switch (kind) {
        case Kind::Nothing:
        case Kind::EmptyList: return;
        case Kind::WholeList: out.insert(out.end(), list.begin(), list.end()); return;
        // Adds a single value holding the list, where WholeList adds its elements: [a, b] grows
        // `out` by one here and by two there.
        case Kind::ListAsOne: out.emplace_back(list); return;
        case Kind::Elements:
            for (const Slot& slot : slots) {
                // For a record [7, 8], slots {0, Optional(2, 5)} give 7 and then the fallback 5,
                // since index 2 is not below size 2. Without the fallback this throws, and values
                // appended earlier stay in `out`.
                if (slot.index < list.size()) {
                    out.push_back(list[slot.index]);
                } else if (slot.fallback) {
                    out.push_back(*slot.fallback);
                } else {
                    throw std::out_of_range("'" + record.EventName() + "' carries " + std::to_string(list.size()) +
                                            " argument(s), but element " + std::to_string(slot.index) + " is read");
                }
            }
            return;
    }
}

// Depends on the route alone, not on a record: Elements({0, 1, 2}) counts 3 even if some slots
// have fallbacks. The three list-based kinds share the default, as each hands over one list
// argument.
std::size_t Pick::ArgumentCount() const {
    switch (kind) {
        case Kind::Nothing: return 0;
        case Kind::Elements: return slots.size();
        default: return 1;
    }
}

std::string Pick::Describe() const {
    switch (kind) {
        case Kind::Nothing: return "";
        case Kind::WholeList: return "the list";
        case Kind::EmptyList: return "[]";
        case Kind::ListAsOne: return "[the list]";
        case Kind::Elements: break;
    }
    std::string out;
    for (const Slot& slot : slots) {
        if (!out.empty()) out += ", ";
        out += "#" + std::to_string(slot.index);
        if (slot.fallback) out += " or " + FallbackText(*slot.fallback);
    }
    return out;
}

// ---- Reply -------------------------------------------------------------------

Reply Reply::Text(std::string text) const {
    // Works on a copy, so a Reply kept as a common beginning can be extended in several ways
    // without changing. The order of the calls is the order of the values in the built input.
    Reply next = *this;
    next.parts.push_back({Part::Kind::Text, std::move(text), Pick::Nothing()});
    return next;
}

Reply Reply::Name() const {
    Reply next = *this;
    next.parts.push_back({Part::Kind::Name, {}, Pick::Nothing()});
    return next;
}

Reply Reply::Then(Pick pick) const {
    Reply next = *this;
    next.parts.push_back({Part::Kind::Picked, {}, std::move(pick)});
    return next;
}

// A throw from a picked part discards the partly built input, so the caller gets a complete list
// or an exception.
Logic::Args Reply::Build(const Logic::LogicEventArgs& result) const {
    Logic::Args input;
    for (const Part& part : parts) {
        switch (part.kind) {
            case Part::Kind::Text: input.emplace_back(part.text); break;
            case Part::Kind::Name: input.emplace_back(result.EventName()); break;
            case Part::Kind::Picked: part.pick.AppendTo(result, input); break;
        }
    }
    return input;
}

std::string Reply::Describe() const {
    std::string out;
    for (const Part& part : parts) {
        const std::string piece = part.kind == Part::Kind::Text   ? Quoted(part.text)
                                  : part.kind == Part::Kind::Name ? std::string("name")
                                                                  : part.pick.Describe();
        // A Nothing pick describes itself as empty text and would otherwise leave a stray comma.
        // An empty fixed text still shows, because its quotes make the piece non-empty.
        if (piece.empty()) continue;
        if (!out.empty()) out += ", ";
        out += piece;
    }
    return "[" + out + "]";
}

// ---- routes ------------------------------------------------------------------

bool EventRoute::Matches(const Logic::LogicEventArgs& record) const {
    // The name is compared first, so the conditional element is read only from events of this
    // route's own kind, not from shorter lists of unrelated ones.
    if (record.EventName() != event) return false;
    return !when || Logic::ArgText(record.Args(), when->index) == when->text;
}

RouteTable RouteTable::Serving(std::string viewClass) { return RouteTable(std::move(viewClass)); }

// Changes the table in place, unlike Reply. A chain started from Serving() returns a reference to
// a temporary, so its result must be copied into a table object, as the Routes() functions do, and
// not bound to a reference.
RouteTable& RouteTable::On(std::string event, std::string operation, Pick pick) {
    EventRoute route;
    route.event = std::move(event);
    route.operation = std::move(operation);
    route.pick = std::move(pick);
    events.push_back(std::move(route));
    return *this;
}

RouteTable& RouteTable::When(std::size_t index, std::string text) {
    // The condition goes to the newest event route, so When must directly follow its On or Handle;
    // a second When on the same route replaces the first. A conditional route must stand before an
    // unconditional one for the same event, or it is not reached.
    if (events.empty()) throw std::logic_error("RouteTable::When: no route to apply the condition to");
    events.back().when = EventRoute::Condition{index, std::move(text)};
    return *this;
}

RouteTable& RouteTable::Result(std::string result, Reply reply) {
    results.push_back({std::move(result), false, std::move(reply)});
    return *this;
}

// Matches whatever name comes, so it belongs last: result routes added after it cannot be found.
RouteTable& RouteTable::AnyResult(Reply reply) {
    results.push_back({std::string(), true, std::move(reply)});
    return *this;
}

// The pointer refers into the table's vector, so adding an event route later may invalidate it.
// Null means that no route matches.
const EventRoute* RouteTable::FindEvent(const Logic::LogicEventArgs& record) const {
    for (const EventRoute& route : events) {
        if (route.Matches(record)) return &route;
    }
    return nullptr;
}

const ResultRoute* RouteTable::FindResult(const std::string& result) const {
    for (const ResultRoute& route : results) {
        if (route.any || route.result == result) return &route;
    }
    return nullptr;
}

std::string RouteTable::Describe() const {
    std::string out;
    std::vector<std::pair<std::string, std::string>> rows;
    for (const EventRoute& route : events) {
        std::string left = Quoted(route.event);
        if (route.when) left += " when #" + std::to_string(route.when->index) + " is " + Quoted(route.when->text);
        rows.emplace_back(std::move(left), route.handler ? route.operation + ", by the assigner itself"
                                                         : route.operation + "(" + route.pick.Describe() + ")");
    }
    if (!rows.empty()) out += "events\n" + Lines(rows);
    // Clearing the rows gives the results their own column width, independent of the event names.
    rows.clear();
    for (const ResultRoute& route : results) {
        // A catch-all reads "any" when it is the sole result route, and "any other" beside named
        // ones.
        rows.emplace_back(route.any ? (results.size() == 1 ? "any" : "any other") : Quoted(route.result),
                          route.reply.Describe());
    }
    if (!rows.empty()) out += "results\n" + Lines(rows);
    return out;
}

}  // namespace VantelBridge
