/*
 * Formats a double the way JavaScript's String(number) does. It takes the shortest round-trip
 * digits and exponent from std::to_chars, then chooses plain, leading-zero or exponential form
 * from the decimal point's position.
 */
#include "web/JsNumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

std::string JsNumberText(double number) {
    if (std::isnan(number)) {
        return "NaN";
    }
    if (std::isinf(number)) {
        return number > 0 ? "Infinity" : "-Infinity";
    }
    if (number == 0) {
        return "0"; // -0 too
    }
    // The shortest digits that read back as the number, as "d.ddde±x".
    std::array<char, 64> buffer{};
    // to_chars with a format but no precision writes the shortest digits that read back as the
    // same value; fabs leaves the sign to be added separately.
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                       std::fabs(number), std::chars_format::scientific);
    const std::string_view scientific(buffer.data(),
                                      static_cast<size_t>(written.ptr - buffer.data()));
    const size_t e = scientific.find('e');
    std::string digits;
    for (const char c : scientific.substr(0, e)) {
        if (c != '.') {
            digits += c;
        }
    }
    std::string_view exponentText = scientific.substr(e + 1);
    if (exponentText.starts_with('+')) {
        exponentText.remove_prefix(1);
    }
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

    // The digits stand for 0.digits × 10^n.
    const int k = static_cast<int>(digits.size());
    // Example: 1234.5 becomes "1.2345e+03", so digits "12345", k 5, exponent 3, n 4, and the
    // second branch gives "1234.5".
    const int n = exponent + 1;
    std::string text = number < 0 ? "-" : "";
    // Integers up to 21 digits are padded with zeros: 1e20 gives digits "1", n 21,
    // "100000000000000000000"; 1e21 has n 22 and goes exponential as "1e+21".
    if (k <= n && n <= 21) {
        text += digits + std::string(static_cast<size_t>(n - k), '0');
    } else if (0 < n && n <= 21) {
        text +=
            digits.substr(0, static_cast<size_t>(n)) + "." + digits.substr(static_cast<size_t>(n));
    } else if (-6 < n && n <= 0) {
        // 0.000001 has n -5 and gives "0.000001"; 1.5e-7 has n -6 and falls through to "1.5e-7".
        text += "0." + std::string(static_cast<size_t>(-n), '0') + digits;
    } else {
        text += digits.substr(0, 1);
        if (k > 1) {
            text += "." + digits.substr(1);
        }
        // The exponent shown is n-1 because the digits are written as d.ddd here rather than
        // 0.digits.
        text += (n - 1 < 0 ? "e-" : "e+") + std::to_string(std::abs(n - 1));
    }
    return text;
}
