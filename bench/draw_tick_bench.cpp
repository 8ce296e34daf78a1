// Times one draw tick on a roster of 100,000 lines: the tick re-reads the roster file, so
// this is the cost a large class adds to every tick of the animation.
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
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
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
    return 0;
}
