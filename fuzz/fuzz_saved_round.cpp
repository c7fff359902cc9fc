// The saved-round reader on arbitrary text: it either builds an engine
// whose string reads back identically, or throws FormatError. Nothing else.

#include "model/ModelErrors.h"
#include "model/VantelManager.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const VantelConsole::VantelManager manager(text);
        const std::string written = manager.GetSyncString();
        const VantelConsole::VantelManager again(written);
        if (again.GetSyncString() != written) {
            std::abort();
        }
        // Whatever was accepted must be playable without faults.
        VantelConsole::VantelManager play(written);
        if (play.Field().CountRun() > 0 && !play.CheckGameOver()) {
            if (play.CheckAvailable()) {
                play.AutoRun();
            } else {
                play.PayPass();
            }
        }
    } catch (const VantelConsole::FormatError&) {}
    return 0;
}
