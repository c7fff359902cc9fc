/*
 * Reads the engine's command-line options into an AppConfig and writes their help text. Both entry
 * points hand a fresh CLI11 app to Describe, which binds each option to a config field. The size
 * goes through a string first and is split into width and height after parsing.
 */
#include <cstdio>
#include <stdexcept>

#include "engine/Application.h"
#include "engine/CommandLine.h"

namespace Engine {

namespace {

// The one table of the engine's options: parsing and --help both come from it.
void Describe(CLI::App& app, AppConfig& config, std::string& size) {
    app.add_option("--data-dir", config.dataFolder, "the folder of the store and the log")
        ->check(CommandLine::NotEmpty("a folder"));
    app.add_option("--assets", config.assetsRoot, "the folder the text resources are read from")
        ->check(CommandLine::NotEmpty("a folder"));
    app.add_flag_callback(
        "--offscreen", [&config] { config.mode = AppConfig::Mode::Offscreen; },
        "no window: frames are drawn into memory");
    app.add_flag_callback(
        "--window", [&config] { config.mode = AppConfig::Mode::Window; }, "a window (the default)");
    app.add_option("--fixed-dt", config.fixedDeltaTime, "every frame covers exactly this many seconds")
        ->check(CommandLine::NumberAbove(0));
    app.add_option("--size", size, "the logical screen size, WIDTHxHEIGHT")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                int w = 0, h = 0;
                char end = 0;
                // The trailing %c catches leftovers: "1280x720" fills two fields and passes,
                // "1280x720p" fills three and is refused, as are empty text and zero or negative
                // sides.
                if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &end) != 2 || w <= 0 || h <= 0)
                    return "needs WIDTHxHEIGHT, not '" + text + "'";
                return {};
            },
            ""));
}

}  // namespace

void AppConfig::ParseCommandLine(int argc, char** argv) {
    // Options write into a copy, so a line that fails halfway leaves this config untouched.
    AppConfig parsed = *this;
    std::string size;
    CLI::App app("", argc > 0 && argv[0] ? argv[0] : "");
    // Called without a name, this removes CLI11's own --help flag.
    app.set_help_flag();
    Describe(app, parsed, size);
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (const std::string problem = CommandLine::Parse(app, arguments); !problem.empty())
        throw std::invalid_argument(problem);
    // An empty string means --size was not given, and the current width and height stay.
    if (!size.empty()) std::sscanf(size.c_str(), "%dx%d", &parsed.width, &parsed.height);
    *this = parsed;
}

std::string AppConfig::CommandLineHelp(const std::string& program) {
    AppConfig config;
    std::string size;
    CLI::App app("", program);
    app.set_help_flag();
    Describe(app, config, size);
    return app.help();
}

}  // namespace Engine
