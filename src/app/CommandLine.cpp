#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#ifndef LOWLIGHT_VERSION
#define LOWLIGHT_VERSION "0"
#endif

namespace app {

std::optional<Options> parseCommandLine(int argc, const char* const* argv, int& exitCode) {
    Options o;
    CLI::App cli{
        "Lowlight: a top-down stealth-tactics game. Without options it opens the main menu."};
    cli.set_version_flag("--version", std::string("lowlight ") + LOWLIGHT_VERSION);
    int level = -1;
    std::string data, log, input, record, trace, screenshot;
    std::uint64_t seed = 0;
    std::int64_t frames = 0;
    auto* levelOpt = cli.add_option("--level", level, "Start training level N (0 to 6) at once")
                         ->check(CLI::Range(0, 6));
    auto* dataOpt = cli.add_option("--data", data, "Read-only data folder (level files, audio)");
    auto* seedOpt = cli.add_option("--seed", seed, "Seed of the run's clock and random generators");
    auto* logOpt = cli.add_option("--log", log, "Also write the debug log to FILE");
    cli.add_flag("--headless", o.headless, "Run without a window, GL or audio device");
    auto* framesOpt =
        cli.add_option("--frames", frames, "Stop after N frames")->check(CLI::PositiveNumber);
    auto* dtOpt =
        cli.add_option("--dt", o.dt, "Frame delta of a headless run in seconds (default 1/60)")
            ->check(CLI::Range(1e-6, 1.0));
    auto* inputOpt =
        cli.add_option("--input", input, "Scripted input, JSON Lines")->check(CLI::ExistingFile);
    auto* recordOpt =
        cli.add_option("--record", record, "Write this run's input and frame deltas to FILE");
    auto* traceOpt =
        cli.add_option("--trace", trace, "Write one JSON line of state per frame to FILE");
    auto* shotOpt =
        cli.add_option("--screenshot", screenshot, "With --frames: save the last frame as PNG");
    cli.add_option(
           "--check-level", o.checkLevels,
           "Check level files (reading, entry lengths, grid bounds) and exit: 0 when all pass")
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
        if (shotOpt->count() > 0 && framesOpt->count() == 0) {
            throw CLI::ValidationError("--screenshot",
                                       "needs --frames N to know which frame to save");
        }
        if (shotOpt->count() > 0 && o.headless) {
            throw CLI::ValidationError("--screenshot",
                                       "needs a window; drop --headless "
                                       "(SDL_VIDEODRIVER=offscreen runs without a display)");
        }
        if (demoOpt->count() > 0 && levelOpt->count() > 0) {
            throw CLI::ValidationError("--demo", "opens its own scene; drop --level");
        }
        if (dtOpt->count() > 0 && !o.headless) {
            throw CLI::ValidationError("--dt",
                                       "sets the frame delta of a headless run; add --headless");
        }
    } catch (const CLI::ParseError& e) {
        exitCode = cli.exit(e);
        return std::nullopt;
    }
    if (levelOpt->count() > 0)
        o.level = level;
    if (dataOpt->count() > 0)
        o.data = data;
    if (seedOpt->count() > 0)
        o.seed = seed;
    if (logOpt->count() > 0)
        o.log = log;
    if (framesOpt->count() > 0)
        o.frames = frames;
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
