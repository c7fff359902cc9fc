// The account string reader on arbitrary text: an account whose string
// reads back identically, or FormatError. Nothing else.

#include "account/PlayerAccount.h"
#include "model/ModelErrors.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        VantelAccount::PlayerAccount account(text);
        const std::string written = account.ToData();
        if (VantelAccount::PlayerAccount(written).ToData() != written) {
            std::abort();
        }
        account.StartGame();
    } catch (const VantelConsole::FormatError&) {}
    return 0;
}
