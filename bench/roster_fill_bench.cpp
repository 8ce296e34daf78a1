// Times FillRosterList and SweepBlankRows into the real list widget for large rosters with
// one line in three blank, and prints a table. The fill and the sweep should both grow
// linearly: ten times the lines, about ten times the time.
#include "roster/RosterFormat.h"
#include "ui/toolkit/ReportList.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QString MakeRoster(int lines) {
    QString text;
    for (int i = 1; i <= lines; ++i) {
        if (i % 3 == 0) {
            text += QStringLiteral("\r\n"); // a blank line
        } else {
            text += QStringLiteral("张小明%1-%2\r\n").arg(i).arg(i % 60);
        }
    }
    return text;
}

struct Timing {
    double fillMs;
    double sweepMs;
    int rows;
};

Timing Measure(const QString &text) {
    ReportList list;
    list.resize(392, 176);
    list.show();
    QElapsedTimer timer;
    timer.start();
    FillRosterList(list.rows(), text);
    QApplication::processEvents();
    const double fill = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    SweepBlankRows(list.rows());
    QApplication::processEvents();
    const double sweep = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    return {fill, sweep, list.rows().rowCount()};
}

// The best of a few runs, to keep a busy machine's noise out of the ratio.
Timing Best(const QString &text, int runs) {
    Timing best = Measure(text);
    for (int i = 1; i < runs; ++i) {
        const Timing t = Measure(text);
        best.fillMs = std::min(best.fillMs, t.fillMs);
        best.sweepMs = std::min(best.sweepMs, t.sweepMs);
    }
    return best;
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    const std::vector<int> sizes{10000, 100000};
    std::vector<Timing> timings;
    std::printf("%-10s %10s %12s %12s\n", "lines", "rows", "fill (ms)", "sweep (ms)");
    for (const int lines : sizes) {
        const Timing t = Best(MakeRoster(lines), 5);
        timings.push_back(t);
        std::printf("%-10d %10d %12.2f %12.2f\n", lines, t.rows, t.fillMs, t.sweepMs);
    }
    std::printf("%-10s %10s %12.2f %12.2f\n", "ratio", "", timings[1].fillMs / timings[0].fillMs,
                timings[1].sweepMs / timings[0].sweepMs);
    return 0;
}
