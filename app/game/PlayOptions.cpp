/*
 * Reads the command line into PlayOptions and writes the help and no-display texts. Describe binds
 * the options to a Parsed: flags and plain texts go straight into its PlayOptions, while seed,
 * size, frames and hold stay text until ParsePlayOptions converts them. That conversion comes
 * after the error check, because the validators attached in Describe are what limit those texts to
 * numbers in range. UsageText runs the same Describe without parsing, so the help lists the
 * options the parser accepts. DisplayAvailable and NoDisplayText stand apart and use none of this.
 */
#include "app/game/PlayOptions.h"

#include "app/game/KeyShortcuts.h"

#include <cstdlib>
#include <string>

#include "engine/CommandLine.h"

namespace VantelGame {

namespace {

namespace CommandLine = Engine::CommandLine;

constexpr const char* Description = "A card game: you and three robots lay out the rows of a deck, seven or nine.";
constexpr const char* Footer =
    "Keys: the arrow keys move a focus over your cards and the buttons, Enter or Space acts on it\n"
    "      as a tap would; Escape opens and closes the menu at the table and goes back on the\n"
    "      other screens; H on your turn lifts the card the \"Master\" robot would play.\n"
    "      Buttons used often have a key of their own:\n";

// What the table writes into; turned into PlayOptions after the parse.
struct Parsed {
    PlayOptions options;
    // These four are kept as text so that empty can mean not given, which leaves the defaults of
    // PlayOptions in place.
    std::string seed;
    std::string size;
    std::string frames;
    std::string hold;
    // Compared with the parse order later to tell which of the two came last.
    CLI::Option* windowed = nullptr;
    CLI::Option* fullscreen = nullptr;
};

// The one table of the game's options: parsing and --help both come from it.
void Describe(CLI::App& app, Parsed& parsed) {
    PlayOptions& o = parsed.options;
    app.set_help_flag();  // -h/--help is an option of ours: it may come with others
    app.add_flag("-h,--help", o.help, "show this help and exit");
    app.add_flag("--version", o.version, "show the version and exit");
    // The callback is empty because this flag and --fullscreen share one setting; ParsePlayOptions
    // settles it from their order.
    parsed.windowed = app.add_flag_callback(
        "--windowed,--window", [] {}, "play in a window (the default)");
    parsed.fullscreen = app.add_flag_callback(
        "--fullscreen", [] {}, "play on the whole screen");
    app.add_option("--data-dir", o.dataDir,
                   "keep the saved game, settings, log and picture (myava.jpg) in DIR\n"
                   "(default: $VANTEL_DATA_DIR, else $XDG_DATA_HOME/vantel)")
        ->type_name("DIR")
        ->check(CommandLine::NotEmpty("a folder"));
    // The upper limit is the largest 32-bit unsigned value, so the later cast to uint32_t loses
    // nothing.
    app.add_option("--seed", parsed.seed, "start the random generator at N, for a game that can be repeated")
        ->type_name("N")
        ->check(CommandLine::WholeNumber(0, 4294967295LL));
    app.add_flag("--autoplay", o.autoplay, "a robot plays your seat, at four times the speed");
    app.add_flag("--offscreen", o.offscreen, "run without a window (for tests and machines without a display)");
    app.add_option("--frames", parsed.frames, "stop after N frames (offscreen: 600 when not given)")
        ->type_name("N")
        ->check(CommandLine::WholeNumber(1, 100000000, "a positive whole number"));
    app.add_option("--screenshot", o.screenshot, "save the last frame to the PNG file F when stopping")
        ->type_name("F")
        ->check(CommandLine::NotEmpty("a file name"));
    app.add_option("--size", parsed.size, "the size of the picture in pixels (default 1280x720)")
        ->type_name("WxH")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                // The text is split at the first x, so "1280x720" is tested as 1280 and 720; an
                // empty result accepts it, any other text becomes the error.
                const auto x = text.find('x');
                const std::string width = x == std::string::npos ? text : text.substr(0, x);
                const std::string height = x == std::string::npos ? "" : text.substr(x + 1);
                std::string w = width, h = height;
                if (x == std::string::npos || !CommandLine::WholeNumber(320, 7680)(w).empty() ||
                    !CommandLine::WholeNumber(240, 4320)(h).empty())
                    return "needs WIDTHxHEIGHT (320x240 to 7680x4320), not '" + text + "'";
                return {};
            },
            ""));
    app.add_option("--score-server", o.scoreServer,
                   "publish scores to the score server at URL (kept for later starts; 'none' forgets it)")
        ->type_name("URL")
        ->check(CommandLine::NotEmpty("a URL (http://host:port) or 'none'"));
    app.add_option("--hold-in-state", parsed.hold,
                   "stop the frame loop once state NAME has become active the N-th time (1 unless\n"
                   "given), print \"holding in NAME\" and wait to be killed")
        ->type_name("NAME[:N]")
        ->group("For tests")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                const auto colon = text.find(':');
                // Without a colon substr takes the whole text, so "NAME" passes and ":3" fails
                // here.
                if (text.substr(0, colon).empty()) return "needs a state's name";
                std::string count = colon == std::string::npos ? "1" : text.substr(colon + 1);
                if (!CommandLine::WholeNumber(1, 1000000)(count).empty())
                    return "needs NAME or NAME:N with N a positive whole number, not '" + text + "'";
                return {};
            },
            ""));
    app.add_option("--autoplay-menu", o.autoplayMenu,
                   "the autopilot leaves (exit) or restarts (restart) its game through the in-game\n"
                   "menu once, after the first deal")
        ->type_name("exit|restart")
        ->group("For tests")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                return text == "exit" || text == "restart" ? "" : "needs 'exit' or 'restart', not '" + text + "'";
            },
            ""));
}

}  // namespace

PlayOptions ParsePlayOptions(const std::vector<std::string>& arguments) {
    // Declared before app, so it outlives the options that hold references to its fields.
    Parsed parsed;
    CLI::App app(Description, "vantel");
    Describe(app, parsed);
    PlayOptions& options = parsed.options;
    options.error = CommandLine::Parse(app, arguments);
    // Leaves before the conversions below: std::stoi and std::stoull throw on text that is not a
    // number, and the texts may have failed their checks.
    if (!options.error.empty()) return options;
    // std::stoull, since a seed may go up to 4294967295, more than an int can hold.
    if (!parsed.seed.empty()) options.seed = static_cast<std::uint32_t>(std::stoull(parsed.seed));
    if (!parsed.frames.empty()) options.frames = std::stoi(parsed.frames);
    if (!parsed.hold.empty()) {
        const auto colon = parsed.hold.find(':');
        options.holdState = parsed.hold.substr(0, colon);
        // "NAME:3" gives NAME and 3; without a colon holdCount keeps its 1.
        if (colon != std::string::npos) options.holdCount = std::stoi(parsed.hold.substr(colon + 1));
    }
    if (!parsed.size.empty()) {
        const auto x = parsed.size.find('x');
        // Needs no test for npos: the validator of --size refused text without an x.
        options.width = std::stoi(parsed.size.substr(0, x));
        options.height = std::stoi(parsed.size.substr(x + 1));
    }
    // --windowed and --fullscreen: the last one given wins.
    for (const CLI::Option* option : app.parse_order()) {
        // Later entries overwrite earlier ones: "--fullscreen --windowed" ends in a window, and
        // with neither flag the default stays.
        if (option == parsed.windowed) options.fullscreen = false;
        if (option == parsed.fullscreen) options.fullscreen = true;
    }
    return options;
}

std::string UsageText(const std::string& program) {
    Parsed parsed;
    CLI::App app(Description, program);
    Describe(app, parsed);
    // The footer's last line ends in a colon and introduces the shortcut lines, so they have to
    // follow it directly.
    app.footer(Footer + KeyShortcutsText());
    return app.help();
}

bool DisplayAvailable() {
#ifdef __EMSCRIPTEN__
    return true;  // the page's canvas
#endif
    // An empty variable counts as unset. Only the environment is read; no connection to a display
    // is tried.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // A driver chosen by hand (kmsdrm, a test's dummy) is the user's decision.
    return driver != nullptr && *driver != '\0';
}

// The program name is put into both example commands so they can be copied as they stand; --frames
// makes the offscreen one stop by itself.
std::string NoDisplayText(const std::string& program) {
    return program +
           ": this game needs a display to open its window, and none was found\n"
           "(neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
           "Run it on a desktop, or without a window:\n"
           "  " +
           program +
           " --offscreen --autoplay --frames 3000 --screenshot table.png\n"
           "or inside a virtual display:\n"
           "  xvfb-run -a -s \"-screen 0 1280x720x24\" " +
           program + "\n";
}

}  // namespace VantelGame
