// Batch import: the class name taken from the chosen path, and the rows appended.
#include "FakeDialogs.h"
#include "core/ReportListModel.h"
#include "platform/FileSystem.h"
#include "platform/TextCodec.h"
#include "roster/RosterEditing.h"
#include "roster/RosterImport.h"

#include <QTemporaryDir>
#include <QTest>

using platform::Gbk;
using namespace std::string_literals;

class TestRosterImport : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // The cases fix how the class name is cut from the last path component. The letters txt match
    // in any case and the first dot is removed, so "a.b.txt" gives "ab.". Letters txt earlier in
    // the file name, or a path with no folder part, give an empty name.
    void className_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("a native path")
            << QStringLiteral("/home/t/名单/3年9班.txt") << QStringLiteral("3年9班");
#ifdef Q_OS_WIN
        QTest::newRow("a Windows path")
            << QStringLiteral("D:\\名单\\3年9班.txt") << QStringLiteral("3年9班");
#else
        // A "\\" is part of the file's name here: the class is not named after another one.
        QTest::newRow("a backslash inside the name")
            << QStringLiteral("/home/t/三\\四班.txt") << QStringLiteral("三\\四班");
#endif
        QTest::newRow("the extension in capitals")
            << QStringLiteral("/home/t/3年9班.TXT") << QStringLiteral("3年9班");
        QTest::newRow("only the first dot goes")
            << QStringLiteral("/home/t/a.b.txt") << QStringLiteral("ab.");
        QTest::newRow("txt before the extension")
            << QStringLiteral("/home/t/txt名单.txt") << QString();
        QTest::newRow("txt in a folder's name is not looked at")
            << QStringLiteral("/home/txt/3年9班.txt") << QStringLiteral("3年9班");
        QTest::newRow("no folder at all") << QStringLiteral("3年9班.txt") << QString();
    }
    void className() {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QCOMPARE(ImportedClassNameFromPath(path), name);
    }

    // The two rows already in the list are kept, and the imported students come after them,
    // numbered by their line in the file starting at 1. The blank second line makes B's number 3,
    // and five rows in total means the blank line leaves no row behind.
    void importAppendsNumberedFromOne() {
        const QString file = m_dir.filePath(QStringLiteral("3年9班.txt"));
        QVERIFY(platform::WriteWholeFile(file, "A-1\r\n\r\nB-2\r\nC-3\r\n"));
        ReportListModel list;
        list.appendRows({{QStringLiteral("1"), QStringLiteral("x"), QStringLiteral("1")},
                         {QStringLiteral("2"), QStringLiteral("y"), QStringLiteral("2")}});
        FakeDialogs dialogs;
        dialogs.setNextFile(file);
        EditorState editor;
        ImportRoster(list, editor, dialogs, nullptr);

        // Two boxes appear: first the format hint, which appears even when the dialog is
        // cancelled, then the count of students read. The hint has an OK button only.
        QCOMPARE(dialogs.shown().size(), size_t(2));
        QCOMPARE(dialogs.shown()[0].text,
                 QStringLiteral(
                     "格式是姓名加减号加座位号，例如\"Tovan-048\"\r\n导入后要记得保存修改哦"));
        QCOMPARE(dialogs.shown()[1].text, QStringLiteral("导入了3名同学。"));
        QCOMPARE(dialogs.shown()[0].title, QStringLiteral("信息："));
        QCOMPARE(dialogs.shown()[0].buttons, MessageButtons::Ok);

        QCOMPARE(list.rowCount(), 5);
        QCOMPARE(list.cell(2, 0), QStringLiteral("1"));
        QCOMPARE(list.cell(3, 0), QStringLiteral("3")); // the blank line still counts
        QCOMPARE(list.cell(4, 1), QStringLiteral("C"));
        // The class name comes from the chosen file's name, here the one written above.
        QCOMPARE(editor.ImportedClassName, QStringLiteral("3年9班"));
    }

    // After every import the teacher is told what was read; lines that gave no student are
    // counted (blank ones are not), and the first is shown.
    void whatWasReadIsSaid_data() {
        // A line counts as read when it yields a name, even without a seat. So in the second case
        // "张三" is a student and "-7", the third line, is the first line without a name.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("report");
        QTest::newRow("all read") << QByteArray("A-1\r\n\r\nB-2\r\n")
                                  << QByteArray("导入了2名同学。");
        QTest::newRow("some lines without a name; a name alone is a student")
            << QByteArray("A-1\r\n张三\r\n-7\r\nB-2\r\n")
            << QByteArray("导入了3名同学。\r\n有1行没有读出姓名，第一处是第3行：-7");
        QTest::newRow("the line shown as written, characters GBK lacks included")
            << QByteArray("A-1\r\n-𠮷班\r\n")
            << QByteArray("导入了1名同学。\r\n有1行没有读出姓名，第一处是第2行：-𠮷班");
        // Cut to what 60 bytes of the saved roster hold, never inside a character.
        QTest::newRow("a long line is cut")
            << QByteArray("A-1\r\n-" + QString(40, u'甲').toUtf8() + "\r\n")
            << QByteArray("导入了1名同学。\r\n有1行没有读出姓名，第一处是第2行：-" +
                          QString(29, u'甲').toUtf8());
        // The minus sign plus 28 of 甲 is 57 bytes, and a four-byte character would end at byte 61,
        // past the limit, so it is dropped entirely.
        QTest::newRow("a four-byte character across the cut is left out whole")
            << QByteArray("A-1\r\n-" + QString(28, u'甲').toUtf8() + "𠮷\r\n")
            << QByteArray("导入了1名同学。\r\n有1行没有读出姓名，第一处是第2行：-" +
                          QString(28, u'甲').toUtf8());
        // When no student is read, the count sentence changes wording, but the line-without-a-name
        // part still follows, with lines numbered from 1.
        QTest::newRow("nothing read")
            << QByteArray("-7\r\n-8\r\n")
            << QByteArray("没有导入任何同学：文件里没有“姓名-座位号”这样的行。\r\n有2行没有读出"
                          "姓名，第一处是第1行：-7");
        // An empty file has no lines without a name, so only the first sentence is given.
        QTest::newRow("an empty file")
            << QByteArray() << QByteArray("没有导入任何同学：文件里没有“姓名-座位号”这样的行。");
    }
    void whatWasReadIsSaid() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, report);
        const QString path = m_dir.filePath(QStringLiteral("名单.txt"));
        // The roster is stored as GBK on disk, so the UTF-8 test data is converted with
        // platform::Gbk before writing. The report must come back as the original Unicode text.
        QVERIFY(platform::WriteWholeFile(path, Gbk(file.toStdString())));
        ReportListModel list;
        FakeDialogs dialogs;
        dialogs.setNextFile(path);
        EditorState editor;
        ImportRoster(list, editor, dialogs, nullptr);
        QCOMPARE(dialogs.shown().size(), size_t(2));
        QCOMPARE(dialogs.shown()[1].text, QString::fromUtf8(report));
        QCOMPARE(dialogs.shown()[1].title, QStringLiteral("信息："));
    }

    // No file is queued, so the fake open dialog returns nothing, as a cancel does. The list and
    // the earlier class name must stay as they were.
    void cancelChangesNothing() {
        EditorState editor;
        editor.ImportedClassName = QStringLiteral("kept");
        ReportListModel list;
        list.appendRows({{QStringLiteral("1"), QStringLiteral("x"), QStringLiteral("1")}});
        FakeDialogs dialogs;
        ImportRoster(list, editor, dialogs, nullptr);
        QCOMPARE(dialogs.shown().size(), size_t(1)); // the hint comes every time
        QCOMPARE(list.rowCount(), 1);
        QCOMPARE(editor.ImportedClassName, QStringLiteral("kept"));
    }

    // The chosen path does not exist, yet the class name is still set from it while no rows are
    // added.
    void anUnreadableFileStillNamesTheClass() {
        ReportListModel list;
        FakeDialogs dialogs;
        dialogs.setNextFile(m_dir.filePath(QStringLiteral("gone.txt")));
        EditorState editor;
        ImportRoster(list, editor, dialogs, nullptr);
        QCOMPARE(list.rowCount(), 0);
        QCOMPARE(editor.ImportedClassName, QStringLiteral("gone"));
    }
};

QTEST_MAIN(TestRosterImport)
#include "tst_rosterimport.moc"
