/*
 * Asks Windows or glibc to take back the process's unused memory; on other systems it does
 * nothing.
 */
#include "platform/WorkingSet.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

void TrimWorkingSet() {
#ifdef Q_OS_WIN
    SetProcessWorkingSetSize(GetCurrentProcess(), 50000, 100000);
#elif defined(__GLIBC__)
    malloc_trim(0);
#endif
}
