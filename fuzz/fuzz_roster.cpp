// Roster files of any bytes: decoding, filling the list, sweeping and formatting.
#include "core/ReportListModel.h"
#include "roster/RosterFile.h"
#include "roster/RosterFormat.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    ReportListModel list; // the rows alone: no application, no window
    const QString text = RosterTextFromBytes(
        DecodeRosterBytes(std::string(reinterpret_cast<const char *>(data), size)));
    FillRosterList(list, text);
    SweepBlankRows(list);
    for (int row = 0; row < list.rowCount(); ++row) {
        if (list.cell(row, kNumberColumn).isEmpty()) {
            std::abort(); // the sweep left a blank row
        }
    }
    RosterFileBytes(FormatRosterText(list));
    return 0;
}
