/*
 * Reads the first sheet of an .xlsx workbook held in memory. libzip opens the bytes as a read-only
 * archive, and a Parts object reads each XML part with a size cap and keeps the first problem met.
 * ReadFirstSheet reads the shared strings, then finds the first sheet's part through workbook.xml
 * and its relationships, then streams that sheet's rows and cells with QXmlStreamReader. Each step
 * after a failure is skipped, and the kept problem is reported through the out parameter. A cell's
 * text comes from the shared strings, an inline string or its cached value, and whole numbers are
 * written without a fraction.
 */
#include "roster/Workbook.h"

#include "platform/TextCodec.h"

#include <QXmlStreamReader>
#include <charconv>
#include <cmath>
#include <memory>
#include <zip.h>

namespace {

// A class list's sheet is some kilobytes; a part far larger is a zip bomb or no class list.
constexpr zip_uint64_t kMostPartBytes = 32 * 1024 * 1024;
// Columns past this (IV in the old sheet size) hold nothing a class list needs.
constexpr int kMostColumns = 256;

struct ZipDiscard {
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
struct ZipFileClose {
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};
using ZipArchive = std::unique_ptr<zip_t, ZipDiscard>;
using ZipEntry = std::unique_ptr<zip_file_t, ZipFileClose>;

// The buffer source is created with freep 0, so libzip never frees `bytes`; the caller's bytes
// must outlive the returned archive, as they do inside ReadFirstSheet.
ZipArchive OpenArchive(std::string_view bytes) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_error_fini(&error);
    if (source == nullptr) {
        return nullptr;
    }
    zip_error_init(&error);
    // ZIP_CHECKCONS adds libzip's consistency checks, so a damaged archive fails here and is
    // reported as NotAWorkbook.
    zip_t *archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    zip_error_fini(&error);
    if (archive == nullptr) {
        zip_source_free(source); // not taken over when the open fails
        return nullptr;
    }
    return ZipArchive(archive);
}

// The parts of an open workbook; the first problem met is kept and ends the reading.
class Parts {
public:
    explicit Parts(zip_t *archive) : m_archive(archive) {}

    WorkbookProblem problem() const { return m_problem; }
    bool failed() const { return m_problem != WorkbookProblem::None; }
    // Only the first problem is kept: a NotAWorkbook from a later parse does not hide an earlier
    // TooLarge or TooManyRows.
    void fail(WorkbookProblem problem) {
        if (m_problem == WorkbookProblem::None) {
            m_problem = problem;
        }
    }
    // ZIP_FL_NOCASE matches part names in any case, as read() also does.
    bool has(const std::string &name) const {
        return zip_name_locate(m_archive, name.c_str(), ZIP_FL_NOCASE) >= 0;
    }

    // The unpacked bytes of one part; the count is checked as it is read, not taken on trust.
    QByteArray read(const std::string &name) {
        // A part that is not found gives a null entry, which is treated like a part that cannot be
        // opened.
        const zip_int64_t index = zip_name_locate(m_archive, name.c_str(), ZIP_FL_NOCASE);
        ZipEntry entry(index < 0 ? nullptr
                                 : zip_fopen_index(m_archive, static_cast<zip_uint64_t>(index), 0));
        if (!entry) {
            fail(WorkbookProblem::NotAWorkbook);
            return {};
        }
        QByteArray part;
        char buffer[64 * 1024];
        for (;;) {
            const zip_int64_t got = zip_fread(entry.get(), buffer, sizeof buffer);
            if (got < 0) {
                fail(WorkbookProblem::NotAWorkbook);
                return {};
            }
            if (got == 0) {
                return part;
            }
            // The cap is checked before appending. For example, 32 MiB less 10 bytes already held
            // plus a 64 KiB chunk fails as TooLarge, whatever size the archive's header claims.
            if (static_cast<zip_uint64_t>(part.size()) + static_cast<zip_uint64_t>(got) >
                kMostPartBytes) {
                fail(WorkbookProblem::TooLarge);
                return {};
            }
            part.append(buffer, static_cast<qsizetype>(got));
        }
    }

    void check(const QXmlStreamReader &xml) {
        if (xml.hasError()) {
            fail(WorkbookProblem::NotAWorkbook);
        }
    }

private:
    zip_t *m_archive;
    WorkbookProblem m_problem = WorkbookProblem::None;
};

// "xl/worksheets/sheet1.xml" for the workbook's first sheet, as its relationships say.
std::string FirstSheetPart(Parts &parts) {
    // The scan stops at the first <sheet> that has an id attribute. name() is the local name, so
    // the namespaced r:id matches.
    QXmlStreamReader workbook(parts.read("xl/workbook.xml"));
    QString relation;
    while (!workbook.atEnd() && relation.isEmpty()) {
        if (workbook.readNext() == QXmlStreamReader::StartElement &&
            workbook.name() == QLatin1String("sheet")) {
            for (const QXmlStreamAttribute &attribute : workbook.attributes()) {
                if (attribute.name() == QLatin1String("id")) {
                    relation = attribute.value().toString();
                }
            }
        }
    }
    parts.check(workbook);
    QXmlStreamReader relations(parts.read("xl/_rels/workbook.xml.rels"));
    // The target is rewritten to a part name. "/xl/worksheets/sheet1.xml" loses its slash, and
    // "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml".
    while (!relations.atEnd() && !parts.failed()) {
        if (relations.readNext() == QXmlStreamReader::StartElement &&
            relations.name() == QLatin1String("Relationship") &&
            relations.attributes().value(QLatin1String("Id")) == relation) {
            const QString target = relations.attributes().value(QLatin1String("Target")).toString();
            return target.startsWith(QLatin1Char('/')) ? target.mid(1).toStdString()
                                                       : "xl/" + target.toStdString();
        }
    }
    parts.check(relations);
    // Reached only when no relationship matched the sheet's id. The part name stays empty, and
    // SheetRows is not called.
    parts.fail(WorkbookProblem::NotAWorkbook);
    return {};
}

// The text of one <si> or <is>: its <t> elements, without the phonetic runs <rPh>.
QString RichText(QXmlStreamReader &xml) {
    // The start element's own name is remembered, so the loop ends at its matching </si> or </is>.
    // The <t> texts of all its runs are joined in order.
    const QString element = xml.name().toString();
    QString text;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == QLatin1String("rPh")) {
                xml.skipCurrentElement();
            } else if (xml.name() == QLatin1String("t")) {
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
            }
        } else if (token == QXmlStreamReader::EndElement && xml.name() == element) {
            break;
        }
    }
    return text;
}

std::vector<QString> SharedStrings(Parts &parts) {
    std::vector<QString> strings;
    // Checking first keeps a missing part from being read, because read() would record
    // NotAWorkbook.
    if (!parts.has("xl/sharedStrings.xml")) {
        return strings; // a sheet of numbers only has none
    }
    QXmlStreamReader xml(parts.read("xl/sharedStrings.xml"));
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si")) {
            strings.push_back(RichText(xml));
        }
    }
    parts.check(xml);
    return strings;
}

// 0 for "A1", 27 for "AB7"; -1 without letters.
int ColumnOf(QStringView reference) {
    // "AB7": A gives 1, B gives 1*26+2 = 28, and the result is 27. The scan stops at the first
    // non-letter or after four letters.
    int column = 0;
    int letters = 0;
    for (const QChar c : reference) {
        if (c < QLatin1Char('A') || c > QLatin1Char('Z') || letters == 4) {
            break;
        }
        column = column * 26 + (c.unicode() - 'A' + 1);
        ++letters;
    }
    return letters == 0 ? -1 : column - 1;
}

// Whole numbers as a teacher typed them ("48", not "48.0" or "4.8E1").
QString NumberText(const QString &value) {
    // "48.0" and "4.8E1" both parse to 48 and give "48". "0.5" and text that is not a number come
    // back unchanged. The 1e15 bound keeps the cast to long long in range.
    const std::string text = value.toStdString();
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc() && end == text.data() + text.size() && std::abs(number) < 1e15 &&
        number == std::floor(number)) {
        return QString::number(static_cast<long long>(number));
    }
    return value;
}

QString CellText(QXmlStreamReader &xml, const std::vector<QString> &shared) {
    // The type attribute is read before the loop, because afterwards the reader no longer stands
    // on <c>.
    const QString type = xml.attributes().value(QLatin1String("t")).toString();
    QString value;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == QLatin1String("v")) {
                value = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            } else if (xml.name() == QLatin1String("is")) {
                value = RichText(xml);
            } else {
                xml.skipCurrentElement(); // the formula itself: its cached result is in <v>
            }
        } else if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("c")) {
            break;
        }
    }
    if (type == QLatin1String("s")) {
        bool ok = false;
        const qulonglong index = value.toULongLong(&ok);
        // An index that does not parse or lies past the shared strings gives an empty cell.
        return ok && index < shared.size() ? shared[index] : QString();
    }
    if (type.isEmpty() || type == QLatin1String("n")) {
        return NumberText(value);
    }
    return value; // inline strings, formula strings, booleans, errors, ISO dates
}

std::vector<TableRow> SheetRows(Parts &parts, const std::string &part, int mostRows,
                                const std::vector<QString> &shared) {
    std::vector<TableRow> rows;
    QXmlStreamReader xml(parts.read(part));
    // The position of the next cell, used when a <c> has no r attribute.
    int column = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (xml.name() == QLatin1String("row")) {
            // Checked before pushing. With mostRows 3, the fourth <row> fails with TooManyRows,
            // and the rows read so far are dropped.
            if (static_cast<int>(rows.size()) == mostRows) {
                parts.fail(WorkbookProblem::TooManyRows);
                return {};
            }
            bool ok = false;
            const int number = xml.attributes().value(QLatin1String("r")).toInt(&ok);
            // The row keeps its r number. Without one it takes the previous row's number plus 1,
            // or 1 for the first row.
            rows.push_back({ok ? number : (rows.empty() ? 1 : rows.back().line + 1), {}});
            column = 0;
        } else if (xml.name() == QLatin1String("c") && !rows.empty()) {
            const int referenced = ColumnOf(xml.attributes().value(QLatin1String("r")));
            // A cell without a reference takes the column after the previous cell.
            column = referenced >= 0 ? referenced : column;
            const QString text = CellText(xml, shared);
            // Cells past kMostColumns are still read, so the reader moves past them, but they are
            // dropped. The column still advances.
            if (column < kMostColumns) {
                auto &cells = rows.back().cells;
                // Gaps are filled with empty strings, so a cell's index in `cells` equals its
                // column.
                if (cells.size() <= static_cast<size_t>(column)) {
                    cells.resize(static_cast<size_t>(column) + 1);
                }
                cells[static_cast<size_t>(column)] = text;
            }
            ++column;
        }
    }
    parts.check(xml);
    return rows;
}

} // namespace

// `problem` must not be null. It is written before anything else and is None on success.
std::optional<std::vector<TableRow>> ReadFirstSheet(std::string_view bytes, int mostRows,
                                                    WorkbookProblem *problem) {
    *problem = WorkbookProblem::None;
    const ZipArchive archive = OpenArchive(bytes);
    if (!archive) {
        *problem = WorkbookProblem::NotAWorkbook;
        return std::nullopt;
    }
    Parts parts(archive.get());
    // Shared strings come first, because cells refer to them by index. Each later step runs only
    // while no problem has been recorded.
    const std::vector<QString> shared = SharedStrings(parts);
    const std::string sheet = parts.failed() ? std::string() : FirstSheetPart(parts);
    std::vector<TableRow> rows =
        parts.failed() ? std::vector<TableRow>() : SheetRows(parts, sheet, mostRows, shared);
    if (parts.failed()) {
        *problem = parts.problem();
        return std::nullopt;
    }
    return rows;
}
