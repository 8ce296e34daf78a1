// The first sheet of an Excel workbook (.xlsx), as rows of cells.
#pragma once

#include "roster/ClassListShapes.h"

#include <optional>
#include <string_view>
#include <vector>

enum class WorkbookProblem {
    None,
    NotAWorkbook, // not a zip, or a zip without a readable sheet
    TooLarge,     // a part unpacks to more than a class list can need
    TooManyRows,  // the first sheet has more rows than asked for
};

// The rows of the workbook's first sheet, cells as program text: shared and inline strings,
// numbers (whole numbers without ".0") and the cached results of formulas. At most
// `mostRows` rows are read; a sheet with more gives TooManyRows, and a part that unpacks to
// more than 32 MB (whatever its header claims) TooLarge.
std::optional<std::vector<TableRow>> ReadFirstSheet(std::string_view bytes, int mostRows,
                                                    WorkbookProblem *problem);
