// The first sheet of an Excel 97–2003 workbook (.xls), as rows of cells, read with FreeXL.
#pragma once

#include "roster/Workbook.h"

#include <QString>
#include <optional>
#include <string_view>
#include <vector>

// The rows of the first sheet of the workbook at `path`, cells as program
// text: Chinese and every other text as Excel stores it, whole numbers without ".0", dates as
// "YYYY-MM-DD". At most `mostRows` rows; a sheet with more gives TooManyRows. A file FreeXL
// cannot read, or one protected by a password, gives NotAWorkbook.
std::optional<std::vector<TableRow>> ReadFirstSheetOfOldWorkbook(const QString &path, int mostRows,
                                                                 WorkbookProblem *problem);

// True for the bytes of an OLE compound file: old Excel workbooks, WPS's .et, old Word files.
bool IsCompoundFile(std::string_view bytes);
