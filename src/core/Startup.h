// The start-up sequence around the main window, and the single way the program ends.
#pragma once

// Everything that must be ready before the main window is created: the global state, the
// exit routine, the settings and the data folders.
void PrepareProcess();

// Loads Qt's own Chinese translations (where the system has them) and makes Chinese the default
// locale, so every standard dialog and button of the program is in Chinese. Part of
// PrepareProcess.
void InstallChineseTranslations();

// Ends the program with `exitCode` as soon as control is back in the message loop, leaving
// every nested loop (modal dialogs, waits) on the way. Called before the loop has started
// (from the main window's creation), it keeps the loop from starting at all.
void EndProgram(int exitCode);

// True once EndProgram has been called.
bool EndRequested();

// Runs the message loop unless the program has already been ended, then runs ExitCleanup.
// Returns the process exit code.
int RunMessageLoop();
