// A real, tiny file system (tmpfs) mounted over a test's folder, to make a disk full or
// read-only for real rather than pretend. Mounting needs root; where it cannot mount, the
// test using it skips.
#pragma once

#include <QString>

class SmallFileSystem {
public:
    SmallFileSystem(QString folder, int kilobytes);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    bool mounted() const { return m_mounted; }

    // Takes every free byte with a ballast file; true when a write then fails for want of space.
    bool fill();

    // Remounts read-only: nothing can be created, changed or renamed any more.
    bool makeReadOnly();

private:
    QString m_folder;
    QString m_options;
    bool m_mounted = false;
};
