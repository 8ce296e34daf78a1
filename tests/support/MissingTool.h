// What a test does when a tool the install script provides cannot be started (an X server, a
// sound server, a small file system, an FTP server, a checker): on a developer's machine it
// skips; in CI (the environment variable CI is set) the machine is meant to have the tool, so
// a test that would silently check nothing fails instead.
#pragma once

#include <QTest>
#include <QtGlobal>

#define TALVENOR_MISSING_TOOL(message)                                                             \
    do {                                                                                           \
        if (qEnvironmentVariableIsSet("CI")) {                                                     \
            QFAIL(message);                                                                        \
        }                                                                                          \
        QSKIP(message);                                                                            \
    } while (false)
