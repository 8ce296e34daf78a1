// System-wide hot keys, as the program sees them; each window system has its own
// implementation.
#pragma once

#include <QObject>

class GlobalHotKey : public QObject {
    Q_OBJECT

public:
    enum Modifier { Shift = 1, Control = 2, Alt = 4 };

    using QObject::QObject;

    // Registers `modifiers` plus the key of the ASCII letter or digit `key` for the whole
    // desktop. Returns a non-zero identifier, or 0 when the key cannot be had (another
    // program holds it, or the window system has no global keys).
    virtual int registerHotKey(int modifiers, char key) = 0;

    // Releases a registration; an unknown id is ignored.
    virtual void unregisterHotKey(int id) = 0;

signals:
    // The registered combination was pressed.
    void triggered(int id);
};
