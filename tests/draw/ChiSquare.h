// Chi-square goodness of fit for the fairness tests.
#pragma once

#include <cmath>
#include <vector>

// The regularised upper incomplete gamma function Q(a, x).
inline double UpperIncompleteGammaQ(double a, double x) {
    if (x <= 0) {
        return 1.0;
    }
    const double logPrefix = -x + a * std::log(x) - std::lgamma(a);
    if (x < a + 1) { // series for P(a, x)
        double term = 1.0 / a;
        double sum = term;
        for (int n = 1; n < 100000 && std::fabs(term) > std::fabs(sum) * 1e-15; ++n) {
            term *= x / (a + n);
            sum += term;
        }
        return 1.0 - sum * std::exp(logPrefix);
    }
    // Continued fraction for Q(a, x) (modified Lentz).
    const double tiny = 1e-300;
    double b = x + 1 - a;
    double c = 1 / tiny;
    double d = 1 / b;
    double h = d;
    for (int i = 1; i < 100000; ++i) {
        const double an = -i * (i - a);
        b += 2;
        d = an * d + b;
        d = std::fabs(d) < tiny ? tiny : d;
        c = b + an / c;
        c = std::fabs(c) < tiny ? tiny : c;
        d = 1 / d;
        const double delta = d * c;
        h *= delta;
        if (std::fabs(delta - 1) < 1e-15) {
            break;
        }
    }
    return std::exp(logPrefix) * h;
}

// The p-value of observed counts against equal expected counts in every cell.
inline double UniformityPValue(const std::vector<long> &counts) {
    double total = 0;
    for (const long c : counts) {
        total += static_cast<double>(c);
    }
    const double expected = total / static_cast<double>(counts.size());
    double statistic = 0;
    for (const long c : counts) {
        const double d = static_cast<double>(c) - expected;
        statistic += d * d / expected;
    }
    const double freedom = static_cast<double>(counts.size()) - 1;
    return UpperIncompleteGammaQ(freedom / 2, statistic / 2);
}
