#pragma once
// The two ways to run a session: headless (no window, fixed frame delta) and windowed.

namespace app {

class Session;

/// Runs frames of `--dt` seconds (or the script's) until --frames, quit or a failed write
/// (see Session::close). Returns 0, or 1 at once, saying why on stderr, when the level's
/// file cannot be read; with --frame-budget, 3 when any frame's work took longer (each
/// such frame named on stderr as it ends).
int runHeadless(Session& session);

/// Opens the window and runs until it is closed, the game quits, --frames is reached or the
/// session is otherwise finished (see Session::finished).
/// Returns non-zero when the window or GL context cannot be made or the screenshot cannot
/// be written (the message already printed).
int runWindowed(Session& session);

}  // namespace app
