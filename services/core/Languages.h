#pragma once
// The languages the game ships and how one is chosen: the player's choice
// from the settings when it names a shipped language, otherwise the first of
// the system's preferred languages that the game ships, otherwise English.
// A choice is the language file's name ("german"); the empty choice follows
// the system.

#include <string>
#include <vector>

namespace Languages {

struct Shipped {
    const char* code;    // ISO 639-1, as the system names it
    const char* file;    // the language file's name, and the stored choice
    const char* nameId;  // id of the language's own name ("Deutsch")
};

// English first: it is the fallback of every other language.
const std::vector<Shipped>& All();
inline constexpr const char* Fallback = "english";

// The language file to load for `choice` and the system's `preferred` codes
// (most preferred first; "de", "pt-BR" and "de_AT" name the same family).
std::string Choose(const std::string& choice, const std::vector<std::string>& preferred);
// The choice after `choice` in the settings' cycle: the system's language,
// then every shipped language in turn, then the system's again. An unknown
// choice counts as the system's.
std::string Next(const std::string& choice);
// The shipped language of `file`, or nullptr.
const Shipped* Find(const std::string& file);

}  // namespace Languages
