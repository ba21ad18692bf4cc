#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>

#include "engine/CheckedNumber.h"
#include "engine/InputScript.h"

#ifndef LOWLIGHT_VERSION
#define LOWLIGHT_VERSION "0"
#endif

namespace app {
namespace {

constexpr double kMinDt = 1e-6;
constexpr double kMaxDt = 1.0;
constexpr double kMinBudgetMs = 0.001;
constexpr double kMaxBudgetMs = 60000.0;

// Numbers are taken as text and converted here: CLI11's own conversions let "nan" through
// a range check and wrap or saturate integers too large for their type.
template <typename T>
T checkedOption(const CLI::Option* option, const std::string& text, double lo, double hi,
                const char* what) {
    const auto value = engine::parseCheckedNumber<T>(text, lo, hi);
    if (!value) {
        throw CLI::ValidationError(option->get_name(), "\"" + text + "\" is not " + what);
    }
    return *value;
}

// A seed uses every 64-bit value, more than a double holds exactly: read as an integer.
std::uint64_t seedOption(const CLI::Option* option, const std::string& text) {
    std::uint64_t seed = 0;
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, seed);
    if (ec != std::errc() || stop != end || text.empty()) {
        throw CLI::ValidationError(option->get_name(),
                                   "\"" + text + "\" is not a whole number from 0 to 2^64 - 1");
    }
    return seed;
}

// "720x1280": width and height, each whole from 1 to the largest side a script may give.
void windowOption(const CLI::Option* option, const std::string& text, Options& o) {
    const size_t x = text.find('x');
    const auto side = [&](std::string_view digits) {
        return engine::parseCheckedNumber<int>(digits, 1, engine::kMaxWindowSide);
    };
    const auto width = x == std::string::npos ? std::nullopt : side(text.substr(0, x));
    const auto height = x == std::string::npos ? std::nullopt : side(text.substr(x + 1));
    if (!width || !height) {
        throw CLI::ValidationError(option->get_name(),
                                   "\"" + text + "\" is not WIDTHxHEIGHT (as 720x1280) with " +
                                       "whole sides from 1 to " +
                                       std::to_string(engine::kMaxWindowSide));
    }
    o.windowWidth = *width;
    o.windowHeight = *height;
}

// The options that need a window, or its absence: --screenshot, --window, --uncapped and
// --dt.
void windowedOptions(bool shot, bool frames, bool dt, const CLI::Option* windowOpt,
                     const std::string& window, Options& o) {
    if (shot && !frames) {
        throw CLI::ValidationError("--screenshot", "needs --frames N to know which frame to save");
    }
    if (shot && o.headless) {
        throw CLI::ValidationError("--screenshot",
                                   "needs a window; drop --headless "
                                   "(SDL_VIDEODRIVER=offscreen runs without a display)");
    }
    if (o.uncapped && o.headless) {
        throw CLI::ValidationError("--uncapped",
                                   "frees a window's frame rate, and a headless run keeps none; "
                                   "drop --headless");
    }
    if (windowOpt->count() > 0 && o.headless) {
        throw CLI::ValidationError("--window",
                                   "sizes the window, and a headless run has none; drop "
                                   "--headless (a script's \"window\" line sizes a "
                                   "headless layout)");
    }
    if (windowOpt->count() > 0) {
        windowOption(windowOpt, window, o);
    }
    if (dt && !o.headless) {
        throw CLI::ValidationError("--dt",
                                   "sets the frame delta of a headless run; add --headless");
    }
}

// --frame-budget times the frames the headless loop runs; a window's frames wait for it.
void budgetOption(const CLI::Option* option, const std::string& text, Options& o) {
    o.frameBudgetMs = checkedOption<double>(option, text, kMinBudgetMs, kMaxBudgetMs,
                                            "a number of milliseconds from 0.001 to 60000");
    if (!o.headless) {
        throw CLI::ValidationError("--frame-budget",
                                   "times the frames of a headless run; add --headless");
    }
}

// --scene against the options that choose a scene of their own; --scene 1 alone is level 0.
void sceneOption(const CLI::Option* option, const std::string& text, bool level, bool demo,
                 Options& o) {
    o.scene = checkedOption<int>(option, text, 0, 2,
                                 "a scene from 0 to 2 (0 menu, 1 level, 2 prototype)");
    if (demo) {
        throw CLI::ValidationError("--scene", "--demo opens its own scene; drop one of them");
    }
    if (level && *o.scene != 1) {
        throw CLI::ValidationError("--scene",
                                   "--level starts the level scene (1); drop --level "
                                   "or use --scene 1");
    }
    if (*o.scene == 1 && !o.level) {
        o.level = 0;
    }
}

}  // namespace

std::optional<Options> parseCommandLine(int argc, const char* const* argv, int& exitCode) {
    Options o;
    CLI::App cli{
        "Lowlight: a top-down stealth-tactics game. Without options it opens the main menu."};
    cli.set_version_flag("--version", std::string("lowlight ") + LOWLIGHT_VERSION);
    std::string level, seed, frames, dt, budget;
    std::string data, log, input, record, trace, screenshot;
    auto* levelOpt = cli.add_option("--level", level, "Start training level N (0 to 6) at once");
    std::string scene;
    auto* sceneOpt = cli.add_option(
        "--scene", scene,
        "Open scene N at once: 0 the menu, 1 a level (--level N, else level 0), 2 the "
        "planning prototype");
    auto* dataOpt = cli.add_option("--data", data, "Read-only data folder (level files, audio)");
    auto* seedOpt = cli.add_option("--seed", seed, "Seed of the run's clock and random generators");
    auto* logOpt = cli.add_option("--log", log, "Also write the debug log to FILE");
    cli.add_flag("--headless", o.headless, "Run without a window, GL or audio device");
    auto* framesOpt = cli.add_option("--frames", frames, "Stop after N frames");
    auto* dtOpt =
        cli.add_option("--dt", dt, "Frame delta of a headless run in seconds (default 1/60)");
    auto* budgetOpt = cli.add_option(
        "--frame-budget", budget,
        "Headless: report each frame whose work takes more than MS milliseconds, the game's own "
        "frame (input, simulation, scene switch) without the writing of --trace and --record; "
        "exit 3 then");
    cli.add_flag("--uncapped", o.uncapped,
                 "Windowed: draw frames as fast as the machine can, whatever rate the scene asks "
                 "for (for measuring)");
    auto* inputOpt =
        cli.add_option("--input", input, "Scripted input, JSON Lines")->check(CLI::ExistingFile);
    auto* recordOpt =
        cli.add_option("--record", record, "Write this run's input and frame deltas to FILE");
    auto* traceOpt =
        cli.add_option("--trace", trace, "Write one JSON line of state per frame to FILE");
    auto* shotOpt =
        cli.add_option("--screenshot", screenshot, "With --frames: save the last frame as PNG");
    std::string window;
    auto* windowOpt =
        cli.add_option("--window", window, "Size of the window, WIDTHxHEIGHT (default 1280x720)");
    cli.add_option("--check-level", o.checkLevels,
                   "Check level files (reading, entry lengths, grid bounds, mechanisms) and exit: "
                   "0 when all pass")
        ->check(CLI::ExistingFile);
    std::string demo;
    auto* demoOpt =
        cli.add_option("--demo", demo,
                       "Open a developer scene instead of the menu: render (what is drawn), "
                       "blocks (10,000 blocks seen as in play, uncapped), blocks-wide (all of "
                       "them at once), empty (nothing, uncapped)")
            ->check(CLI::IsMember({"render", "blocks", "blocks-wide", "empty"}));
    try {
        cli.parse(argc, argv);
        if (levelOpt->count() > 0) {
            o.level = checkedOption<int>(levelOpt, level, 0, 6, "a level from 0 to 6");
        }
        if (sceneOpt->count() > 0) {
            sceneOption(sceneOpt, scene, levelOpt->count() > 0, demoOpt->count() > 0, o);
        }
        if (seedOpt->count() > 0) {
            o.seed = seedOption(seedOpt, seed);
        }
        if (framesOpt->count() > 0) {
            o.frames =
                checkedOption<std::int64_t>(framesOpt, frames, 1, engine::kMaxExactWholeNumber,
                                            "a whole number of frames, at least 1");
        }
        if (dtOpt->count() > 0) {
            o.dt = checkedOption<double>(dtOpt, dt, kMinDt, kMaxDt,
                                         "a number of seconds from 0.000001 to 1");
        }
        if (budgetOpt->count() > 0) {
            budgetOption(budgetOpt, budget, o);
        }
        if (demoOpt->count() > 0 && levelOpt->count() > 0) {
            throw CLI::ValidationError("--demo", "opens its own scene; drop --level");
        }
        windowedOptions(shotOpt->count() > 0, framesOpt->count() > 0, dtOpt->count() > 0, windowOpt,
                        window, o);
    } catch (const CLI::ParseError& e) {
        exitCode = cli.exit(e);
        return std::nullopt;
    }
    if (dataOpt->count() > 0)
        o.data = data;
    if (logOpt->count() > 0)
        o.log = log;
    if (inputOpt->count() > 0)
        o.input = input;
    if (recordOpt->count() > 0)
        o.record = record;
    if (traceOpt->count() > 0)
        o.trace = trace;
    if (shotOpt->count() > 0)
        o.screenshot = screenshot;
    if (demoOpt->count() > 0)
        o.demo = demo;
    exitCode = 0;
    return o;
}

}  // namespace app
