// One running program per data folder and user. A second start asks the first to come
// forward and ends: two programs on one data folder would show two tray icons and two
// floating buttons, fight over the hot key and write the same files.
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

namespace platform {

class SingleInstance final : public QObject {
    Q_OBJECT

public:
    // One program holds `folder` (its data folder, however the path to it is written: through
    // a link, relative, with a trailing separator); programs on other folders, or of other
    // users, run side by side. A program that ended without letting go (a crash, a kill)
    // holds nothing any more, and one ended by a signal leaves nothing behind. The lock and
    // the address are kept where only this user can write (the runtime folder, else the
    // data folder), so no other account can stop a start or defeat the guard.
    explicit SingleInstance(const QString &folder, QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when no other running program holds the key: this one is the program.
    bool first() const { return m_first; }

    // For a program that is not first: asks the first one to come forward. False when it
    // could not be reached (then nobody answered, and this one may as well run).
    bool askFirstToComeForward() const;

signals:
    // Another start asked this program to come forward.
    void comeForwardAsked();

private:
    // The data folder's key and the folder its lock and address live in.
    struct Guard {
        explicit Guard(const QString &dataFolder);
        QString key;
        QString folder;
    };
    SingleInstance(const Guard &guard, QObject *parent);

    QString m_name;
    QString m_lockPath;
    QLockFile m_lock;
    QLocalServer m_server;
    bool m_first = false;
};

} // namespace platform
