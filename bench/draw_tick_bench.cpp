// Times one draw tick on a roster of 100,000 lines: the tick re-reads the roster file, so
// this is the cost a large class adds to every tick of the animation. Then the cost of
// choosing a file no class list can be (a sparse 2 GB file in the class folder): how long
// the window is held from the start of its draw to the message, and the memory it takes.
#include "core/Dialogs.h"
#include "core/PeriodTimer.h"
#include "draw/DrawPage.h"
#include "draw/DrawSession.h"
#include "platform/FileSystem.h"
#include "platform/RandomSource.h"
#include "platform/TextCodec.h"
#include "ui/PageViews.h"
#include "ui/toolkit/ReportList.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

class NoDialogs final : public Dialogs {
public:
    MessageAnswer showMessage(QObject *, const QString &, const QString &,
                              MessageButtons) override {
        return MessageAnswer::Ok;
    }
    std::optional<QString> chooseFileToOpen(QObject *, const QString &, const QString &) override {
        return std::nullopt;
    }
};

long PeakResidentKilobytes() {
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.txt"));
    std::string roster;
    const std::string name = platform::Gbk("张小明");
    for (int i = 1; i <= 100000; ++i) {
        roster += name + std::to_string(i) + "-" + std::to_string(i % 60) + "\r\n";
    }
    if (!platform::WriteWholeFile(path, roster)) {
        return 1;
    }
    DrawSession session;
    session.setRosterPath(path);

    SystemRandom random;
    NoDialogs dialogs;
    ReportList list;
    QLabel picture, nameLabel, seat, message, round;
    PeriodTimer timer;
    QTabWidget tabs;
    DrawPageView view({picture, nameLabel, seat, message, round, tabs});
    const DrawPage page{
        list.rows(), view, timer, dialogs, random, session, false, nullptr, [](const QString &) {},
        [] {}};
    StartDrawOfCurrentRoster(page);

    std::vector<double> times;
    for (int i = 0; i < 500; ++i) {
        session.setTickCount(i % 11); // ordinary ticks and, every eleventh, the final one
        QElapsedTimer t;
        t.start();
        DrawTick(page);
        times.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    std::printf("%-28s %10s %10s %10s\n", "draw tick, 100,000 rows", "median", "p99", "max");
    std::printf("%-28s %8.2fms %8.2fms %8.2fms\n", "", times[times.size() / 2],
                times[times.size() * 99 / 100], times.back());

    const QString huge = dir.filePath(QStringLiteral("huge.txt"));
    QFile file(huge);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(qint64(2) << 30)) {
        return 1;
    }
    file.close();
    session.setRosterPath(huge);
    const long peakBefore = PeakResidentKilobytes();
    times.clear();
    for (int i = 0; i < 50; ++i) {
        QElapsedTimer t;
        t.start();
        StartDrawOfCurrentRoster(page);
        DrawTick(page); // stops the draw and says the file is too large
        times.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    std::printf("%-28s %8.2fms %8.2fms %8.2fms   memory +%ld KB\n", "choosing a 2 GB file",
                times[times.size() / 2], times[times.size() * 99 / 100], times.back(),
                PeakResidentKilobytes() - peakBefore);
    return 0;
}
