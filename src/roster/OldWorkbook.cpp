#include "roster/OldWorkbook.h"

#include "platform/TextCodec.h"

#include <QFile>
#include <charconv>
#include <cmath>
#include <freexl.h>
#include <memory>

namespace {

// The open workbook, closed however the reading ends.
struct OldWorkbookCloser {
    void operator()(const void *handle) const { freexl_close(handle); }
};
using OldWorkbookHandle = std::unique_ptr<const void, OldWorkbookCloser>;

QString CellText(const FreeXL_CellValue &cell) {
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return QString::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE: {
        const double number = cell.value.double_value;
        // Whole numbers as a teacher typed them ("48", not "48.0").
        if (std::abs(number) < 1e15 && number == std::floor(number)) {
            return QString::number(static_cast<long long>(number));
        }
        char digits[32];
        const auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
        return error == std::errc()
                   ? QString::fromLatin1(digits, static_cast<qsizetype>(end - digits))
                   : QString();
    }
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        // Dates and times are taken from text_value like text; a null text gives an empty cell.
        return cell.value.text_value ? QString::fromUtf8(cell.value.text_value) : QString();
    default:
        return {};
    }
}

} // namespace

bool IsCompoundFile(std::string_view bytes) {
    return bytes.starts_with(std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
}

std::optional<std::vector<TableRow>> ReadFirstSheetOfOldWorkbook(const QString &path, int mostRows,
                                                                 WorkbookProblem *problem) {
    *problem = WorkbookProblem::NotAWorkbook;
    const QByteArray native = QFile::encodeName(path);
    const void *opened = nullptr;
    const int status = freexl_open(native.constData(), &opened);
    const OldWorkbookHandle workbook(opened); // closed even when the open failed
    if (status != FREEXL_OK || !opened) {
        return std::nullopt;
    }
    unsigned int protection = 0;
    if (freexl_get_info(opened, FREEXL_BIFF_PASSWORD, &protection) != FREEXL_OK ||
        protection == FREEXL_BIFF_OBFUSCATED) {
        return std::nullopt; // its cells cannot be read without the password
    }
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(opened, 0) != FREEXL_OK ||
        freexl_worksheet_dimensions(opened, &rows, &columns) != FREEXL_OK) {
        return std::nullopt;
    }
    // The limit is checked before any cell is read, so the reserve below is bounded by mostRows.
    if (rows > static_cast<unsigned int>(mostRows)) {
        *problem = WorkbookProblem::TooManyRows;
        return std::nullopt;
    }
    std::vector<TableRow> table;
    table.reserve(rows);
    for (unsigned int row = 0; row < rows; ++row) {
        // Rows are numbered from 1, as a spreadsheet shows them.
        TableRow cells{static_cast<int>(row) + 1, {}};
        for (unsigned short column = 0; column < columns; ++column) {
            FreeXL_CellValue cell{};
            // A cell FreeXL cannot read becomes an empty string, so later cells keep their column
            // places.
            cells.cells.push_back(freexl_get_cell_value(opened, row, column, &cell) == FREEXL_OK
                                      ? CellText(cell)
                                      : QString());
        }
        table.push_back(std::move(cells));
    }
    *problem = WorkbookProblem::None;
    return table;
}
