// A class list file chosen for import: checked, decoded and read in its shape.
#pragma once

#include "roster/ClassListShapes.h"
#include "roster/RosterFile.h"

#include <QString>
#include <string>
#include <string_view>

// Files above this are no class list, as they are no roster.
inline constexpr long long kMostClassListBytes = static_cast<long long>(kMostRosterBytes);
// More rows than this are no single class.
inline constexpr int kMostClassListRows = 5000;

struct ClassListFile {
    ClassList list;
    QString refusal; // not empty when nothing may be imported: what to tell the teacher
};

// True for a path ending in ".xlsx" (any case).
bool IsWorkbookPath(const QString &path);

// Reads the class list at `path`: a workbook (.xlsx, or any zip) by its first
// sheet, any other file as text in GBK, UTF-8 or UTF-16 (with or without a byte-order
// mark). Folders, devices, pipes, binary files, files above kMostClassListBytes and lists
// of more than kMostClassListRows rows are refused with a message.
ClassListFile ReadClassListFile(const QString &path);
