// Importing class lists as teachers have them: every shape read from a real file, and every
// bad file refused with a message while the list stays as it was.
#include "FakeDialogs.h"
#include "ReportListRows.h"
#include "TempProgramFiles.h"
#include "core/Folders.h"
#include "core/ReportListModel.h"
#include "platform/TextCodec.h"
#include "roster/ClassListShapes.h"
#include "roster/RosterEditing.h"
#include "roster/RosterFile.h"
#include "roster/RosterFormat.h"
#include "roster/RosterImport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sys/stat.h>
#include <utility>
#include <zip.h>

using platform::Gbk;
using namespace std::string_literals;

namespace {

// Rows written in UTF-8 for reading.
Rows R(std::initializer_list<std::array<const char *, 3>> rows) {
    // Rows are built in column order. In imported rows, the first cell is the line of the file the
    // student came from; the gaps in the expected rows, such as 1, 2, 4, follow skipped lines.
    Rows result;
    for (const auto &row : rows) {
        result.push_back(
            {QString::fromUtf8(row[0]), QString::fromUtf8(row[1]), QString::fromUtf8(row[2])});
    }
    return result;
}

// Every import starts from a list that already holds this one row. A refused file must leave
// exactly this row, and a file that is read must append its rows after it.
const Rows kBefore = R({{"1", "已有", "01"}});

using Parts = std::vector<std::pair<std::string, std::string>>;

// Writes a zip with libzip, as a spreadsheet program would.
bool WriteZip(const QString &path, const Parts &parts) {
    int error = 0;
    // ZIP_TRUNCATE replaces any file already at the path, so each case starts from a fresh
    // archive.
    zip_t *archive =
        zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        return false;
    }
    for (const auto &[name, content] : parts) {
        // With a freep argument of 0, libzip does not take ownership of the buffer. It reads
        // content only when zip_close runs, so the strings in parts must not change before then.
        zip_source_t *source = zip_source_buffer(archive, content.data(), content.size(), 0);
        if (source == nullptr ||
            zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            // zip_discard gives up the archive without writing it out.
            zip_discard(archive);
            return false;
        }
    }
    return zip_close(archive) == 0; // reads the buffers, which live until here
}

// A workbook whose first sheet holds `rows` of "名N" in column A.
Parts Workbook(const std::string &sheetRows) {
    // The workbook names one sheet, and its relationship rId1 leads to sheet1.xml. sheetRows goes
    // into sheetData word for word, so callers can insert broken XML or very large padding.
    return {
        {"xl/workbook.xml",
         R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
         R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
         R"(<sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>)"},
        {"xl/worksheets/sheet1.xml",
         R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
         "<sheetData>" +
             sheetRows + "</sheetData></worksheet>"}};
}

// Row i holds one inline-string cell, A<i>, containing the text 名<i>. For a count of 2 that gives
// A1 holding 名1 and A2 holding 名2. There is no header, so every row is a student.
std::string NameRows(int count) {
    std::string rows;
    for (int i = 1; i <= count; ++i) {
        rows += "<row r=\"" + std::to_string(i) + "\"><c r=\"A" + std::to_string(i) +
                "\" t=\"inlineStr\"><is><t>名" + std::to_string(i) + "</t></is></c></row>";
    }
    return rows;
}

} // namespace

class TestClassListImport : public QObject {
    Q_OBJECT

    TempProgramFiles m_programFiles;
    // Files written by the tests go here. QTemporaryDir deletes the directory and its contents
    // when the test object is destroyed.
    QTemporaryDir m_dir;

    // Imports `path` into a list that already holds kBefore; returns the list's rows and
    // the message that followed the hint.
    std::pair<Rows, QString> import(const QString &path) {
        // Each call uses a fresh list, fresh dialogs and a fresh editor state, so imports cannot
        // affect one another.
        ReportListModel list;
        list.appendRows(Rows(kBefore));
        FakeDialogs dialogs;
        // The file dialog will answer with this path.
        dialogs.setNextFile(path);
        EditorState editor;
        ImportRoster(list, editor, dialogs, nullptr);
        // Any number of shown dialogs other than two, for example when the hint is the only
        // dialog, returns placeholder text that no expected message equals, so the comparison
        // fails.
        if (dialogs.shown().size() != 2) {
            return {RowsOf(list), QStringLiteral("(no message)")};
        }
        return {RowsOf(list), dialogs.shown()[1].text};
    }

    QString write(const char *name, const QByteArray &bytes) {
        const QString path = m_dir.filePath(QString::fromUtf8(name));
        // The QFile closes when it goes out of scope, so the bytes are on disk before the path
        // reaches import.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            // An empty path is returned when the file cannot be opened or the write is short.
            return {};
        }
        return path;
    }

private slots:
    void eachShapeIsRead_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QByteArray>("report");
        QTest::newRow("the roster format in GBK with CR LF, a line of a name alone")
            << "roster-gbk-crlf.txt"
            << R({{"1", "张三", "048"}, {"2", "李四", "12"}, {"4", "王五", ""}})
            << QByteArray("导入了3名同学。\r\n有1行没有读出姓名，第一处是第5行：-7");
        QTest::newRow("the roster format from a Linux editor")
            << "roster-utf8-lf.txt" << R({{"1", "张三", "048"}, {"2", "李四", "12"}})
            << QByteArray("导入了2名同学。");
        QTest::newRow("full-width dashes of an input method")
            << "fullwidth-dash-gbk.txt" << R({{"1", "张三", "048"}, {"2", "李四", "12"}})
            << QByteArray("导入了2名同学。");
        QTest::newRow("names only, UTF-8 with a mark, blanks trimmed")
            << "names-utf8-bom.txt"
            << R({{"1", "张三", ""}, {"2", "李四", ""}, {"4", "欧阳娜娜", ""}})
            << QByteArray("导入了3名同学。");
        QTest::newRow("names only, GBK with CR line ends")
            << "names-gbk-cr.txt" << R({{"1", "张三", ""}, {"2", "李四", ""}})
            << QByteArray("导入了2名同学。");
        QTest::newRow("tabs in UTF-16 with a header")
            << "tabs-utf16le.txt" << R({{"2", "张三", "048"}, {"3", "李四", "12"}})
            << QByteArray("导入了2名同学。");
        QTest::newRow("tabs in UTF-16 without a mark")
            << "tabs-utf16le-nomark.txt" << R({{"2", "张三", "1"}, {"3", "李四", "2"}})
            << QByteArray("导入了2名同学。");
        // A quoted cell keeps its comma as part of the name. The comma row without a name is
        // counted and quoted in the report and is not imported.
        QTest::newRow("commas in GBK, quoted cells, a row without a name")
            << "commas-gbk.csv" << R({{"2", "张三", "20230101"}, {"3", "欧阳,娜娜", "20230102"}})
            << QByteArray("导入了2名同学。\r\n有1行没有读出姓名，第一处是第5行：20230103,,男");
        // A full-width dash inside a name stays in the name. It does not split the name from a
        // seat.
        QTest::newRow("commas without a header: the columns are guessed")
            << "commas-utf8-noheader.txt" << R({{"1", "张三", "048"}, {"2", "李四－小", "12"}})
            << QByteArray("导入了2名同学。");
        QTest::newRow("a workbook saved by LibreOffice from a CSV")
            << "first-sheet-header.xlsx"
            << R({{"2", "张三", "48"},
                  {"3", "欧阳,娜娜", "12"},
                  {"4", "李四－小", "7"},
                  {"5", "Tovan", ""},
                  {"6", "王䶮", "21"}})
            << QByteArray("导入了5名同学。");
        QTest::newRow("an Excel 97-2003 workbook saved by LibreOffice, a title above the header")
            << "title-header-dates.xls"
            << R({{"4", "张三", "1"}, {"5", "李四", "2"}, {"6", "王䶮", "3"}})
            << QByteArray("导入了3名同学。");
        QTest::newRow("a workbook with formulas, dates and two sheets")
            << "formulas-dates-two-sheets.xlsx"
            << R({{"2", "张𠮷", "20230101"}, {"3", "李四", "20230102"}, {"6", "赵 六", "20230104"}})
            << QByteArray("导入了3名同学。\r\n有1行没有读出姓名，第一处是第4行：20230103");
    }
    void eachShapeIsRead() {
        QFETCH(QString, file);
        QFETCH(Rows, rows);
        QFETCH(QByteArray, report);
        const auto [got, message] =
            import(QStringLiteral(TALVENOR_TEST_DATA "/classlists/") + file);
        QCOMPARE(message, QString::fromUtf8(report));
        // Import appends after the rows already there and never replaces them, so the expected
        // list is kBefore followed by the row's students.
        Rows expected = kBefore;
        expected.insert(expected.end(), rows.begin(), rows.end());
        QCOMPARE(got, expected);
    }

    // Class lists as teachers have them, read line by line: each row is "line|name|seat",
    // then how many lines gave no student.
    void shapesTeachersHave_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("students");
        QTest::addColumn<int>("skipped");
        QTest::newRow("a title row above the header, a date column before the seat")
            << QStringLiteral(
                   "三年二班名单,,\n姓名,生日,座号\n张三,2011-02-03,1\n李四,2011-02-04,2")
            << QStringList{QStringLiteral("3|张三|1"), QStringLiteral("4|李四|2")} << 0;
        QTest::newRow("a school, a blank row and a date above the header")
            << QStringLiteral("实验小学\t\n\t\n2026年9月1日\t\n学号\t姓名\n7\t张三\n8\t李四")
            << QStringList{QStringLiteral("5|张三|7"), QStringLiteral("6|李四|8")} << 0;
        QTest::newRow("header cells spaced for alignment")
            << QStringLiteral("姓　名\t座  号\n张三\t1\n李四\t2")
            << QStringList{QStringLiteral("2|张三|1"), QStringLiteral("3|李四|2")} << 0;
        // The middle column is passed over, and the last column supplies the seat.
        QTest::newRow("no header, a workbook's dates before the seat")
            << QStringLiteral("张伟,42075,7\n王芳,42186,8\n李娜,42003,9")
            << QStringList{QStringLiteral("1|张伟|7"), QStringLiteral("2|王芳|8"),
                           QStringLiteral("3|李娜|9")}
            << 0;
        QTest::newRow("no header, five-digit numbers that are no dates are seats")
            << QStringLiteral("张伟,90001\n王芳,90002")
            << QStringList{QStringLiteral("1|张伟|90001"), QStringLiteral("2|王芳|90002")} << 0;
        // With no header, the leading number becomes the seat, and the third column is not used.
        QTest::newRow("no header, the numbers before the names (a list pasted without it)")
            << QStringLiteral("1\t张三\t男\n2\t李四\t女\n3\t王五\t男")
            << QStringList{QStringLiteral("1|张三|1"), QStringLiteral("2|李四|2"),
                           QStringLiteral("3|王五|3")}
            << 0;
        QTest::newRow("ten blank rows above the header, as a sheet with its top left empty")
            << (QStringLiteral(",,\n").repeated(10) +
                QStringLiteral("座号,姓名,性别\n7,张三,男\n8,李四,女"))
            << QStringList{QStringLiteral("12|张三|7"), QStringLiteral("13|李四|8")} << 0;
        // When 学号 is also present, it gives the seat and the 序号 column is ignored.
        QTest::newRow("序号 is the seat only when nothing better is there")
            << QStringLiteral("序号,姓名,学号\n1,张三,2023001\n2,李四,2023002")
            << QStringList{QStringLiteral("2|张三|2023001"), QStringLiteral("3|李四|2023002")} << 0;
        QTest::newRow("序号 alone numbers the seats")
            << QStringLiteral("序号,学生姓名\n1,张三\n2,李四")
            << QStringList{QStringLiteral("2|张三|1"), QStringLiteral("3|李四|2")} << 0;
        // The separators covered are an ASCII space, a full-width space, 、, ., ．, and numbers in
        // ASCII or full-width brackets. In every case the number becomes the seat.
        QTest::newRow("numbered lines from a document or a chat")
            << QStringLiteral("1 张三\n2　李四\n3、王五\n4.赵六\n5．钱七\n(6)孙八\n（7） 周九")
            << QStringList{QStringLiteral("1|张三|1"), QStringLiteral("2|李四|2"),
                           QStringLiteral("3|王五|3"), QStringLiteral("4|赵六|4"),
                           QStringLiteral("5|钱七|5"), QStringLiteral("6|孙八|6"),
                           QStringLiteral("7|周九|7")}
            << 0;
        // Unlike "1 张三" above, these lines get no seat; the digits stay part of the name.
        QTest::newRow("digits that belong to a name stay in it")
            << QStringLiteral("3D张三\n12345 李四")
            << QStringList{QStringLiteral("1|3D张三|"), QStringLiteral("2|12345 李四|")} << 0;
        // A trailing dash with nothing after it still gives the name 王五 with no seat, and the line
        // is not counted as skipped.
        QTest::newRow("one stray dash in a list of names loses nobody")
            << QStringLiteral("张三\n李四\n王五-\n赵六\n钱七")
            << QStringList{QStringLiteral("1|张三|"), QStringLiteral("2|李四|"),
                           QStringLiteral("3|王五|"), QStringLiteral("4|赵六|"),
                           QStringLiteral("5|钱七|")}
            << 0;
        QTest::newRow("a quoted cell holding a line break, as spreadsheets write it")
            << QStringLiteral("姓名,住址,座号\r\n张三,\"家住幸福路\r\n12号\",1\r\n"
                              "\"李\"\"四\"\"\",\"a,b\",2\r\n")
            << QStringList{QStringLiteral("2|张三|1"), QStringLiteral("4|李\"四\"|2")} << 0;
        QTest::newRow("a quote inside a cell opens nothing")
            << QStringLiteral("姓名,座号\n张\"三,1\n李四,2")
            << QStringList{QStringLiteral("2|张\"三|1"), QStringLiteral("3|李四|2")} << 0;
        // The lone "-7" has a seat but no name, so it is the single skipped line.
        QTest::newRow("roster lines and names mixed")
            << QStringLiteral("张三-1\n李四\n-7")
            << QStringList{QStringLiteral("1|张三|1"), QStringLiteral("2|李四|")} << 1;
    }
    void shapesTeachersHave() {
        QFETCH(QString, text);
        QFETCH(QStringList, students);
        QFETCH(int, skipped);
        const ClassList list = ReadClassListText(text);
        QStringList read;
        for (const ImportedStudent &student : list.students) {
            // The two-argument arg fills %2 and %3 in a single pass, so a % sign in a name cannot
            // be read as a placeholder.
            read << QStringLiteral("%1|%2|%3").arg(student.line).arg(student.name, student.seat);
        }
        QCOMPARE(read, students);
        QCOMPARE(list.skipped, skipped);
    }

    // A name of nothing but spaces (ASCII or full-width) or middle dots is no student: such a
    // line is passed over like an empty one, on import and when a roster file is read for the
    // draw; a seat without a name is counted among the lines not read.
    void blankNamesAreNoStudents_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("imported");
        QTest::addColumn<QString>("report");
        QTest::newRow("roster lines")
            << QStringLiteral("张三-01\r\n   -\r\n　　-\r\n·-\r\n　·　-\r\n  -05\r\n李四-02\r\n")
            << QStringList{QStringLiteral("张三"), QStringLiteral("李四")}
            << QStringLiteral("导入了2名同学。\r\n有1行没有读出姓名，第一处是第6行：  -05");
        // The middle dot · and ・ are both treated as blank, but the space inside 王 五 is kept.
        QTest::newRow("a list of names")
            << QStringLiteral("张三\r\n　　\r\n·\r\n ・ \r\n王 五\r\n")
            << QStringList{QStringLiteral("张三"), QStringLiteral("王 五")}
            << QStringLiteral("导入了2名同学。");
    }
    void blankNamesAreNoStudents() {
        QFETCH(QString, text);
        QFETCH(QStringList, imported);
        QFETCH(QString, report);
        // The text is saved as GBK, so the file looks like one written by a GBK editor.
        const QByteArray bytes = QByteArray::fromStdString(platform::GbkFromQString(text));
        const auto [rows, message] = import(write("blank-names.txt", bytes));
        QStringList names;
        // Only the rows after kBefore came from the file.
        for (size_t row = kBefore.size(); row < rows.size(); ++row) {
            names << rows[row][1];
        }
        QCOMPARE(names, imported);
        QCOMPARE(message, report);
        // The same file as a saved class, read for the draw.
        ReportListModel drawn;
        FillRosterList(drawn, ReadRosterText(m_dir.filePath(QStringLiteral("blank-names.txt"))));
        SweepBlankRows(drawn);
        // Only the row in roster format, the one with an ASCII dash, is compared for the draw. The
        // plain list of names is not in that format.
        if (text.contains(u'-')) {
            QStringList drawnNames;
            for (int row = 0; row < drawn.rowCount(); ++row) {
                drawnNames << drawn.cell(row, 1);
            }
            QCOMPARE(drawnNames, imported);
        }
    }

    // Excel's "Unicode 文本" (UTF-16 with a mark) keeps names that GBK lacks, as UTF-8 does.
    void utf16KeepsEveryCharacter_data() {
        QTest::addColumn<QString>("encoding");
        QTest::newRow("UTF-16LE") << QStringLiteral("UTF-16LE");
        QTest::newRow("UTF-16BE") << QStringLiteral("UTF-16BE");
    }
    void utf16KeepsEveryCharacter() {
        QFETCH(QString, encoding);
        const QString text = QStringLiteral("姓名\t座号\r\n𠮷祥\t1\r\n王䶮\t2\r\n");
        QByteArray bytes;
        // 𠮷 lies outside the first plane, so it arrives as two UTF-16 units. Each unit is split
        // into its high and low byte and written in the chosen byte order.
        for (const char16_t unit : text.toStdU16String()) {
            const char high = static_cast<char>(unit >> 8);
            const char low = static_cast<char>(unit & 0xFF);
            const bool little = encoding == QLatin1String("UTF-16LE");
            bytes.append(little ? low : high);
            bytes.append(little ? high : low);
        }
        // The byte order mark for that order goes in front, so the importer must detect the order
        // from it.
        bytes.prepend(encoding == QLatin1String("UTF-16LE") ? "\xFF\xFE" : "\xFE\xFF");
        const auto [got, message] = import(write("unicode.txt", bytes));
        Rows expected = kBefore;
        expected.push_back({QStringLiteral("2"), QStringLiteral("𠮷祥"), QStringLiteral("1")});
        expected.push_back({QStringLiteral("3"), QStringLiteral("王䶮"), QStringLiteral("2")});
        QCOMPARE(got, expected);
    }

    // A saved table reads back as the same students, whatever dashes its names hold.
    void anImportedTableSavesAndReadsBack() {
        const auto [rows, message] =
            import(QStringLiteral(TALVENOR_TEST_DATA "/classlists/first-sheet-header.xlsx"));
        // The rows from import already include kBefore, so the row that was already there is also
        // formatted and read back.
        ReportListModel list;
        list.appendRows(Rows(rows));
        ReportListModel again;
        FillRosterList(again, FormatRosterText(list));
        // Only the name and seat columns are compared, not column 0.
        for (int row = 0; row < list.rowCount(); ++row) {
            QCOMPARE(again.cell(row, 1), list.cell(row, 1));
            QCOMPARE(again.cell(row, 2), list.cell(row, 2));
        }
    }

    // No file is set, so the dialog is cancelled. The request is still made exactly once, with the
    // class folder and the filter.
    void theDialogOpensInTheClassFolder() {
        ReportListModel list;
        FakeDialogs dialogs;
        EditorState editor;
        ImportRoster(list, editor, dialogs, nullptr);
        QCOMPARE(dialogs.fileRequests().size(), size_t(1));
        QCOMPARE(dialogs.fileRequests()[0].folder, ClassFolder());
        // The filter alternates a label and its patterns, separated by "|". Extensions appear in
        // both lower and upper case so that files on case-sensitive file systems are offered too.
        QCOMPARE(dialogs.fileRequests()[0].filter,
                 QStringLiteral(
                     "文档文件|*.txt;*.csv;*.xlsx;*.xls;*.TXT;*.CSV;*.XLSX;*.XLS|所有文件|*"));
    }

    void aWorkbookIsNamedWithoutItsExtension_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow(".XLSX") << QStringLiteral("/home/t/名单/初二3班.XLSX");
        QTest::newRow(".xls") << QStringLiteral("/home/t/名单/初二3班.xls");
        QTest::newRow(".csv") << QStringLiteral("/home/t/名单/初二3班.csv");
        QTest::newRow(".txt") << QStringLiteral("/home/t/名单/初二3班.txt");
    }
    void aWorkbookIsNamedWithoutItsExtension() {
        QFETCH(QString, path);
        // The extension is removed whatever its case and whether the file is a workbook or text.
        QCOMPARE(ImportedClassNameFromPath(path), QStringLiteral("初二3班"));
    }

    void badFilesAreRefusedAndTheListKept_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("a folder") << "folder" << QByteArray("选中的是一个文件夹，没有导入。");
        QTest::newRow("a named pipe") << "fifo" << QByteArray("选中的不是普通文件，没有导入。");
        QTest::newRow("a missing file") << "missing" << QByteArray("读取文件失败，没有导入。");
        // 17 MB is above the 16 MB limit that the message states.
        QTest::newRow("17 MB of text")
            << "huge" << QByteArray("这个文件太大了（超过16MB），不像是一个班的名单，没有导入。");
        QTest::newRow("a picture")
            << "binary"
            << QByteArray("这个文件不是文本文件，也不是Excel工作簿(.xlsx)，没有导入。请在表格软件里"
                          "把名单另存为.xlsx或.csv，再导入。");
        QTest::newRow("a compound file that is no Excel workbook")
            << "xls"
            << QByteArray(
                   "这个文件打不开（可能是WPS表格、加了密码或已经损坏），没有导入。请在表格软件里"
                   "把名单另存为.xlsx或.csv，再导入。");
        // The message gives the limit as 5000 lines, and the file has 6001.
        QTest::newRow("6,000 lines")
            << "long text" << QByteArray("名单超过5000行，不像是一个班的名单，没有导入。");
        QTest::newRow("an .xlsx that is no zip")
            << "no zip" << QByteArray("这个Excel工作簿打不开，可能已经损坏，没有导入。");
        QTest::newRow("a workbook cut in half")
            << "cut" << QByteArray("这个Excel工作簿打不开，可能已经损坏，没有导入。");
        QTest::newRow("a zip without a sheet")
            << "no sheet" << QByteArray("这个Excel工作簿打不开，可能已经损坏，没有导入。");
        QTest::newRow("a sheet that is no XML")
            << "bad xml" << QByteArray("这个Excel工作簿打不开，可能已经损坏，没有导入。");
        QTest::newRow("a zip bomb")
            << "bomb" << QByteArray("这个Excel工作簿解压后太大了，不像是一个班的名单，没有导入。");
        QTest::newRow("100,000 rows")
            << "many rows"
            << QByteArray("这个Excel工作簿超过5000行，不像是一个班的名单，没有导入。");
    }
    void badFilesAreRefusedAndTheListKept() {
        QFETCH(QString, kind);
        QFETCH(QByteArray, message);
        // The default path is never created, which gives the "missing" case its nonexistent file.
        // Other kinds create something at this path or replace it.
        QString path = m_dir.filePath(kind + QStringLiteral("名单.txt"));
        if (kind == QLatin1String("folder")) {
            QVERIFY(QDir(m_dir.path()).mkpath(path));
        } else if (kind == QLatin1String("fifo")) {
            // mkfifo creates a named pipe, which exists but is not a regular file.
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == QLatin1String("huge")) {
            path = write("huge.txt", QByteArray(17 * 1024 * 1024, 'a'));
        } else if (kind == QLatin1String("xls")) {
            // The compound-file header is followed by 500 zero bytes, so the file starts like a
            // compound file but contains no workbook.
            path = write("三班.xls", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0\0\0", 12) +
                                         QByteArray(500, '\0'));
        } else if (kind == QLatin1String("binary")) {
            // A picture header under a .txt name shows that the file's content, not its name,
            // decides that this is no text.
            path = write("photo.txt", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
        } else if (kind == QLatin1String("long text")) {
            // One line plus 6000 repeated lines gives 6001 lines.
            path = write("long.txt", Gbk("张三-1\r\n").c_str() +
                                         QByteArray(Gbk("李四-2\r\n").c_str()).repeated(6000));
        } else if (kind == QLatin1String("no zip")) {
            // Roster text under an .xlsx name is treated as a damaged workbook, not read as text.
            path = write("班.xlsx", Gbk("张三-1\r\n").c_str());
        } else if (kind == QLatin1String("cut")) {
            QFile fixture(QStringLiteral(TALVENOR_TEST_DATA "/classlists/first-sheet-header.xlsx"));
            QVERIFY(fixture.open(QIODevice::ReadOnly));
            const QByteArray whole = fixture.readAll();
            // The first half of a workbook that otherwise imports fine.
            path = write("cut.xlsx", whole.left(whole.size() / 2));
        } else if (kind == QLatin1String("no sheet")) {
            path = m_dir.filePath(QStringLiteral("empty.xlsx"));
            // The zip is valid but holds only readme.txt and no workbook parts.
            QVERIFY(WriteZip(path, {{"readme.txt", "nothing"}}));
        } else if (kind == QLatin1String("bad xml")) {
            path = m_dir.filePath(QStringLiteral("badxml.xlsx"));
            // The tags row, c and v are left unclosed.
            QVERIFY(WriteZip(path, Workbook("<row><c><v>1</row>")));
        } else if (kind == QLatin1String("bomb")) {
            path = m_dir.filePath(QStringLiteral("bomb.xlsx"));
            QVERIFY(WriteZip(path, Workbook(NameRows(2) + std::string(40 * 1024 * 1024, ' '))));
            QVERIFY(QFileInfo(path).size() < 1024 * 1024);
        } else if (kind == QLatin1String("many rows")) {
            path = m_dir.filePath(QStringLiteral("many.xlsx"));
            // 100,000 rows is far above the 5000-row limit for workbooks.
            QVERIFY(WriteZip(path, Workbook(NameRows(100000))));
        }
        const auto [rows, shown] = import(path);
        QCOMPARE(shown, QString::fromUtf8(message));
        // The list still holds only kBefore, so a refused file adds no rows, not even some of
        // them.
        QCOMPARE(rows, kBefore);
    }

    // The largest lists that are still read.
    void theLimitsThemselvesAreRead() {
        // Exactly 5000 rows are accepted, so the limit includes 5000 itself.
        const QString path = m_dir.filePath(QStringLiteral("5000.xlsx"));
        QVERIFY(WriteZip(path, Workbook(NameRows(5000))));
        const auto [rows, shown] = import(path);
        QCOMPARE(shown, QStringLiteral("导入了5000名同学。"));
        // 5001 rows: kBefore plus the 5000 imported ones.
        QCOMPARE(rows.size(), size_t(5001));
        QCOMPARE(rows.back(), (ReportListModel::Row{QStringLiteral("5000"),
                                                    QStringLiteral("名5000"), QString()}));
    }
};

QTEST_MAIN(TestClassListImport)
#include "tst_classlistimport.moc"
