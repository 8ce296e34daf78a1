#include "roster/ClassListShapes.h"

#include "platform/TextCut.h"
#include "roster/RosterFormat.h"

#include <QList>
#include <algorithm>
#include <array>

namespace {

constexpr QChar kFullWidthDash = u'\uFF0D';  // －
constexpr QChar kFullWidthSpace = u'\u3000'; // 　

// Shown for the first line that gave no student; long lines are cut at a character, as
// many as fit this many bytes of the roster's text.
constexpr size_t kShownLineBytes = 60;

bool IsAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool IsBlankLine(QStringView line) {
    return TrimBlanks(line).isEmpty();
}

bool IsNumber(QStringView cell) {
    return !cell.isEmpty() && std::all_of(cell.begin(), cell.end(), IsAsciiDigit);
}

void NoteSkipped(ClassList &list, int line, QStringView text) {
    if (++list.skipped == 1) {
        list.firstSkipped = line;
        list.firstSkippedText = platform::CutToProgramBytes(text, kShownLineBytes);
    }
}

// A header cell as written, without the spaces that align it ("姓　名", "座  号").
QString HeaderWord(QString cell) {
    return cell.remove(kFullWidthSpace).remove(u' ');
}

// The first column whose header is one of `names`, in the order of `names`; -1 if none.
template <size_t N>
int HeaderColumn(const std::vector<QString> &header, const std::array<QStringView, N> &names) {
    for (const QStringView wanted : names) {
        for (size_t column = 0; column < header.size(); ++column) {
            if (HeaderWord(header[column]) == wanted) {
                return static_cast<int>(column);
            }
        }
    }
    return -1;
}

constexpr std::array<QStringView, 4> kNameHeaders = {u"姓名", u"名字", u"学生姓名", u"学生"};
// 序号 only counts the rows, so it is the seat only when nothing better is there.
constexpr std::array<QStringView, 6> kSeatHeaders = {u"座位号", u"座号", u"座位",
                                                     u"学号",   u"编号", u"序号"};

// How far down a sheet the header may stand: below a title, a date line, a school's name.
constexpr size_t kHeaderSearchRows = 10;

struct Columns {
    int name = -1;
    int seat = -1;
};

// A workbook stores a date as its day count (2015-03-12 is 42075); a column of nothing but
// day counts of 1910 to 2099 is a birthday or an enrolment date, not a seat.
bool IsDayCount(QStringView cell) {
    if (cell.size() != 5 || !IsNumber(cell)) {
        return false;
    }
    const int days = cell.toInt();
    return days >= 3654 && days <= 73050;
}

// Without a header: the name column mostly holds no numbers, the seat column mostly does
// (a column of dates only when no other column of numbers is there).
Columns GuessColumns(const std::vector<std::vector<QString>> &cells) {
    size_t width = 0;
    for (const auto &row : cells) {
        width = std::max(width, row.size());
    }
    std::vector<bool> numeric(width, false);
    std::vector<bool> dates(width, false);
    std::vector<bool> used(width, false);
    for (size_t column = 0; column < width; ++column) {
        int filled = 0;
        int numbers = 0;
        int dayCounts = 0;
        for (const auto &row : cells) {
            if (column < row.size() && !row[column].isEmpty()) {
                ++filled;
                numbers += IsNumber(row[column]) ? 1 : 0;
                dayCounts += IsDayCount(row[column]) ? 1 : 0;
            }
        }
        used[column] = filled > 0;
        numeric[column] = filled > 0 && numbers * 2 > filled;
        dates[column] = filled > 0 && dayCounts == filled;
    }
    // Dates are no seats while another column of numbers is there.
    std::vector<bool> seats(width, false);
    bool anySeat = false;
    for (size_t column = 0; column < width; ++column) {
        seats[column] = numeric[column] && !dates[column];
        anySeat = anySeat || seats[column];
    }
    Columns columns;
    for (size_t column = 0; column < width && columns.name < 0; ++column) {
        if (used[column] && !numeric[column]) {
            columns.name = static_cast<int>(column);
        }
    }
    if (columns.name < 0) {
        return columns;
    }
    const std::vector<bool> &seatColumns = anySeat ? seats : numeric;
    for (size_t column = static_cast<size_t>(columns.name) + 1; column < width; ++column) {
        if (seatColumns[column]) {
            columns.seat = static_cast<int>(column);
            return columns;
        }
    }
    for (int column = columns.name - 1; column >= 0; --column) {
        if (seatColumns[static_cast<size_t>(column)]) {
            columns.seat = column;
            return columns;
        }
    }
    return columns;
}

QString CellAt(const std::vector<QString> &row, int column) {
    return column >= 0 && static_cast<size_t>(column) < row.size()
               ? row[static_cast<size_t>(column)]
               : QString();
}

QString JoinCells(const std::vector<QString> &row) {
    QString joined;
    for (const QString &cell : row) {
        if (!joined.isEmpty()) {
            joined += u',';
        }
        joined += cell;
    }
    return joined;
}

// A quote never closed would otherwise take the rest of the file into one cell.
constexpr int kMostLinesInACell = 10;

std::vector<TableRow> SplitTable(const std::vector<QString> &lines, QChar separator) {
    std::vector<TableRow> rows;
    int number = 0;
    for (size_t at = 0; at < lines.size(); ++at) {
        const QString &line = lines[at];
        ++number;
        TableRow row{number, {}};
        if (separator == u',') {
            QString record = line;
            // A quoted cell still open at the line's end holds a line break (an address
            // typed in two lines): the record goes on in the next line.
            bool open = false;
            row.cells = SplitCommaSeparated(record, &open);
            for (int joined = 1; joined < kMostLinesInACell && open && at + 1 < lines.size();
                 ++joined) {
                record += u'\n';
                record += lines[++at];
                ++number;
                row.cells = SplitCommaSeparated(record, &open);
            }
        } else {
            for (const QString &cell : line.split(u'\t')) {
                row.cells.push_back(cell);
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

ImportedStudent NumberedName(QStringView line) {
    // A list copied from a document or a chat numbers its lines: "1 张三", "1、张三",
    // "1．张三", "(1)张三", "（1）张三". The number is the student's place, kept as the seat.
    static constexpr std::array<QChar, 2> kOpen = {u'(', u'\uFF08'};  // （
    static constexpr std::array<QChar, 2> kClose = {u')', u'\uFF09'}; // ）
    // " ", tab, ".", full-width space, "、" and "．".
    static constexpr std::array<QChar, 6> kAfterNumber = {
        u' ', u'\t', u'.', kFullWidthSpace, u'\u3001', u'\uFF0E'};
    // Whether a mark of `marks` stands at `pos`.
    const auto markAt = [](const QString &text, qsizetype pos, const auto &marks) {
        return pos < text.size() && std::find(marks.begin(), marks.end(), text[pos]) != marks.end();
    };
    const QString text = TrimBlanks(line);
    const qsizetype open = markAt(text, 0, kOpen) ? 1 : 0;
    qsizetype pos = open;
    while (pos < text.size() && IsAsciiDigit(text[pos]) && pos - open < 4) {
        ++pos;
    }
    const bool separator = open > 0 ? markAt(text, pos, kClose) : markAt(text, pos, kAfterNumber);
    QString name = pos > open && separator ? TrimBlanks(QStringView(text).mid(pos + 1)) : QString();
    if (name.isEmpty()) {
        return {0, text, {}}; // no number, a number alone, or digits that belong to the name
    }
    return {0, std::move(name), text.mid(open, pos - open)};
}

QString TrimBlanks(QStringView text) {
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == kFullWidthSpace; };
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && blank(text[start])) {
        ++start;
    }
    while (end > start && blank(text[end - 1])) {
        --end;
    }
    return text.mid(start, end - start).toString();
}

std::vector<QString> SplitCommaSeparated(QStringView line, bool *quoteOpen) {
    std::vector<QString> cells(1);
    bool quoted = false;
    bool atCellStart = true;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                cells.back() += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                cells.back() += c;
            }
        } else if (c == u',') {
            cells.emplace_back();
            atCellStart = true;
            continue;
        } else if (c == u'"' && atCellStart) {
            quoted = true;
        } else {
            cells.back() += c;
        }
        atCellStart = false;
    }
    if (quoteOpen) {
        *quoteOpen = quoted;
    }
    return cells;
}

ClassList ReadClassListTable(const std::vector<TableRow> &rows) {
    std::vector<std::vector<QString>> cells;
    cells.reserve(rows.size());
    for (const TableRow &row : rows) {
        std::vector<QString> trimmed;
        trimmed.reserve(row.cells.size());
        for (const QString &cell : row.cells) {
            trimmed.push_back(TrimBlanks(cell));
        }
        cells.push_back(std::move(trimmed));
    }
    const auto isBlank = [](const std::vector<QString> &row) {
        return std::all_of(row.begin(), row.end(), [](const QString &c) { return c.isEmpty(); });
    };
    ClassList list;
    list.shape = ClassListShape::Table;
    Columns columns;
    size_t dataStart = 0;
    // The header is the first of the first rows that names a name column; the rows above it
    // (a merged title, a date) are no students.
    size_t looked = 0;
    for (size_t row = 0; row < cells.size() && looked < kHeaderSearchRows; ++row) {
        if (isBlank(cells[row])) {
            continue;
        }
        ++looked;
        if (const int name = HeaderColumn(cells[row], kNameHeaders); name >= 0) {
            columns = {name, HeaderColumn(cells[row], kSeatHeaders)};
            dataStart = row + 1;
            break;
        }
    }
    if (dataStart == 0) {
        columns = GuessColumns(cells);
    }
    for (size_t i = dataStart; i < cells.size(); ++i) {
        if (isBlank(cells[i])) {
            continue;
        }
        const QString name = CellAt(cells[i], columns.name);
        if (IsBlankName(name)) {
            NoteSkipped(list, rows[i].line, JoinCells(cells[i]));
            continue;
        }
        // A "-" of their own would split the saved "name-seat" line in the wrong place, and
        // a line break (from a quoted cell) would split the line itself.
        const auto forRoster = [](QString cell) {
            return cell.replace(u'-', kFullWidthDash).replace(u'\n', u' ');
        };
        list.students.push_back(
            {rows[i].line, forRoster(name), forRoster(CellAt(cells[i], columns.seat))});
    }
    return list;
}

ClassList ReadClassListText(QStringView text) {
    std::vector<QString> lines;
    int notBlank = 0;
    int withTab = 0;
    int withComma = 0;
    int withDash = 0;
    for (const QStringView raw : RosterLines(text)) {
        // An input method's full-width "－" where the line has no "-" of its own.
        QString line = raw.toString();
        if (!line.contains(u'-')) {
            line.replace(kFullWidthDash, u'-');
        }
        if (!IsBlankLine(line)) {
            ++notBlank;
            withTab += line.contains(u'\t') ? 1 : 0;
            withComma += line.contains(u',') ? 1 : 0;
            withDash += line.contains(u'-') ? 1 : 0;
        }
        lines.push_back(std::move(line));
    }
    if (withTab > 0 && withTab * 2 >= notBlank) {
        return ReadClassListTable(SplitTable(lines, u'\t'));
    }
    if (withComma > 0 && withComma * 2 >= notBlank) {
        return ReadClassListTable(SplitTable(lines, u','));
    }
    // Each line is read in its own shape: one stray "王五-" in a list of names must not make
    // the other names unreadable roster lines.
    ClassList list;
    list.shape = withDash > 0 ? ClassListShape::Roster : ClassListShape::NamesOnly;
    int number = 0;
    for (const QString &line : lines) {
        ++number;
        if (!line.contains(u'-')) {
            if (ImportedStudent student = NumberedName(TrimBlanks(line));
                !IsBlankName(student.name)) {
                student.line = number;
                list.students.push_back(std::move(student));
            }
            continue;
        }
        auto [name, seat] = SplitRosterLine(line);
        if (!IsBlankName(name)) {
            list.students.push_back({number, std::move(name), std::move(seat)});
        } else if (!IsBlankName(QString(line).remove(u'-'))) {
            // A seat without a name says something is missing; a line of only blanks, dots
            // and dashes is as empty as an empty line.
            NoteSkipped(list, number, line);
        }
    }
    return list;
}
