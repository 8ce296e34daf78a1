// The roster text format and its three-column list: one student per line, "name-seat",
// lines separated by CR LF. The text is the file's, already decoded (see RosterFile.h).
#pragma once

#include <QString>
#include <QStringView>
#include <utility>
#include <vector>

class ReportListModel;

// Column indexes of the report list.
inline constexpr int kNumberColumn = 0; // "序号": row number for display, never saved
inline constexpr int kNameColumn = 1;   // "名字"
inline constexpr int kSeatColumn = 2;   // "座位号"

// The name is the text before the first "-", the seat the text after the last "-"; a line
// without "-" gives two empty texts. Spaces are kept.
std::pair<QString, QString> SplitRosterLine(QStringView line);

// Whether `name` shows nothing a teacher could read: empty, or only spaces (ASCII, tab,
// full-width) and middle dots ("·", "・", "•"). Such a name is no student.
bool IsBlankName(QStringView name);

// The lines of a roster text, in order, empty ones included; a final line end adds none.
// Lines end with CR LF; a text without any CR LF is read with the line ends it has, LF
// (Linux editors) or CR.
std::vector<QStringView> RosterLines(QStringView text);

// Appends one row per line of `text` after the rows the list already holds. A line with a
// name gets its 1-based line number in "序号"; a line without one (or with a blank name)
// leaves a blank row, which SweepBlankRows removes. Lines as RosterLines splits them.
void FillRosterList(ReportListModel &list, QStringView text);

// Removes every row whose "序号" cell is empty; the others keep their order.
void SweepBlankRows(ReportListModel &list);

// "name-seat" CR LF for every row, in order; "" for an empty list.
QString FormatRosterText(const ReportListModel &list);
