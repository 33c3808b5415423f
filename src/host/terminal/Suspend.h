// Stop and continue as full-screen terminal programs do: on SIGTSTP the terminal is
// given back before the program stops; on SIGCONT it is taken again and whoever shows
// something is told to draw it whole.
#pragma once

namespace host {

// The handlers of SIGTSTP and SIGCONT.
void OnStopSignal(int signal);
void OnContinueSignal(int signal);

// Stops the program as SIGTSTP does (Ctrl-Z, which raw mode delivers as a key).
void SuspendNow();

// How often the program has been continued.
unsigned ContinueCount();

// True when the program was continued since seen was taken, which is brought up to
// date: the screen must then be drawn whole.
bool ContinuedSince(unsigned& seen);

}  // namespace host
