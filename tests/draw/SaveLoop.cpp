// Saves two rosters over one file in turn, for ever: the interrupted-save test kills it at
// random moments. Arguments: the roster's native path, then the two rosters' files.
#include "roster/RosterFile.h"

#include <QString>
#include <cstdio>

int main(int argc, char **argv) {
    if (argc != 4) {
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QString rosters[2] = {ReadRosterText(QString::fromLocal8Bit(argv[2])),
                                ReadRosterText(QString::fromLocal8Bit(argv[3]))};
    for (unsigned n = 0;; ++n) {
        if (!WriteRosterText(path, rosters[n % 2])) {
            std::fputs("a save failed\n", stderr);
            return 1;
        }
        if (n == 0) { // the kills may begin
            std::puts("saving");
            std::fflush(stdout);
        }
    }
}
