// Points "ProgramFiles" at a fresh temporary folder for the fixture's lifetime, so no test
// touches the user's real data folder.
#pragma once

#include <QByteArray>
#include <QTemporaryDir>

class TempProgramFiles {
public:
    TempProgramFiles();
    ~TempProgramFiles();
    TempProgramFiles(const TempProgramFiles &) = delete;
    TempProgramFiles &operator=(const TempProgramFiles &) = delete;

    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious;
};
