/*
 * Creates a uniquely named folder and removes it with its owner; also reads whole files for tests.
 */
#include "tests/support/TempFolder.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace TestSupport {

TempFolder::TempFolder(const std::string& tag) {
    const std::string pattern = (std::filesystem::temp_directory_path() / (tag + "-XXXXXX")).string();
    // mkdtemp writes the chosen name over the X characters, so it needs a writable,
    // null-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot create a temp folder like " + pattern);
    path = name.data();
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The error_code overload reports failure without throwing a filesystem error from the
    // destructor.
    std::filesystem::remove_all(path, ignored);
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace TestSupport
