// Class lists of any bytes: the shapes of a text and the first sheet of a workbook.
#include "roster/ClassListShapes.h"
#include "roster/RosterFile.h"
#include "roster/Workbook.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void CheckStudents(const ClassList &list) {
    for (const ImportedStudent &student : list.students) {
        if (student.name.isEmpty() || student.line < 1) {
            std::abort(); // a student without a name, or from no line
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    CheckStudents(ReadClassListText(RosterTextFromBytes(DecodeRosterBytes(bytes))));
    WorkbookProblem problem = WorkbookProblem::None;
    if (const auto rows = ReadFirstSheet(bytes, 5000, &problem)) {
        if (rows->size() > 5000 || problem != WorkbookProblem::None) {
            std::abort(); // more rows than asked for, or a problem with a result
        }
        CheckStudents(ReadClassListTable(*rows));
    } else if (problem == WorkbookProblem::None) {
        std::abort(); // no rows and no reason
    }
    return 0;
}
