// Free-standing text routines for cutting values out of web pages, paths and protocol
// texts, and for the few encodings web services expect.
//
// Texts are GBK byte strings; positions are 1-based byte positions and -1 means not found.
// Plain searches never start a match on the second byte of a double-byte character, and
// their case-insensitive form folds ASCII letters only.
#pragma once

#include <QDateTime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Position of `marker` at or after `start` (0 or less counts as 1), or -1. An empty marker
// is never found.
int FindText(std::string_view text, std::string_view marker, int start = 1,
             bool ignoreCase = false);

// Position of the last occurrence of `marker` that ends before `end` (a 1-based position;
// text length + 1 searches the whole text), or -1.
int FindTextBackward(std::string_view text, std::string_view marker, int end,
                     bool ignoreCase = false);

// The text between the left and the right marker, matched by a built regular expression
// on the UTF-16 form of the text. First-match mode returns the capture or "". All-matches
// mode appends every capture to `results` and returns the count as decimal text. An empty
// text or marker returns "" at once in both modes.
std::string TextBetween(std::string_view text, std::string_view left, std::string_view right,
                        bool allMatches = false, std::vector<std::string> *results = nullptr,
                        bool caseSensitive = false);

// The marker with each of | ( / ) [ ] ? . \ ^ $ * + } { - preceded by a backslash.
std::string EscapePatternText(std::string_view marker);

std::string TextBeforeFirst(std::string_view text, std::string_view marker, int start = 1,
                            bool ignoreCase = false);

// Without `start` the whole text is searched; with it, only occurrences that end before it.
std::string TextAfterLast(std::string_view text, std::string_view marker,
                          std::optional<int> start = std::nullopt, bool ignoreCase = false);

// The text between two markers by plain search; "#引号" in a marker stands for a double quote.
std::string TextBetweenPlain(std::string_view text, std::string_view left, std::string_view right,
                             int start = 1, bool ignoreCase = false);

// The pieces of `text` between the separators: empty pieces between two separators are
// kept, an empty last piece is not, and an empty text gives none.
std::vector<std::string> SplitText(std::string_view text, std::string_view separator);

// True for an address that starts with "http://" or "https://" (any letter case).
bool IsWebAddress(std::string_view address);

// Percent-decoding; "+" is not special. A "%" without two hexadecimal digits after it is
// kept as it stands. With `fromUtf8` the decoded bytes are then converted from UTF-8 to GBK.
std::string UrlDecode(std::string_view text, bool fromUtf8);

std::string Utf8ToGbk(std::string_view text);

// The text (up to its first NUL) as UTF-16LE code units followed by one zero unit. The input
// is in `codePage` when `useCodePage` is set, else UTF-8.
std::string TextToWide(std::string_view text, int codePage, bool useCodePage);

// UTF-16LE units to a text in `codePage` when `useCodePage` is set, else in the system's
// ANSI code page (GBK), up to the first NUL.
std::string WideToText(std::string_view wide, int codePage, bool useCodePage);

// Standard Base64 (RFC 4648) with "=" padding and no line breaks.
std::string Base64Encode(std::string_view bytes);

// The run time's text-to-integer conversion: leading blanks, an optional sign and the
// decimal digits that follow; 0 when the text does not start with a number. Values beyond
// the 32-bit range saturate.
int TextToInt(std::string_view text);

// Seconds from 1970-01-01 08:00:00 to the local date-time (local time is taken as UTC+8,
// unconverted) followed by three millisecond digits; with `secondsOnly` the first 10
// characters of that text.
std::string UnixTimeTextAt(const QDateTime &localTime, bool secondsOnly);
