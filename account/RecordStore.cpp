/*
 * Keeps the current game record, the queue of finished records and the stock of issued seeds as
 * text under three store keys. The object holds no copy of the lists: a change reads the text
 * afresh, edits the parsed list and writes the whole list back. Lines and Joined convert between
 * the two forms, so an entry has to be one nonempty line. A finished record enters through
 * Enqueue, is read through FirstQueued and leaves through DropFirst, which is given that same
 * text.
 */
#include "account/RecordStore.h"

#include "account/StoreKeys.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string_view>

namespace VantelAccount {

namespace {

// Empty lines are dropped: "a\n\nb" gives {"a", "b"}, and an empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) lines.push_back(text.substr(start, end - start));
        // After a last line without a break, end is text.size(), so start passes the size and the
        // loop ends.
        start = end + 1;
    }
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
}

bool OneLine(const std::string& text) { return !text.empty() && text.find_first_of("\n\r") == std::string::npos; }

// "<seed> <ticket>"; a line that does not read so is skipped (a hand-edited store).
std::optional<IssuedSeed> ReadSeed(std::string_view line) {
    const auto space = line.find(' ');
    // Refuses a line with no space and one whose first space is its last character, which would
    // leave the ticket empty.
    if (space == std::string_view::npos || space + 1 >= line.size()) return std::nullopt;
    IssuedSeed seed;
    const auto [end, error] = std::from_chars(line.data(), line.data() + space, seed.seed);
    // The number must fill the whole part before the space: "12x t" stops early, and 4294967296
    // does not fit 32 bits.
    if (error != std::errc() || end != line.data() + space) return std::nullopt;
    seed.ticket = std::string(line.substr(space + 1));
    if (seed.ticket.find(' ') != std::string::npos) return std::nullopt;
    return seed;
}

}  // namespace

std::optional<CurrentRecord> RecordStore::Current() const {
    const std::string text = store->GetString(RecordKeys::Current, "");
    if (text.empty()) return std::nullopt;
    // Splits at the first newline alone, so sync may hold line breaks itself. Without a newline,
    // substr takes the whole text as the record and sync stays empty.
    const auto end = text.find('\n');
    CurrentRecord current;
    current.record = text.substr(0, end);
    if (end != std::string::npos) current.sync = text.substr(end + 1);
    return current;
}

void RecordStore::SetCurrent(const std::string& record, const std::string& sync) {
    if (!OneLine(record)) throw std::invalid_argument("a game record is one line of text");
    store->SetString(RecordKeys::Current, record + "\n" + sync);
}

void RecordStore::ClearCurrent() { store->DeleteKey(RecordKeys::Current); }

std::vector<std::string> RecordStore::Queued() const { return Lines(store->GetString(RecordKeys::Queue, "")); }

std::optional<std::string> RecordStore::FirstQueued() const {
    std::vector<std::string> queued = Queued();
    if (queued.empty()) return std::nullopt;
    return queued.front();
}

void RecordStore::Enqueue(const std::string& record) {
    if (!OneLine(record)) throw std::invalid_argument("a game record is one line of text");
    std::vector<std::string> queued = Queued();
    queued.push_back(record);
    store->SetString(RecordKeys::Queue, Joined(queued));
    // A finished game is worth a durable write: it is counted nowhere else yet.
    store->Save();
}

bool RecordStore::DropFirst(const std::string& record) {
    std::vector<std::string> queued = Queued();
    // The comparison keeps a different record from being dropped if the queue's front is no longer
    // the one the caller means. Of two equal records, one call removes one.
    if (queued.empty() || queued.front() != record) return false;
    queued.erase(queued.begin());
    if (queued.empty()) {
        store->DeleteKey(RecordKeys::Queue);
    } else {
        store->SetString(RecordKeys::Queue, Joined(queued));
    }
    return true;
}

std::vector<IssuedSeed> RecordStore::Seeds() const {
    std::vector<IssuedSeed> seeds;
    for (const std::string& line : Lines(store->GetString(RecordKeys::Seeds, ""))) {
        if (auto seed = ReadSeed(line)) seeds.push_back(std::move(*seed));
    }
    return seeds;
}

// With 6 seeds kept and 4 new ones offered, the first 2 are added. The rewrite also discards
// stored lines that ReadSeed could not read.
std::size_t RecordStore::AddSeeds(const std::vector<IssuedSeed>& seeds) {
    std::vector<IssuedSeed> kept = Seeds();
    std::size_t added = 0;
    for (const IssuedSeed& seed : seeds) {
        if (kept.size() >= SeedStock) break;
        if (!OneLine(seed.ticket) || seed.ticket.find(' ') != std::string::npos) continue;
        // Seed and ticket must both match to count as a duplicate. As kept grows in the loop,
        // repeats within the argument are caught too.
        if (std::find(kept.begin(), kept.end(), seed) != kept.end()) continue;
        kept.push_back(seed);
        ++added;
    }
    std::vector<std::string> lines;
    for (const IssuedSeed& seed : kept) lines.push_back(std::to_string(seed.seed) + " " + seed.ticket);
    store->SetString(RecordKeys::Seeds, Joined(lines));
    return added;
}

std::optional<IssuedSeed> RecordStore::TakeSeed() {
    std::vector<IssuedSeed> kept = Seeds();
    if (kept.empty()) return std::nullopt;
    IssuedSeed first = kept.front();
    kept.erase(kept.begin());
    std::vector<std::string> lines;
    for (const IssuedSeed& seed : kept) lines.push_back(std::to_string(seed.seed) + " " + seed.ticket);
    // Taking the last seed stores an empty text, which Seeds reads as no seeds.
    store->SetString(RecordKeys::Seeds, Joined(lines));
    return first;
}

void RecordStore::ForgetSeeds() { store->DeleteKey(RecordKeys::Seeds); }

}  // namespace VantelAccount
