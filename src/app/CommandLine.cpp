#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>

#include "engine/CheckedNumber.h"
#include "engine/InputScript.h"

#ifndef LOWLIGHT_VERSION
// Used when the build defines no version, so --version still has something to print.
#define LOWLIGHT_VERSION "0"
#endif

namespace app {
namespace {

// The refusal messages spell these limits out again as text, so a changed limit needs its message
// changed too.
constexpr double kMinDt = 1e-6;
constexpr double kMaxDt = 1.0;
constexpr double kMinBudgetMs = 0.001;
constexpr double kMaxBudgetMs = 60000.0;

// Numbers are taken as text and converted here: CLI11's own conversions let "nan" through
// a range check and wrap or saturate integers too large for their type.
template <typename T>
T checkedOption(const CLI::Option* option, const std::string& text, double lo, double hi,
                const char* what) {
    // The limits travel as doubles even when T is an integer, so they must be values a double
    // holds exactly.
    const auto value = engine::parseCheckedNumber<T>(text, lo, hi);
    if (!value) {
        // `what` finishes the sentence: --level 9 gives "9" is not a level from 0 to 6. A
        // ValidationError is a ParseError, so the handler in parseCommandLine catches it.
        throw CLI::ValidationError(option->get_name(), "\"" + text + "\" is not " + what);
    }
    return *value;
}

// A seed uses every 64-bit value, more than a double holds exactly: read as an integer.
std::uint64_t seedOption(const CLI::Option* option, const std::string& text) {
    std::uint64_t seed = 0;
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, seed);
    // from_chars stops at the first character it cannot use, so "12x" converts to 12 with `stop`
    // short of the end and is refused here. A value past 2^64 - 1 sets `ec`, and so does a minus
    // sign.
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
    // The string made by substr lives until the end of this statement, long enough for the view
    // that `side` takes of it. Without an "x" both sides stay empty and fail the same test as a
    // bad number.
    const auto width = x == std::string::npos ? std::nullopt : side(text.substr(0, x));
    const auto height = x == std::string::npos ? std::nullopt : side(text.substr(x + 1));
    if (!width || !height) {
        throw CLI::ValidationError(option->get_name(),
                                   "\"" + text + "\" is not WIDTHxHEIGHT (as 720x1280) with " +
                                       "whole sides from 1 to " +
                                       std::to_string(engine::kMaxWindowSide));
    }
    // Written after both sides have passed, so a refused size leaves the defaults untouched.
    o.windowWidth = *width;
    o.windowHeight = *height;
}

// The options that need a window, or its absence: --screenshot, --window, --uncapped and
// --dt.
void windowedOptions(bool shot, bool frames, bool dt, const CLI::Option* windowOpt,
                     const std::string& window, Options& o) {
    // The first failing test decides the message: --screenshot with --headless and no --frames is
    // told about --frames.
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
        // Converted after the headless test, so --window with --headless is refused for the
        // pairing whatever its text says.
        windowOption(windowOpt, window, o);
    }
    // The value itself was converted earlier, so a malformed --dt is reported as such before this
    // test is reached.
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
    // --scene 1 --level 3 agree and pass; --scene 2 --level 3 would name two different scenes.
    if (level && *o.scene != 1) {
        throw CLI::ValidationError("--scene",
                                   "--level starts the level scene (1); drop --level "
                                   "or use --scene 1");
    }
    // A level already given is kept: --scene 1 --level 3 starts level 3, while --scene 1 alone
    // starts level 0. This relies on o.level having been set before the call.
    if (*o.scene == 1 && !o.level) {
        o.level = 0;
    }
}

// An option CLI11 reads as text, kept for the checks and conversions made here once the
// whole line is parsed. CLI11 writes into `text`, so a RawOption stays where it was declared.
struct RawOption {
    CLI::Option* option = nullptr;
    std::string text;
    bool given() const { return option->count() > 0; }
};

struct RawOptions {
    RawOption level, scene, data, seed, log, frames, dt, budget;
    RawOption input, record, trace, screenshot, window, demo, settings;
};

void add(CLI::App& cli, RawOption& raw, const char* name, const char* description) {
    raw.option = cli.add_option(name, raw.text, description);
}

// What the run opens and how its frames run.
void declareRunOptions(CLI::App& cli, RawOptions& raw, Options& o) {
    add(cli, raw.level, "--level", "Start training level N (0 to 6) at once");
    add(cli, raw.scene, "--scene",
        "Open scene N at once: 0 the menu, 1 a level (--level N, else level 0), 2 the "
        "planning prototype");
    add(cli, raw.data, "--data", "Read-only data folder (level files, audio)");
    add(cli, raw.seed, "--seed", "Seed of the run's clock and random generators");
    add(cli, raw.log, "--log", "Also write the debug log to FILE");
    cli.add_flag("--headless", o.headless, "Run without a window, GL or audio device");
    add(cli, raw.frames, "--frames", "Stop after N frames");
    add(cli, raw.dt, "--dt", "Frame delta of a headless run in seconds (default 1/60)");
    add(cli, raw.budget, "--frame-budget",
        "Headless: report each frame whose work takes more than MS milliseconds, the game's own "
        "frame (input, simulation, scene switch) without the writing of --trace and --record; "
        "exit 3 then");
    cli.add_flag("--uncapped", o.uncapped,
                 "Windowed: draw frames as fast as the machine can, whatever rate the scene asks "
                 "for (for measuring)");
}

// What the run reads and writes, its window, and the runs that are not a game.
void declareFileOptions(CLI::App& cli, RawOptions& raw, Options& o) {
    add(cli, raw.input, "--input", "Scripted input, JSON Lines");
    raw.input.option->check(CLI::ExistingFile);
    add(cli, raw.record, "--record", "Write this run's input and frame deltas to FILE");
    add(cli, raw.trace, "--trace", "Write one JSON line of state per frame to FILE");
    add(cli, raw.screenshot, "--screenshot", "With --frames: save the last frame as PNG");
    add(cli, raw.window, "--window", "Size of the window, WIDTHxHEIGHT (default 1280x720)");
    add(cli, raw.settings, "--settings",
        "Read and keep the player's settings in FILE (default: settings.json in "
        "$XDG_CONFIG_HOME/lowlight; headless, --input and --record runs read none without it)");
    cli.add_option("--check-level", o.checkLevels,
                   "Check level files (reading, entry lengths, grid bounds, mechanisms) and exit: "
                   "0 when all pass")
        ->check(CLI::ExistingFile);
    add(cli, raw.demo, "--demo",
        "Open a developer scene instead of the menu: render (what is drawn), "
        "blocks (10,000 blocks seen as in play, uncapped), blocks-wide (all of "
        "them at once), empty (nothing, uncapped)");
    raw.demo.option->check(CLI::IsMember({"render", "blocks", "blocks-wide", "empty"}));
}

// The numbers and the options that rule each other out; throws CLI11's ValidationError,
// which the parse reports like its own errors.
void checkOptions(const RawOptions& raw, Options& o) {
    if (raw.level.given()) {
        o.level = checkedOption<int>(raw.level.option, raw.level.text, 0, 6, "a level from 0 to 6");
    }
    if (raw.scene.given()) {
        sceneOption(raw.scene.option, raw.scene.text, raw.level.given(), raw.demo.given(), o);
    }
    if (raw.seed.given()) {
        o.seed = seedOption(raw.seed.option, raw.seed.text);
    }
    if (raw.frames.given()) {
        o.frames = checkedOption<std::int64_t>(raw.frames.option, raw.frames.text, 1,
                                               engine::kMaxExactWholeNumber,
                                               "a whole number of frames, at least 1");
    }
    if (raw.dt.given()) {
        o.dt = checkedOption<double>(raw.dt.option, raw.dt.text, kMinDt, kMaxDt,
                                     "a number of seconds from 0.000001 to 1");
    }
    if (raw.budget.given()) {
        budgetOption(raw.budget.option, raw.budget.text, o);
    }
    if (raw.demo.given() && raw.level.given()) {
        throw CLI::ValidationError("--demo", "opens its own scene; drop --level");
    }
    windowedOptions(raw.screenshot.given(), raw.frames.given(), raw.dt.given(), raw.window.option,
                    raw.window.text, o);
}

// The options taken as they are: folders, files and the demo's name.
void takeTexts(const RawOptions& raw, Options& o) {
    const auto take = [](const RawOption& from, std::optional<std::string>& to) {
        if (from.given()) {
            to = from.text;
        }
    };
    take(raw.data, o.data);
    take(raw.log, o.log);
    take(raw.input, o.input);
    take(raw.record, o.record);
    take(raw.trace, o.trace);
    take(raw.screenshot, o.screenshot);
    take(raw.demo, o.demo);
    take(raw.settings, o.settings);
}

}  // namespace

std::optional<Options> parseCommandLine(int argc, const char* const* argv, int& exitCode) {
    Options o;
    CLI::App cli{
        "Lowlight: a top-down stealth-tactics game. Without options it opens the main menu."};
    cli.set_version_flag("--version", std::string("lowlight ") + LOWLIGHT_VERSION);
    RawOptions raw;
    declareRunOptions(cli, raw, o);
    declareFileOptions(cli, raw, o);
    try {
        cli.parse(argc, argv);
        checkOptions(raw, o);
    } catch (const CLI::ParseError& e) {
        exitCode = cli.exit(e);
        return std::nullopt;
    }
    takeTexts(raw, o);
    exitCode = 0;
    return o;
}

}  // namespace app
