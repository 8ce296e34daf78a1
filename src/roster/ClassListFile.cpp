/*
 * Turns a chosen file into a class list, or into a message telling the teacher why nothing was
 * imported. ReadClassListFile first refuses folders, non-regular files and oversized files, then
 * reads the bytes and chooses a reader by content. A zip or .xlsx path goes to the workbook
 * reader. UTF-16 (marked, or detected by its NULs) and other text are decoded and read as text. A
 * compound file is read again by path as an old workbook. Any other bytes holding a NUL are
 * refused.
 */
#include "roster/ClassListFile.h"

#include "platform/FileSystem.h"
#include "platform/GbkBytes.h"
#include "platform/TextCodec.h"
#include "roster/OldWorkbook.h"
#include "roster/RosterFile.h"
#include "roster/Workbook.h"

#include <QFileInfo>

namespace {

ClassListFile Refused(const char *utf8Message) {
    return {{}, QString::fromUtf8(utf8Message)};
}

bool IsZip(std::string_view bytes) {
    return bytes.starts_with(std::string_view("PK\x03\x04", 4)) ||
           bytes.starts_with(std::string_view("PK\x05\x06", 4)); // an empty zip
}

// UTF-16 saved without a byte-order mark: every other byte of its ASCII is NUL. Gives the
// mark it should have had, or "" when the text is no UTF-16.
std::string_view MissingUtf16Mark(std::string_view bytes) {
    // Only whole byte pairs are sampled, at most the first 512 bytes; seven bytes give a sample of
    // six.
    const size_t sample = std::min<size_t>(bytes.size() & ~size_t{1}, 512);
    int evenNuls = 0;
    int oddNuls = 0;
    for (size_t i = 0; i < sample; ++i) {
        if (bytes[i] == '\0') {
            ++((i % 2 == 0) ? evenNuls : oddNuls);
        }
    }
    const int pairs = static_cast<int>(sample / 2);
    // Little-endian ASCII puts its NULs at odd offsets: "A\0B\0" has two odd NULs over two pairs
    // and no even ones, so FF FE is given. At least a quarter of the pairs must show NULs, and any
    // NUL on the other side rules the guess out.
    if (pairs > 0 && oddNuls * 4 >= pairs && evenNuls == 0) {
        return "\xFF\xFE";
    }
    if (pairs > 0 && evenNuls * 4 >= pairs && oddNuls == 0) {
        return "\xFE\xFF";
    }
    return {};
}

bool HasUtf16Mark(std::string_view bytes) {
    return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
}

ClassListFile ReadWorkbook(std::string_view bytes) {
    WorkbookProblem problem = WorkbookProblem::None;
    const auto rows = ReadFirstSheet(bytes, kMostClassListRows, &problem);
    if (problem == WorkbookProblem::TooManyRows) {
        return Refused("这个Excel工作簿超过5000行，不像是一个班的名单，没有导入。");
    }
    if (problem == WorkbookProblem::TooLarge) {
        return Refused("这个Excel工作簿解压后太大了，不像是一个班的名单，没有导入。");
    }
    if (!rows) {
        return Refused("这个Excel工作簿打不开，可能已经损坏，没有导入。");
    }
    return {ReadClassListTable(*rows), {}};
}

ClassListFile ReadOldWorkbook(const QString &path) {
    WorkbookProblem problem = WorkbookProblem::None;
    const auto rows = ReadFirstSheetOfOldWorkbook(path, kMostClassListRows, &problem);
    if (problem == WorkbookProblem::TooManyRows) {
        return Refused("这个Excel工作簿超过5000行，不像是一个班的名单，没有导入。");
    }
    if (!rows) {
        // Not an Excel 97–2003 workbook after all (a WPS .et, an old Word file), damaged, or
        // protected by a password.
        return Refused(
            "这个文件打不开（可能是WPS表格、加了密码或已经损坏），没有导入。请在表格软件里"
            "把名单另存为.xlsx或.csv，再导入。");
    }
    return {ReadClassListTable(*rows), {}};
}

} // namespace

bool IsWorkbookPath(const QString &path) {
    return path.endsWith(QLatin1StringView(".xlsx"), Qt::CaseInsensitive);
}

ClassListFile ReadClassListFile(const QString &path) {
    const QFileInfo info(path);
    if (info.isDir()) {
        return Refused("选中的是一个文件夹，没有导入。");
    }
    if (info.exists() && !info.isFile()) {
        return Refused("选中的不是普通文件，没有导入。"); // a pipe would never end
    }
    // A missing file has size 0 here, so it gets past this check and is refused when ReadWholeFile
    // fails.
    if (info.size() > kMostClassListBytes) {
        return Refused("这个文件太大了（超过16MB），不像是一个班的名单，没有导入。");
    }
    const std::optional<std::string> bytes = platform::ReadWholeFile(path);
    if (!bytes) {
        return Refused("读取文件失败，没有导入。");
    }
    // Zip bytes are taken before any text decoding, so a workbook's binary content is never read
    // as text; a .xlsx name goes the same way whatever its bytes.
    if (IsZip(*bytes) || IsWorkbookPath(path)) {
        return ReadWorkbook(*bytes);
    }
    std::string text; // the program's text bytes, as the roster reader decodes them
    if (HasUtf16Mark(*bytes)) {
        text = DecodeRosterBytes(*bytes);
    } else if (const std::string_view mark = MissingUtf16Mark(*bytes); !mark.empty()) {
        // With the mark put in front, DecodeRosterBytes gets the same bytes as from a marked file.
        text = DecodeRosterBytes(std::string(mark) + *bytes);
    } else if (IsCompoundFile(*bytes)) {
        return ReadOldWorkbook(path);
    } else if (bytes->find('\0') != std::string::npos) {
        return Refused("这个文件不是文本文件，也不是Excel工作簿(.xlsx)，没有导入。请在表格软件里"
                       "把名单另存为.xlsx或.csv，再导入。");
    } else {
        text = DecodeRosterBytes(*bytes);
    }
    ClassListFile file{ReadClassListText(RosterTextFromBytes(text)), {}};
    // Skipped lines count toward the limit too, so a long file of unreadable lines is also
    // refused.
    if (file.list.students.size() + static_cast<size_t>(file.list.skipped) >
        static_cast<size_t>(kMostClassListRows)) {
        return Refused("名单超过5000行，不像是一个班的名单，没有导入。");
    }
    return file;
}
