// xrandr, for the tests that change a real X server's screen.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <optional>

// Runs xrandr with `arguments`; its standard output, or nothing when it failed.
inline std::optional<QString> Xrandr(const QStringList &arguments) {
    QProcess xrandr;
    xrandr.start(QStringLiteral("xrandr"), arguments);
    if (!xrandr.waitForFinished(10000) || xrandr.exitStatus() != QProcess::NormalExit ||
        xrandr.exitCode() != 0) {
        return std::nullopt;
    }
    return QString::fromLocal8Bit(xrandr.readAllStandardOutput());
}
