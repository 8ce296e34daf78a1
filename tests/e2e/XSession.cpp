/*
 * Wraps the command-line tools xdotool and xwininfo, run as child processes, to find, measure,
 * click, type into and grab windows on the X server. Most calls go through Xdotool, which blocks
 * for up to 15 s and reports failure through an optional flag. The input helpers then wait with
 * QTest::qWait so the other program's event loop can handle the event before the caller checks
 * anything. Window lookups poll VisibleWindows every 100 ms until a deadline, while Geometry and
 * WindowsOfClass parse xwininfo's text output.
 */
#include "XSession.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <algorithm>

namespace xsession {

QString Xdotool(const QStringList &arguments, bool *ok) {
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    // Success needs all three: finished within 15 s, a normal exit and exit code 0. A timeout or
    // crash returns an empty string, the same as a search that found nothing, so callers that must
    // tell these apart pass `ok`.
    const bool done = process.waitForFinished(15000) &&
                      process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (ok) {
        *ok = done;
    }
    return done ? QString::fromUtf8(process.readAllStandardOutput()) : QString();
}

QList<XWindow> VisibleWindows(const QString &title, qint64 pid) {
    QStringList arguments{QStringLiteral("search"), QStringLiteral("--onlyvisible")};
    if (pid != 0) {
        // Without --all, xdotool would accept a window matching either the pid or the name.
        arguments << QStringLiteral("--all") << QStringLiteral("--pid") << QString::number(pid);
    }
    // The title is escaped and anchored at both ends, turning xdotool's pattern match into an
    // exact match, so "设置" does not also find "设置属性".
    arguments << QStringLiteral("--name")
              << QLatin1Char('^') + QRegularExpression::escape(title) + QLatin1Char('$');
    QList<XWindow> windows;
    const QStringList lines = Xdotool(arguments).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        windows << line.trimmed().toULong();
    }
    return windows;
}

XWindow WaitForWindow(const QString &title, int ms, qint64 pid) {
    QElapsedTimer clock;
    clock.start();
    // do/while runs at least one search, even when `ms` is zero or negative.
    do {
        const QList<XWindow> windows = VisibleWindows(title, pid);
        if (!windows.isEmpty()) {
            QTest::qWait(200); // let it finish its first paint
            return windows.first();
        }
        QTest::qWait(100);
    } while (clock.elapsed() < ms);
    return 0;
}

bool WaitForNoWindow(const QString &title, int ms, qint64 pid) {
    QElapsedTimer clock;
    clock.start();
    // Returns false only once `ms` has passed with a matching window still visible.
    while (!VisibleWindows(title, pid).isEmpty()) {
        if (clock.elapsed() > ms) {
            return false;
        }
        QTest::qWait(100);
    }
    return true;
}

QRect Geometry(XWindow window) {
    // xwininfo's absolute corner, not xdotool's geometry, which under a reparenting window
    // manager counts the frame twice.
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)});
    // The wait's result is not checked; on a timeout the output is empty and the returned
    // rectangle stays a null QRect.
    xwininfo.waitForFinished(5000);
    QRect place;
    for (const QString &line :
         QString::fromLatin1(xwininfo.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QString key = line.section(QLatin1Char(':'), 0, 0).trimmed();
        // Everything after the first colon is taken; text that is not a number gives 0.
        const int value = line.section(QLatin1Char(':'), 1).trimmed().toInt();
        if (key == QLatin1String("Absolute upper-left X")) {
            place.moveLeft(value);
        } else if (key == QLatin1String("Absolute upper-left Y")) {
            place.moveTop(value);
        } else if (key == QLatin1String("Width")) {
            place.setWidth(value);
        } else if (key == QLatin1String("Height")) {
            place.setHeight(value);
        }
    }
    return place;
}

QList<QRect> WindowsOfClass(const QString &resourceClass) {
    QProcess process;
    process.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
    if (!process.waitForFinished(15000)) {
        return {};
    }
    // 0x400011 "name": ("instance" "class")  22x22+0+0  +1+1577
    const QRegularExpression line(
        QStringLiteral(R"(\("[^"]*" "%1"\)\s+(\d+)x(\d+)[+-]\d+[+-]\d+\s+\+(-?\d+)\+(-?\d+))")
            .arg(QRegularExpression::escape(resourceClass)));
    QList<QRect> places;
    auto matches = line.globalMatch(QString::fromUtf8(process.readAllStandardOutput()));
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        // Captures 1 and 2 are the size, and 3 and 4 are the absolute corner that follows the
        // relative offset. For the sample line "22x22+0+0  +1+1577", this gives QRect(1, 1577, 22,
        // 22).
        places << QRect(match.captured(3).toInt(), match.captured(4).toInt(),
                        match.captured(1).toInt(), match.captured(2).toInt());
    }
    return places;
}

namespace {

// Moves the pointer (`place`: "--window ID" or nothing, then x and y) and clicks.
bool MoveAndClick(QStringList place, QPoint point, int button) {
    bool ok = false;
    // --sync waits until the pointer has arrived before clicking; with "--window ID", x and y are
    // relative to that window.
    Xdotool(QStringList{QStringLiteral("mousemove"), QStringLiteral("--sync")} + place +
                QStringList{QString::number(point.x()), QString::number(point.y()),
                            QStringLiteral("click"), QString::number(button)},
            &ok);
    QTest::qWait(300); // let the program handle it
    return ok;
}

} // namespace

bool ClickOnScreen(QPoint point, int button) {
    return MoveAndClick({}, point, button);
}

bool Click(XWindow window, QPoint point, int button) {
    return MoveAndClick({QStringLiteral("--window"), QString::number(window)}, point, button);
}

bool PressKeys(const QStringList &keys) {
    bool pressed = false;
    Xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("150")} +
                keys,
            &pressed);
    QTest::qWait(300);
    return pressed;
}

bool PressKeys(XWindow window, const QStringList &keys) {
    bool focused = false;
    // If focusing fails, no keys are sent and false is returned.
    Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)},
            &focused);
    return focused && PressKeys(keys);
}

bool TypeText(const QString &text) {
    // Only printable ASCII (0x20 to 0x7E) is typed; tabs, newlines and all other characters go
    // through the clipboard.
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() >= 0x20 && c.unicode() < 0x7F;
    });
    if (!ascii) {
        // This process owns the clipboard and answers the program's request while it waits.
        QGuiApplication::clipboard()->setText(text);
        return PressKeys({QStringLiteral("ctrl+v")});
    }
    bool ok = false;
    Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("120"), text}, &ok);
    QTest::qWait(300);
    return ok;
}

QImage Grab(XWindow window) {
    // Converting to RGB32 gives every grab the same pixel format, so comparing captured images
    // with == compares pixels only.
    return QGuiApplication::primaryScreen()->grabWindow(window).toImage().convertToFormat(
        QImage::Format_RGB32);
}

} // namespace xsession
