// The draw page's controls and a session of its own, free of the main window, for driving
// DrawTick directly: the window's own view of them, so the tests see what the teacher sees.
#pragma once

#include "FakeDialogs.h"
#include "core/PeriodTimer.h"
#include "draw/DrawPage.h"
#include "draw/DrawSession.h"
#include "ui/PageViews.h"
#include "ui/toolkit/ReportList.h"

#include <QLabel>
#include <QTabWidget>
#include <vector>

struct DrawFixture {
    explicit DrawFixture(RandomSource &random) : random(random) {
        for (int i = 0; i < 3; ++i) {
            tabs.addTab(new QWidget(&tabs), QString::number(i));
        }
        tabs.setCurrentIndex(2);
    }

    DrawPage page() {
        return {list.rows(),
                view,
                timer,
                dialogs,
                random,
                session,
                noRepeats,
                nullptr,
                [this](const QString &announced) {
                    // What was on screen when the announcement began.
                    announcements.push_back(announced);
                    shownAtAnnouncement.push_back(name.text() + QLatin1Char('|') + seat.text() +
                                                  QLatin1Char('|') + message.text());
                },
                [this] { announcements.push_back(QStringLiteral("silence")); }};
    }

    RandomSource &random;
    DrawSession session;
    bool noRepeats = false;
    ReportList list;
    QLabel picture, name, seat, message, round;
    PeriodTimer timer;
    QTabWidget tabs;
    DrawPageView view{{picture, name, seat, message, round, tabs}};
    FakeDialogs dialogs;
    std::vector<QString> announcements;
    std::vector<QString> shownAtAnnouncement;
};
