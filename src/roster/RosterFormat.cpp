#include "roster/RosterFormat.h"

#include "core/ReportListModel.h"

#include <algorithm>

std::pair<QString, QString> SplitRosterLine(QStringView line) {
    const qsizetype first = line.indexOf(u'-');
    if (first < 0) {
        return {};
    }
    const qsizetype last = line.lastIndexOf(u'-');
    return {line.left(first).toString(), line.mid(last + 1).toString()};
}

bool IsBlankName(QStringView name) {
    // Spaces (ASCII, tab, full-width) and the middle dots of foreign names.
    static constexpr char16_t kBlanks[] = {u' ', u'\t', u'\u3000', u'\u00B7', u'\u30FB', u'\u2022'};
    return std::all_of(name.begin(), name.end(), [](QChar c) {
        return std::find(std::begin(kBlanks), std::end(kBlanks), c.unicode()) != std::end(kBlanks);
    });
}

namespace {

QStringView LineSeparator(QStringView text) {
    // A file with CR LF anywhere is read with CR LF alone, as the program writes it; one
    // saved by a Linux editor ends its lines with LF, an old Mac one with CR.
    if (text.contains(u"\r\n")) {
        return u"\r\n";
    }
    if (text.contains(u'\n')) {
        return u"\n";
    }
    return text.contains(u'\r') ? u"\r" : u"\r\n";
}

} // namespace

std::vector<QStringView> RosterLines(QStringView text) {
    std::vector<QStringView> lines;
    const QStringView separator = LineSeparator(text);
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype found = text.indexOf(separator, pos);
        if (found < 0) {
            lines.push_back(text.mid(pos)); // no end after it
            break;
        }
        lines.push_back(text.mid(pos, found - pos));
        pos = found + separator.size();
    }
    return lines;
}

void FillRosterList(ReportListModel &list, QStringView text) {
    std::vector<ReportListModel::Row> rows;
    int lineNumber = 0;
    for (const QStringView line : RosterLines(text)) {
        ++lineNumber;
        auto [name, seat] = SplitRosterLine(line);
        if (IsBlankName(name)) {
            rows.emplace_back();
        } else {
            rows.push_back({QString::number(lineNumber), std::move(name), std::move(seat)});
        }
    }
    list.appendRows(std::move(rows));
}

void SweepBlankRows(ReportListModel &list) {
    std::vector<int> blank;
    for (int row = 0; row < list.rowCount(); ++row) {
        if (list.cell(row, kNumberColumn).isEmpty()) {
            blank.push_back(row);
        }
    }
    list.removeRowsAt(std::move(blank));
}

QString FormatRosterText(const ReportListModel &list) {
    QString text;
    for (int row = 0; row < list.rowCount(); ++row) {
        text += list.cell(row, kNameColumn);
        text += u'-';
        text += list.cell(row, kSeatColumn);
        text += u"\r\n";
    }
    return text;
}
