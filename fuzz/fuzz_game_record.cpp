// The game-record reader on arbitrary text: it either refuses the text with
// a message or reads a record that the writer writes back as the very same
// text (the form has one spelling per record). A record read is replayed
// too: the replay refuses or accepts it, and nothing escapes.

#include "model/GameRecord.h"
#include "model/GameReplay.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const VantelConsole::GameRecordRead read = VantelConsole::ReadGameRecord(text);
    if (!read.record) {
        if (read.error.empty()) std::abort();
        return 0;
    }
    if (!read.error.empty() || VantelConsole::WriteGameRecord(*read.record) != text) std::abort();
    // "Master" robots plan for milliseconds per card; the replay's paths are
    // the same at every level, so the fuzzer replays the quick ones.
    if (read.record->level != VantelConsole::RobotLevel::Master) {
        const VantelConsole::ReplayResult result =
            VantelConsole::ReplayGame(*read.record, {0, read.record->number - 1});
        if (result.accepted == !result.error.empty()) std::abort();
    }
    return 0;
}
