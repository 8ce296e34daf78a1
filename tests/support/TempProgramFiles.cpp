/*
 * Points the ProgramFiles variable at a temporary folder while the object lives, then restores the
 * saved value or unsets it.
 */
#include "TempProgramFiles.h"

TempProgramFiles::TempProgramFiles()
    : m_previous(qgetenv("ProgramFiles")),
      m_hadPrevious(qEnvironmentVariableIsSet("ProgramFiles")) {
    qputenv("ProgramFiles", m_dir.path().toUtf8());
}

TempProgramFiles::~TempProgramFiles() {
    if (m_hadPrevious) {
        qputenv("ProgramFiles", m_previous);
    } else {
        qunsetenv("ProgramFiles");
    }
}
