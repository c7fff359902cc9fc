/*
 * Matches a stored choice, or else the system's language codes, against a small table of shipped
 * languages. The table's order matters: Next steps through it, starting from its first entry.
 */
#include "services/core/Languages.h"

#include <cctype>

namespace Languages {

const std::vector<Shipped>& All() {
    static const std::vector<Shipped> all = {{"en", "english", "textLanguageEnglish"},
                                             {"de", "german", "textLanguageGerman"},
                                             {"ru", "russian", "textLanguageRussian"}};
    return all;
}

const Shipped* Find(const std::string& file) {
    for (const Shipped& language : All())
        if (file == language.file) return &language;
    return nullptr;
}

std::string Choose(const std::string& choice, const std::vector<std::string>& preferred) {
    if (Find(choice) != nullptr) return choice;
    for (const std::string& code : preferred) {
        std::string family;
        // Keeps the part before region or encoding, in lower case: "de_AT.UTF-8" gives "de", which
        // selects german.
        for (char c : code) {
            if (c == '-' || c == '_' || c == '.') break;
            family += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        for (const Shipped& language : All())
            if (family == language.code) return language.file;
    }
    return Fallback;
}

std::string Next(const std::string& choice) {
    const std::vector<Shipped>& all = All();
    if (Find(choice) == nullptr) return all.front().file;
    for (size_t i = 0; i + 1 < all.size(); ++i)
        if (choice == all[i].file) return all[i + 1].file;
    // Reached for the last entry, since the loop stops one short of it: english, german, russian,
    // then the system's language again.
    return "";
}

}  // namespace Languages
