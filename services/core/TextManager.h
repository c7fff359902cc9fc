#pragma once
// The loaded language: one process-wide table from text ids to translations,
// read from "Languages/<name>.txt" through a replaceable resource loader.
//
// File format, read line by line (a trailing '\r' is dropped first):
//   msgid "<id>"        the rest after `msgid "`, without its last character
//   msgstr "<text>"     the rest after `msgstr "`, without its last character
// anything else is ignored. An entry is complete once both an id and a text
// were read since the last complete entry, in either order; a second id (or
// text) before that replaces the first. No escapes are interpreted. A later
// entry with the same id wins. "##" in a translation is a line break.
//
// A second table, the fallback language, answers the ids the loaded language
// lacks, so a file that falls behind the English one still shows a text.

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

class TextManager {
public:
    // Returns the resource's text, or nothing when there is none at `path`.
    using ResourceLoader = std::function<std::optional<std::string>(const std::string& path)>;

    // The one instance (created on first use).
    static TextManager& Instance();
    static TextManager& GetInstance() { return Instance(); }

    // Loads "Languages/" + filename + ".txt". No filename: drops the table
    // (lookups return their ids) and returns false. A missing resource is
    // logged ("[TextManager] <path> file not found.") and leaves the table as
    // it was; false. Otherwise logs "[TextManager] loading: <path>", replaces
    // the table with the file's entries and returns true.
    static bool LoadLanguage(const std::optional<std::string>& filename);
    // Loads "Languages/" + filename + ".txt" as the fallback table (logged and
    // false when missing; the fallback then stays as it was).
    static bool LoadFallback(const std::string& filename);
    // The name of the language loaded last (empty while none is loaded).
    static const std::string& Language();
    // The translation of `key` when loaded and not empty, else the fallback's
    // translation, else `key`; every "##" replaced by a line break. While a
    // language is loaded, an id that it lacks is logged once per id (until
    // the next load): "[TextManager] no <language> text for <id>".
    static std::string GetString(const std::string& key);

    // Where resources come from. The default loader finds nothing; the engine
    // installs its resource loader, tests a file or memory loader. Returns the previous one.
    static ResourceLoader SetResourceLoader(ResourceLoader loader);
    // A loader reading `root` + "/" + path from the file system.
    static ResourceLoader FileLoader(const std::string& root);
    // Drops both tables (as before any load), for tests.
    static void Reset();
    static bool HasTable();

private:
    static std::optional<std::string> LoadText(const std::string& filename);
    static void Parse(const std::string& text, std::unordered_map<std::string, std::string>& table);
};
