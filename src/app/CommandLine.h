#pragma once
// The program's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    std::optional<int> level;  ///< --level N (0 to 6): as if its button was pressed
    /// --scene N: 0 the menu, 1 a level (--level N, level 0 without it), 2 the prototype.
    std::optional<int> scene;
    std::optional<std::string> data;        ///< --data DIR
    std::optional<std::uint64_t> seed;      ///< --seed N
    std::optional<std::string> log;         ///< --log FILE
    bool headless = false;                  ///< --headless
    std::optional<std::int64_t> frames;     ///< --frames N, at least 1
    double dt = 1.0 / 60.0;                 ///< --dt S (0.000001 to 1), headless frame delta
    std::optional<std::string> input;       ///< --input FILE
    std::optional<std::string> record;      ///< --record FILE
    std::optional<std::string> trace;       ///< --trace FILE
    std::optional<std::string> screenshot;  ///< --screenshot FILE
    /// --settings FILE: the player's settings, read and kept there instead of the config
    /// folder's settings.json; the only way a headless, --input or --record run reads any.
    std::optional<std::string> settings;
    int windowWidth = 1280;  ///< --window WxH, sides 1 to 16384 (windowed)
    int windowHeight = 720;
    std::optional<std::string> demo;       ///< --demo NAME: a developer scene instead of the menu
    std::vector<std::string> checkLevels;  ///< --check-level FILE...: check level files and exit
    /// --frame-budget MS (0.001 to 60000, headless): a frame whose work takes longer is
    /// named on stderr, and the run then ends with exit code 3.
    std::optional<double> frameBudgetMs;
    /// --uncapped (windowed): frames follow one another as fast as the machine draws them,
    /// whatever rate the scene asks for; for measuring a level's drawing.
    bool uncapped = false;
};

/// Parses the command line. Returns nullopt when the program should stop at once with
/// `exitCode` (0 after --help or --version, non-zero after a refused option, with the
/// message already printed).
std::optional<Options> parseCommandLine(int argc, const char* const* argv, int& exitCode);

}  // namespace app
