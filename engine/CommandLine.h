#pragma once
// Command lines read with CLI11, the same way in every program of the
// project: the options are described once in a CLI::App, which both parses
// and writes --help, and a line that cannot be read gets one kind of error,
// a single sentence that names the option and what it needs
// ("--seed needs a whole number from 0 to 4294967295, not '12abc'"),
// printed as ErrorText does. Header only: CLI11 is a header library, and the
// tools that use this need nothing else of the engine.

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

namespace Engine::CommandLine {

// A whole number from `low` to `high`. `what` replaces "a whole number from
// low to high" in the error.
inline CLI::Validator WholeNumber(long long low, long long high, std::string what = {}) {
    if (what.empty()) what = "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
    return CLI::Validator(
        [low, high, what](std::string& text) -> std::string {
            std::size_t used = 0;
            long long value = 0;
            try {
                value = std::stoll(text, &used, 10);
            } catch (const std::exception&) {
                used = 0;
            }
            if (text.empty() || used != text.size() || value < low || value > high)
                return "needs " + what + ", not '" + text + "'";
            return {};
        },
        "");
}

// A number (decimals allowed) above `low`.
inline CLI::Validator NumberAbove(double low) {
    return CLI::Validator(
        [low](std::string& text) -> std::string {
            std::size_t used = 0;
            double value = 0;
            try {
                value = std::stod(text, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            if (text.empty() || used != text.size() || !(value > low))
                return "needs a number above " + CLI::detail::to_string(low) + ", not '" + text + "'";
            return {};
        },
        "");
}

// Any text but the empty one; `what` says what it should be ("a folder").
inline CLI::Validator NotEmpty(std::string what) {
    return CLI::Validator([what](std::string& text) -> std::string { return text.empty() ? "needs " + what : ""; }, "");
}

// Parses `arguments` (without the program's name) with `app`. Empty when the
// line was understood; otherwise the one sentence that says what was wrong.
inline std::string Parse(CLI::App& app, const std::vector<std::string>& arguments) {
    std::vector<std::string> words;
    for (const std::string& argument : arguments) {
        const auto eq = argument.find('=');
        const CLI::Option* option = argument.rfind("--", 0) == 0 && eq != std::string::npos
                                        ? app.get_option_no_throw(argument.substr(0, eq))
                                        : nullptr;
        if (option == nullptr) {
            words.push_back(argument);
        } else if (option->get_items_expected_max() == 0) {
            // A switch given a value ("--autoplay=yes") is refused rather than read as true or false.
            return argument.substr(0, eq) + " takes no value";
        } else {
            // "--data-dir=" is an empty value (which the option's check judges), not a missing one.
            words.push_back(argument.substr(0, eq));
            words.push_back(argument.substr(eq + 1));
        }
    }
    try {
        // CLI11 takes the arguments last first.
        app.parse(std::vector<std::string>(words.rbegin(), words.rend()));
    } catch (const CLI::ExtrasError&) {
        const std::vector<std::string> extra = app.remaining();
        return "unknown option '" + (extra.empty() ? std::string() : extra.front()) + "'";
    } catch (const CLI::ValidationError& error) {
        // "--seed: needs ..." as "--seed needs ...".
        std::string text = error.what();
        if (const auto colon = text.find(": "); colon != std::string::npos) text.replace(colon, 2, " ");
        return text;
    } catch (const CLI::ArgumentMismatch& error) {
        const std::string text = error.what();
        const auto colon = text.find(':');
        return (colon == std::string::npos ? text : text.substr(0, colon)) + " needs a value";
    } catch (const CLI::ParseError& error) {
        return error.what();
    }
    return {};
}

// The error as the programs print it, with the way to the help.
inline std::string ErrorText(const std::string& program, const std::string& problem) {
    return program + ": " + problem + "\nTry '" + program + " --help'.\n";
}

}  // namespace Engine::CommandLine
