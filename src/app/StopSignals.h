#pragma once
// SIGTERM and SIGINT (Ctrl-C) end a run cleanly: the frame under way is finished, the
// trace, the recording and the log are closed whole, and only then does the program end
// as the signal would have ended it, so a shell sees 143 or 130 and a script that runs
// the game stops with it. A second signal ends the program at once.

namespace app {

/// Catches SIGTERM and SIGINT from now on.
void catchStopSignals();
/// The signal that asked the run to stop, or 0 while none did.
int stopSignal();
/// "SIGTERM", "SIGINT".
const char* stopSignalName(int signal);
/// Ends the process by `signal` with its default action (the exit status is 128 +
/// `signal`); returns 128 + `signal` only where that action would not end it.
int endByStopSignal(int signal);

}  // namespace app
