// Starting another program without waiting for it.
#pragma once

#include <string>

// Starts the program file (a program path); false when it could not be started.
bool StartProgram(const std::string &path);
