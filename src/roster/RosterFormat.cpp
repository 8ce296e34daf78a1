#include "roster/RosterFormat.h"

#include "core/ReportListModel.h"
#include "platform/GbkBytes.h"
#include "platform/TextCodec.h"
#include "web/TextUtils.h"

#include <algorithm>
#include <array>
#include <vector>

std::pair<std::string, std::string> SplitRosterLine(std::string_view line) {
    return {TextBeforeFirst(line, "-"), TextAfterLast(line, "-")};
}

bool IsBlankName(std::string_view name) {
    static const std::array<std::string, 6> kBlanks = {" ",
                                                       "\t",
                                                       platform::Gbk("　"),
                                                       platform::Gbk("·"),
                                                       platform::Gbk("・"),
                                                       platform::Gbk("•")};
    for (size_t pos = 0; pos < name.size();) {
        const size_t width = platform::GbkCharWidth(name, pos);
        const std::string_view character = name.substr(pos, width);
        if (std::find(kBlanks.begin(), kBlanks.end(), character) == kBlanks.end()) {
            return false;
        }
        pos += width;
    }
    return true;
}

namespace {

std::string_view LineSeparator(std::string_view text) {
    // A file with CR LF anywhere is read with CR LF alone, as the program writes it; one
    // saved by a Linux editor ends its lines with LF, an old Mac one with CR.
    if (FindText(text, "\r\n") > 0) {
        return "\r\n";
    }
    if (FindText(text, "\n") > 0) {
        return "\n";
    }
    return FindText(text, "\r") > 0 ? "\r" : "\r\n";
}

} // namespace

std::vector<std::string_view> RosterLines(std::string_view text) {
    std::vector<std::string_view> lines;
    const std::string_view separator = LineSeparator(text);
    const int size = static_cast<int>(text.size());
    int pos = 1;
    while (pos <= size) {
        const int found = FindText(text, separator, pos);
        if (found < 0) {
            lines.push_back(text.substr(static_cast<size_t>(pos - 1))); // no end after it
            break;
        }
        lines.push_back(
            text.substr(static_cast<size_t>(pos - 1), static_cast<size_t>(found - pos)));
        pos = found + static_cast<int>(separator.size());
    }
    return lines;
}

void FillRosterList(ReportListModel &list, std::string_view text) {
    std::vector<ReportListModel::Row> rows;
    int lineNumber = 0;
    for (const std::string_view line : RosterLines(text)) {
        ++lineNumber;
        auto [name, seat] = SplitRosterLine(line);
        if (IsBlankName(name)) {
            rows.emplace_back();
        } else {
            rows.push_back({std::to_string(lineNumber), std::move(name), std::move(seat)});
        }
    }
    list.appendRows(std::move(rows));
}

void SweepBlankRows(ReportListModel &list) {
    std::vector<int> blank;
    for (int row = 0; row < list.rowCount(); ++row) {
        if (list.cell(row, kNumberColumn).empty()) {
            blank.push_back(row);
        }
    }
    list.removeRowsAt(std::move(blank));
}

std::string FormatRosterText(const ReportListModel &list) {
    std::string text;
    for (int row = 0; row < list.rowCount(); ++row) {
        text += list.cell(row, kNameColumn);
        text += '-';
        text += list.cell(row, kSeatColumn);
        text += "\r\n";
    }
    return text;
}
