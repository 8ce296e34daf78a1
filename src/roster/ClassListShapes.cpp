#include "roster/ClassListShapes.h"

#include "platform/GbkBytes.h"
#include "platform/TextCodec.h"
#include "roster/RosterFile.h"
#include "roster/RosterFormat.h"

#include <algorithm>
#include <array>
#include <charconv>

using platform::Gbk;
using platform::GbkCharWidth;
using platform::GbkMatchesAt;

namespace {

// The list is still read as the program's text bytes; a name's blankness is judged on its text.
bool IsBlankNameBytes(std::string_view name) {
    return IsBlankName(platform::QStringFromGbk(name));
}

const std::string kFullWidthDash = Gbk("－");
const std::string kFullWidthSpace = Gbk("　");

// Shown for the first line that gave no student; long lines are cut at a character.
constexpr size_t kShownLineBytes = 60;

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    result.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        if (GbkMatchesAt(text, pos, from, false)) {
            result.append(to);
            pos += from.size();
        } else {
            const size_t width = GbkCharWidth(text, pos);
            result.append(text.substr(pos, width));
            pos += width;
        }
    }
    return result;
}

std::string CutAtCharacter(std::string_view text, size_t most) {
    size_t end = 0;
    while (end < text.size() && end + GbkCharWidth(text, end) <= most) {
        end += GbkCharWidth(text, end);
    }
    return std::string(text.substr(0, end));
}

bool IsBlankLine(std::string_view line) {
    return TrimBlanks(line).empty();
}

bool IsNumber(std::string_view cell) {
    return !cell.empty() && std::all_of(cell.begin(), cell.end(), platform::IsAsciiDigit);
}

void NoteSkipped(ClassList &list, int line, std::string_view text) {
    if (++list.skipped == 1) {
        list.firstSkipped = line;
        list.firstSkippedText = CutAtCharacter(text, kShownLineBytes);
    }
}

// A header cell as written, without the spaces that align it ("姓　名", "座  号").
std::string HeaderWord(std::string_view cell) {
    return ReplaceAll(ReplaceAll(cell, kFullWidthSpace, ""), " ", "");
}

// The first column whose header is one of `names`, in the order of `names`; -1 if none.
template <size_t N>
int HeaderColumn(const std::vector<std::string> &header, const std::array<const char *, N> &names) {
    for (const char *name : names) {
        const std::string wanted = Gbk(name);
        for (size_t column = 0; column < header.size(); ++column) {
            if (HeaderWord(header[column]) == wanted) {
                return static_cast<int>(column);
            }
        }
    }
    return -1;
}

constexpr std::array<const char *, 4> kNameHeaders = {"姓名", "名字", "学生姓名", "学生"};
// 序号 only counts the rows, so it is the seat only when nothing better is there.
constexpr std::array<const char *, 6> kSeatHeaders = {"座位号", "座号", "座位",
                                                      "学号",   "编号", "序号"};

// How far down a sheet the header may stand: below a title, a date line, a school's name.
constexpr size_t kHeaderSearchRows = 10;

struct Columns {
    int name = -1;
    int seat = -1;
};

// A workbook stores a date as its day count (2015-03-12 is 42075); a column of nothing but
// day counts of 1910 to 2099 is a birthday or an enrolment date, not a seat.
bool IsDayCount(std::string_view cell) {
    int days = 0;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), days);
    return error == std::errc() && end == cell.data() + cell.size() && cell.size() == 5 &&
           days >= 3654 && days <= 73050;
}

// Without a header: the name column mostly holds no numbers, the seat column mostly does
// (a column of dates only when no other column of numbers is there).
Columns GuessColumns(const std::vector<std::vector<std::string>> &cells) {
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
            if (column < row.size() && !row[column].empty()) {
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

std::string CellAt(const std::vector<std::string> &row, int column) {
    return column >= 0 && static_cast<size_t>(column) < row.size()
               ? row[static_cast<size_t>(column)]
               : std::string();
}

std::string JoinCells(const std::vector<std::string> &row) {
    std::string joined;
    for (const std::string &cell : row) {
        if (!joined.empty()) {
            joined += ',';
        }
        joined += cell;
    }
    return joined;
}

// A quote never closed would otherwise take the rest of the file into one cell.
constexpr int kMostLinesInACell = 10;

std::vector<TableRow> SplitTable(const std::vector<std::string> &lines, char separator) {
    std::vector<TableRow> rows;
    int number = 0;
    for (size_t at = 0; at < lines.size(); ++at) {
        const std::string &line = lines[at];
        ++number;
        TableRow row{number, {}};
        if (separator == ',') {
            std::string record = line;
            // A quoted cell still open at the line's end holds a line break (an address
            // typed in two lines): the record goes on in the next line.
            bool open = false;
            row.cells = SplitCommaSeparated(record, &open);
            for (int joined = 1; joined < kMostLinesInACell && open && at + 1 < lines.size();
                 ++joined) {
                record += '\n';
                record += lines[++at];
                ++number;
                row.cells = SplitCommaSeparated(record, &open);
            }
        } else {
            size_t start = 0;
            for (size_t tab = line.find('\t'); tab != std::string::npos;
                 tab = line.find('\t', start)) {
                row.cells.push_back(line.substr(start, tab - start));
                start = tab + 1;
            }
            row.cells.push_back(line.substr(start));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

ImportedStudent NumberedName(std::string_view line) {
    // A list copied from a document or a chat numbers its lines: "1 张三", "1、张三",
    // "1．张三", "(1)张三", "（1）张三". The number is the student's place, kept as the seat.
    static const std::vector<std::string> kOpen = {"(", Gbk("（")};
    static const std::vector<std::string> kClose = {")", Gbk("）")};
    static const std::vector<std::string> kAfterNumber = {" ",       "\t",     ".", kFullWidthSpace,
                                                          Gbk("、"), Gbk("．")};
    // The length of the mark of `marks` that stands at `pos`, 0 if none.
    const auto markAt = [](std::string_view text, size_t pos,
                           const std::vector<std::string> &marks) -> size_t {
        for (const std::string &mark : marks) {
            if (text.substr(pos).starts_with(mark)) {
                return mark.size();
            }
        }
        return 0;
    };
    const std::string text = TrimBlanks(line);
    const size_t open = markAt(text, 0, kOpen);
    size_t pos = open;
    while (pos < text.size() && platform::IsAsciiDigit(text[pos]) && pos - open < 4) {
        ++pos;
    }
    const size_t separator = markAt(text, pos, open > 0 ? kClose : kAfterNumber);
    std::string name = pos > open && separator > 0
                           ? TrimBlanks(std::string_view(text).substr(pos + separator))
                           : std::string();
    if (name.empty()) {
        return {0, text, {}}; // no number, a number alone, or digits that belong to the name
    }
    return {0, std::move(name), text.substr(open, pos - open)};
}

std::string TrimBlanks(std::string_view text) {
    size_t start = 0;
    size_t end = 0; // end of the last character that is not blank
    bool seenText = false;
    for (size_t pos = 0; pos < text.size();) {
        const size_t width = GbkCharWidth(text, pos);
        const bool blank = (width == 1 && (text[pos] == ' ' || text[pos] == '\t')) ||
                           text.substr(pos, width) == kFullWidthSpace;
        if (!blank) {
            if (!seenText) {
                start = pos;
                seenText = true;
            }
            end = pos + width;
        }
        pos += width;
    }
    return seenText ? std::string(text.substr(start, end - start)) : std::string();
}

std::vector<std::string> SplitCommaSeparated(std::string_view line, bool *quoteOpen) {
    // A quote or a comma is never the second byte of a double-byte character, so bytes do.
    std::vector<std::string> cells(1);
    bool quoted = false;
    bool atCellStart = true;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                cells.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cells.back() += c;
            }
        } else if (c == ',') {
            cells.emplace_back();
            atCellStart = true;
            continue;
        } else if (c == '"' && atCellStart) {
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
    std::vector<std::vector<std::string>> cells;
    cells.reserve(rows.size());
    for (const TableRow &row : rows) {
        std::vector<std::string> trimmed;
        trimmed.reserve(row.cells.size());
        for (const std::string &cell : row.cells) {
            trimmed.push_back(TrimBlanks(cell));
        }
        cells.push_back(std::move(trimmed));
    }
    const auto isBlank = [](const std::vector<std::string> &row) {
        return std::all_of(row.begin(), row.end(), [](const std::string &c) { return c.empty(); });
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
        const std::string name = CellAt(cells[i], columns.name);
        if (IsBlankNameBytes(name)) {
            NoteSkipped(list, rows[i].line, JoinCells(cells[i]));
            continue;
        }
        // A "-" of their own would split the saved "name-seat" line in the wrong place, and
        // a line break (from a quoted cell) would split the line itself.
        const auto forRoster = [](std::string_view cell) {
            return ReplaceAll(ReplaceAll(cell, "-", kFullWidthDash), "\n", " ");
        };
        list.students.push_back(
            {rows[i].line, forRoster(name), forRoster(CellAt(cells[i], columns.seat))});
    }
    return list;
}

ClassList ReadClassListText(std::string_view text) {
    std::vector<std::string> lines;
    int notBlank = 0;
    int withTab = 0;
    int withComma = 0;
    int withDash = 0;
    // Lines as the roster reader splits them, so a roster imports as the draw reads it.
    const QString decoded = RosterTextFromBytes(text);
    for (const QStringView rawText : RosterLines(decoded)) {
        const std::string raw = platform::GbkFromQString(rawText.toString());
        // An input method's full-width "－" where the line has no "-" of its own.
        std::string line =
            raw.find('-') == std::string::npos ? ReplaceAll(raw, kFullWidthDash, "-") : raw;
        if (!IsBlankLine(line)) {
            ++notBlank;
            withTab += line.find('\t') != std::string::npos ? 1 : 0;
            withComma += line.find(',') != std::string::npos ? 1 : 0;
            withDash += line.find('-') != std::string::npos ? 1 : 0;
        }
        lines.push_back(std::move(line));
    }
    if (withTab > 0 && withTab * 2 >= notBlank) {
        return ReadClassListTable(SplitTable(lines, '\t'));
    }
    if (withComma > 0 && withComma * 2 >= notBlank) {
        return ReadClassListTable(SplitTable(lines, ','));
    }
    // Each line is read in its own shape: one stray "王五-" in a list of names must not make
    // the other names unreadable roster lines.
    ClassList list;
    list.shape = withDash > 0 ? ClassListShape::Roster : ClassListShape::NamesOnly;
    int number = 0;
    for (const std::string &line : lines) {
        ++number;
        if (line.find('-') == std::string::npos) {
            if (ImportedStudent student = NumberedName(TrimBlanks(line));
                !IsBlankNameBytes(student.name)) {
                student.line = number;
                list.students.push_back(std::move(student));
            }
            continue;
        }
        const auto [name, seat] = SplitRosterLine(platform::QStringFromGbk(line));
        if (!IsBlankName(name)) {
            list.students.push_back(
                {number, platform::GbkFromQString(name), platform::GbkFromQString(seat)});
        } else if (!IsBlankNameBytes(ReplaceAll(line, "-", ""))) {
            // A seat without a name says something is missing; a line of only blanks, dots
            // and dashes is as empty as an empty line.
            NoteSkipped(list, number, line);
        }
    }
    return list;
}
