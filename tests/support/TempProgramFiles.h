// Points "ProgramFiles" at a fresh temporary folder for the fixture's lifetime, so no test
// touches the user's real data folder.
#pragma once

#include <QByteArray>
#include <QTemporaryDir>
#include <string>

class TempProgramFiles {
public:
    TempProgramFiles();
    ~TempProgramFiles();
    TempProgramFiles(const TempProgramFiles &) = delete;
    TempProgramFiles &operator=(const TempProgramFiles &) = delete;

    // The folder, native and in the program's own path form.
    QString nativePath() const { return m_dir.path(); }
    std::string path() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious;
};
