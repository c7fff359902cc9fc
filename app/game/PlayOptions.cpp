#include "app/game/PlayOptions.h"

#include <cstdlib>
#include <stdexcept>

namespace VantelGame {

namespace {

bool ParseInt(const std::string& text, long long low, long long high, long long& out) {
    if (text.empty()) return false;
    std::size_t used = 0;
    long long value = 0;
    try {
        value = std::stoll(text, &used, 10);
    } catch (const std::exception&) {
        return false;
    }
    if (used != text.size() || value < low || value > high) return false;
    out = value;
    return true;
}

}  // namespace

PlayOptions ParsePlayOptions(const std::vector<std::string>& arguments) {
    PlayOptions options;
    for (std::size_t i = 0; i < arguments.size() && options.error.empty(); ++i) {
        std::string name = arguments[i];
        std::optional<std::string> inlineValue;
        if (name.rfind("--", 0) == 0) {
            if (const auto eq = name.find('='); eq != std::string::npos) {
                inlineValue = name.substr(eq + 1);
                name = name.substr(0, eq);
            }
        }
        // The option's value: after '=' or the next argument.
        auto value = [&](std::string& out) {
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= arguments.size()) {
                options.error = name + " needs a value";
                return false;
            }
            out = arguments[++i];
            return true;
        };
        auto noValue = [&] {
            if (inlineValue) options.error = name + " takes no value";
            return !inlineValue;
        };
        std::string text;
        long long number = 0;
        if (name == "--help" || name == "-h") {
            if (noValue()) options.help = true;
        } else if (name == "--version") {
            if (noValue()) options.version = true;
        } else if (name == "--windowed" || name == "--window") {
            if (noValue()) options.fullscreen = false;
        } else if (name == "--fullscreen") {
            if (noValue()) options.fullscreen = true;
        } else if (name == "--autoplay") {
            if (noValue()) options.autoplay = true;
        } else if (name == "--offscreen") {
            if (noValue()) options.offscreen = true;
        } else if (name == "--data-dir") {
            if (value(text)) {
                if (text.empty()) options.error = "--data-dir needs a folder";
                options.dataDir = text;
            }
        } else if (name == "--seed") {
            if (value(text)) {
                if (ParseInt(text, 0, 4294967295LL, number)) {
                    options.seed = static_cast<std::uint32_t>(number);
                } else {
                    options.error = "--seed needs a whole number from 0 to 4294967295, not '" + text + "'";
                }
            }
        } else if (name == "--frames") {
            if (value(text)) {
                if (ParseInt(text, 1, 100000000, number)) {
                    options.frames = static_cast<int>(number);
                } else {
                    options.error = "--frames needs a positive whole number, not '" + text + "'";
                }
            }
        } else if (name == "--screenshot") {
            if (value(text)) {
                if (text.empty()) options.error = "--screenshot needs a file name";
                options.screenshot = text;
            }
        } else if (name == "--score-server") {
            if (value(text)) {
                if (text.empty()) options.error = "--score-server needs a URL (http://host:port) or 'none'";
                options.scoreServer = text;
            }
        } else if (name == "--hold-in-state") {
            if (value(text)) {
                const auto colon = text.find(':');
                options.holdState = text.substr(0, colon);
                if (colon != std::string::npos) {
                    if (ParseInt(text.substr(colon + 1), 1, 1000000, number)) {
                        options.holdCount = static_cast<int>(number);
                    } else {
                        options.error = "--hold-in-state needs NAME or NAME:N with N a positive whole number, not '" + text + "'";
                    }
                }
                if (options.holdState.empty()) options.error = "--hold-in-state needs a state's name";
            }
        } else if (name == "--autoplay-menu") {
            if (value(text)) {
                if (text != "exit" && text != "restart") {
                    options.error = "--autoplay-menu needs 'exit' or 'restart', not '" + text + "'";
                }
                options.autoplayMenu = text;
            }
        } else if (name == "--size") {
            if (value(text)) {
                const auto x = text.find('x');
                long long w = 0, h = 0;
                if (x == std::string::npos || !ParseInt(text.substr(0, x), 320, 7680, w) ||
                    !ParseInt(text.substr(x + 1), 240, 4320, h)) {
                    options.error = "--size needs WIDTHxHEIGHT (320x240 to 7680x4320), not '" + text + "'";
                } else {
                    options.width = static_cast<int>(w);
                    options.height = static_cast<int>(h);
                }
            }
        } else {
            options.error = "unknown option '" + arguments[i] + "'";
        }
    }
    return options;
}

std::string UsageText(const std::string& program) {
    return "Usage: " + program +
           " [options]\n"
           "A card game: you and three robots lay out the rows of a deck, seven or nine.\n"
           "\n"
           "Options:\n"
           "  -h, --help           show this help and exit\n"
           "      --version        show the version and exit\n"
           "      --windowed       play in a window (the default)\n"
           "      --fullscreen     play on the whole screen\n"
           "      --data-dir DIR   keep the saved game, settings, log and picture (myava.jpg) in DIR\n"
           "                       (default: $VANTEL_DATA_DIR, else $XDG_DATA_HOME/vantel)\n"
           "      --seed N         start the random generator at N, for a game that can be repeated\n"
           "      --autoplay       a robot plays your seat, at four times the speed\n"
           "      --offscreen      run without a window (for tests and machines without a display)\n"
           "      --frames N       stop after N frames (offscreen: 600 when not given)\n"
           "      --screenshot F   save the last frame to the PNG file F when stopping\n"
           "      --size WxH       the size of the picture in pixels (default 1280x720)\n"
           "      --score-server URL  publish scores to the score server at URL (kept for later\n"
           "                       starts; 'none' forgets it)\n"
           "\n"
           "For tests:\n"
           "      --hold-in-state NAME[:N]  stop the frame loop once state NAME has become active\n"
           "                       the N-th time, print \"holding in NAME\" and wait to be killed\n"
           "      --autoplay-menu exit|restart  the autopilot leaves or restarts its game through\n"
           "                       the in-game menu once, after the first deal\n"
           "\n"
           "Keys: the arrow keys move a focus over your cards and the buttons, Enter or Space acts on it\n"
           "      as a tap would; Escape opens and closes the menu at the table and goes back on the\n"
           "      other screens; H on your turn lifts the card the \"Master\" robot would play.\n";
}

bool DisplayAvailable() {
#ifdef __EMSCRIPTEN__
    return true;  // the page's canvas
#endif
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // A driver chosen by hand (kmsdrm, a test's dummy) is the user's decision.
    return driver != nullptr && *driver != '\0';
}

std::string NoDisplayText(const std::string& program) {
    return program +
           ": this game needs a display to open its window, and none was found\n"
           "(neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
           "Run it on a desktop, or without a window:\n"
           "  " + program + " --offscreen --autoplay --frames 3000 --screenshot table.png\n"
           "or inside a virtual display:\n"
           "  xvfb-run -a -s \"-screen 0 1280x720x24\" " + program + "\n";
}

}  // namespace VantelGame
