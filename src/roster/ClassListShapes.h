// Reading a class list in the shapes teachers have it: the roster format, names only, or a
// table exported from a spreadsheet (tab- or comma-separated text, or a workbook's sheet).
#pragma once

#include <QString>
#include <QStringView>
#include <vector>

enum class ClassListShape {
    Roster,    // "name-seat" lines, read exactly as the draw reads a roster
    NamesOnly, // one name per line, no seat
    Table,     // cells in columns, with or without a header row
};

struct ImportedStudent {
    int line = 0; // 1-based line (or sheet row) the student came from
    QString name;
    QString seat;
};

struct ClassList {
    ClassListShape shape = ClassListShape::Roster;
    std::vector<ImportedStudent> students;
    int skipped = 0;      // lines or rows, not blank, that gave no student
    int firstSkipped = 0; // 1-based line of the first of them
    QString firstSkippedText;
};

// One row of cells as a table gives them; `line` is the row's 1-based place in its file.
struct TableRow {
    int line = 0;
    std::vector<QString> cells;
};

// Decides the shape of a decoded class list and reads its students. When at least half of
// the lines that are not blank hold a tab, or else a comma, the text is a table; otherwise
// each line is read by itself: a line with "-" in the roster format, any other as a name
// (see NumberedName). A full-width "－" in a line without "-" is read as "-".
ClassList ReadClassListText(QStringView text);

// The students of a table: with a header row (a cell "姓名" or "名字", spaces inside it
// ignored, among the first ten rows that are not blank; the rows above it are no students)
// its columns say where the name and the seat ("座位号", "座号", "座位", "学号", "编号", else
// "序号") are; without one the name is
// the first column that mostly holds no numbers and the seat the first mostly numeric
// column after it (or, if none, before it). Cells are trimmed; "-" in a name or seat becomes
// "－" so that the saved roster reads back the same.
ClassList ReadClassListTable(const std::vector<TableRow> &rows);

// The cells of one comma-separated line: quotes around a cell are removed and "" inside
// them stands for one quote; commas inside quotes belong to the cell. With `quoteOpen`, tells
// whether a quoted cell is still open at the line's end (its record goes on).
std::vector<QString> SplitCommaSeparated(QStringView line, bool *quoteOpen = nullptr);

// A line of a names-only list: a leading sequence number ("1 ", "1　", "1、", "1.", "1．",
// "(1)", "（1）", "1\t") is no part of the name and becomes the seat. Without one, the
// trimmed line is the name.
ImportedStudent NumberedName(QStringView line);

// `text` without the blanks (spaces, tabs, full-width spaces) at either end.
QString TrimBlanks(QStringView text);
