/*
 * Reads language files into a main and a fallback table and answers lookups from the two in that
 * order. LoadText fetches a file through the installed loader, which must therefore be set before
 * either load; Parse turns the text into table entries, and GetString reads them. Tables, language
 * name, loader and the ids already reported live in one shared state, while the instance itself
 * holds no data.
 */
#include "services/core/TextManager.h"

#include "services/core/ServiceLog.h"

#include <fstream>
#include <sstream>
#include <unordered_set>

namespace {
struct State {
    // No value means that no language is loaded: lookups then skip the fallback as well and log
    // nothing. An empty table still counts as loaded.
    std::optional<std::unordered_map<std::string, std::string>> textTable;
    std::unordered_map<std::string, std::string> fallbackTable;
    std::string language;
    std::unordered_set<std::string> reportedMissing;  // ids already logged as missing
    TextManager::ResourceLoader loader;
};

// The non-empty translation of `key` in `table`, or nullptr.
const std::string* Find(const std::unordered_map<std::string, std::string>& table, const std::string& key) {
    auto it = table.find(key);
    // An empty translation counts as missing, so an entry not yet translated falls through to the
    // fallback.
    return it != table.end() && !it->second.empty() ? &it->second : nullptr;
}

State& Shared() {
    static State state;
    return state;
}

constexpr std::string_view IdPrefix = "msgid \"";
constexpr std::string_view TextPrefix = "msgstr \"";

// The rest of the line after the prefix, without its last character.
std::string Rest(const std::string& line, std::string_view prefix) {
    std::string rest = line.substr(prefix.size());
    // The dropped character is expected to be the closing quote: msgid "textMove" leaves textMove.
    // With a space after the quote, the space would go and the quote would stay in the id.
    if (!rest.empty()) rest.pop_back();
    return rest;
}
}  // namespace

TextManager& TextManager::Instance() {
    static TextManager instance;
    return instance;
}

TextManager::ResourceLoader TextManager::SetResourceLoader(ResourceLoader loader) {
    ResourceLoader previous = std::move(Shared().loader);
    Shared().loader = std::move(loader);
    return previous;
}

TextManager::ResourceLoader TextManager::FileLoader(const std::string& root) {
    return [root](const std::string& path) -> std::optional<std::string> {
        // Binary mode keeps the bytes as stored; Parse strips carriage returns itself.
        std::ifstream in(root + "/" + path, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream text;
        // An empty file gives an empty text, which is a successful load of no entries.
        text << in.rdbuf();
        return text.str();
    };
}

// The loader stays installed, so a new load can follow directly.
void TextManager::Reset() {
    State& state = Shared();
    state.textTable.reset();
    state.fallbackTable.clear();
    state.language.clear();
    state.reportedMissing.clear();
}

const std::string& TextManager::Language() { return Shared().language; }

bool TextManager::HasTable() { return Shared().textTable.has_value(); }

void TextManager::Parse(const std::string& text, std::unordered_map<std::string, std::string>& table) {
    std::istringstream lines(text);
    std::string line;
    std::optional<std::string> id;
    std::optional<std::string> translation;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // compare clips the length to the line's end, so a line shorter than the prefix just fails
        // to match.
        if (line.compare(0, IdPrefix.size(), IdPrefix) == 0) {
            id = Rest(line, IdPrefix);
        } else if (line.compare(0, TextPrefix.size(), TextPrefix) == 0) {
            translation = Rest(line, TextPrefix);
        } else {
            continue;
        }
        if (id && translation) {
            table[*id] = *translation;
            id.reset();
            translation.reset();
        }
    }
}

bool TextManager::LoadLanguage(const std::optional<std::string>& filename) {
    Instance();
    State& state = Shared();
    if (!filename) {
        state.textTable.reset();
        return false;
    }
    std::optional<std::string> text = LoadText(*filename);
    if (!text) return false;
    if (!state.textTable) state.textTable.emplace();
    state.textTable->clear();
    Parse(*text, *state.textTable);
    state.language = *filename;
    // The new language lacks other ids than the old one, so reporting starts afresh.
    state.reportedMissing.clear();
    return true;
}

bool TextManager::LoadFallback(const std::string& filename) {
    std::optional<std::string> text = LoadText(filename);
    if (!text) return false;
    State& state = Shared();
    state.fallbackTable.clear();
    Parse(*text, state.fallbackTable);
    return true;
}

std::optional<std::string> TextManager::LoadText(const std::string& filename) {
    const State& state = Shared();
    const std::string path = "Languages/" + filename + ".txt";
    std::optional<std::string> text = state.loader ? state.loader(path) : std::nullopt;
    if (!text)
        ServiceLog::Error("[TextManager] " + path + " file not found.");
    else
        ServiceLog::Info("[TextManager] loading: " + path);
    return text;
}

std::string TextManager::GetString(const std::string& key) {
    State& state = Shared();
    std::string result = key;
    if (state.textTable) {
        if (const std::string* text = Find(*state.textTable, key)) {
            result = *text;
        } else {
            if (const std::string* fallback = Find(state.fallbackTable, key)) result = *fallback;
            // insert reports true only for an id not yet in the set, which limits the log to one
            // line per id. The line is written even when the fallback supplied a text.
            if (!key.empty() && state.reportedMissing.insert(key).second)
                ServiceLog::Error("[TextManager] no " + state.language + " text for " + key);
        }
    }
    // Applies to ids and fallback texts too. Moving on by one passes the inserted line break:
    // "a####b" gets two breaks, "a###b" one break followed by "#".
    for (size_t pos = result.find("##"); pos != std::string::npos; pos = result.find("##", pos + 1)) {
        result.replace(pos, 2, "\n");
    }
    return result;
}
