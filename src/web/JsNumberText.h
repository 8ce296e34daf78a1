// Numbers written as JavaScript writes them, so a number set from the program reads back in a
// script, and a number read from one is shown, exactly as the script engine would give it.
#pragma once

#include <string>

// String(number) of JavaScript: the shortest digits that read back as the same number; plain
// from 1e-7 up to 1e21, exponential ("1e+21", "1.5e-7") outside; "NaN", "Infinity".
std::string JsNumberText(double number);
