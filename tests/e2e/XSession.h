// Drives other programs' windows on the X server this process runs on: finds them by title,
// reads their places, sends real input through xdotool (XTEST) and grabs what they show.
#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

using XWindow = unsigned long;

namespace xsession {

// Runs xdotool; returns its output, or an empty string when it failed.
QString Xdotool(const QStringList &arguments, bool *ok = nullptr);

// The visible windows whose title is exactly `title` (of process `pid` when not 0).
QList<XWindow> VisibleWindows(const QString &title, qint64 pid = 0);

// Waits until a visible window of that title shows; 0 when none did within `ms`.
XWindow WaitForWindow(const QString &title, int ms, qint64 pid = 0);

// Waits until no visible window of that title is left.
bool WaitForNoWindow(const QString &title, int ms, qint64 pid = 0);

// Place (root coordinates) and size of a window's own area, as the X server has it.
QRect Geometry(XWindow window);

// Screen places of the windows of a program's class, at any depth of the window tree, as
// for a tray icon embedded in a panel (mapped or not: tell them apart by size).
QList<QRect> WindowsOfClass(const QString &resourceClass);

// A real click (mouse moved there first) at `point` inside `window`, or on the screen.
bool Click(XWindow window, QPoint point, int button = 1);
bool ClickOnScreen(QPoint point, int button);

// Presses `keys` (xdotool key names) where the keyboard focus is, as in an open popup list;
// with a window, gives it the focus first.
bool PressKeys(const QStringList &keys);
bool PressKeys(XWindow window, const QStringList &keys);

// Enters text into whatever has the keyboard focus: ASCII typed key by key; other text (Chinese)
// arrives whole, as from an input method, through the clipboard and Ctrl+V. Typed, it would need
// xdotool to remap a key for each character, and the program can read a key before the new
// mapping reaches it, which drops or changes characters now and then.
bool TypeText(const QString &text);

// What the X server shows of `window`.
QImage Grab(XWindow window);

} // namespace xsession
