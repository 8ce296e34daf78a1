// The editing page's handlers, with scripted message boxes, on the real main window.
#include "FakeServices.h"
#include "MainWindowFixture.h"
#include "MissingTool.h"
#include "PlainUser.h"
#include "ReportListRows.h"
#include "SmallFileSystem.h"
#include "TempProgramFiles.h"
#include "core/Folders.h"
#include "platform/FileSystem.h"
#include "platform/TextCodec.h"
#include "roster/RosterEditing.h"
#include "roster/RosterFile.h"
#include "roster/RosterFormat.h"
#include "ui/MainWindow.h"
#include "ui/toolkit/ReportList.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using platform::Gbk;
using namespace std::string_literals;

// Drives the roster editing page of a real main window and checks what its handlers do. A new
// MainWindowFixture is built by init before each test and destroyed by cleanup, so each test
// starts from a fresh window and its own fake dialogs. A test that expects a question queues the
// answer with setNextAnswer before the click that asks it. It then checks the messages recorded in
// shown() (text, title, buttons), the list rows, the status label and the bytes written to the
// class folder. Tests of the modal add window queue a zero-delay timer before opening it, so their
// checks run inside that window's event loop. Tests of failing saves mount a small file system
// over the class folder, change permissions, or act through PlainUser.
class TestRosterEditing : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_main;

    // Forwards to the fixture's lookup by object name. The helpers below dereference the result,
    // so every name they use must exist in the window.
    template <typename T = QWidget> T *find(const char *name) const {
        return m_main->find<T>(name);
    }
    ReportList &list() const { return *find<ReportList>("超级列表框1"); }
    ReportListModel &rows() const { return list().rows(); }
    QString status() const { return find<QLabel>("透明标签2")->text(); }
    QLineEdit &saveName() const { return *find<QLineEdit>("编辑框1"); }
    void click(const char *name) const { find<QPushButton>(name)->click(); }
    FakeDialogs &dialogs() const { return *m_main->fakes.dialogs; }
    // Joins the class folder and a UTF-8 file name with a slash: "3年9班.txt" gives ClassFolder() +
    // "/3年9班.txt".
    QString classFile(const char *name) const {
        return ClassFolder() + u'/' + QString::fromUtf8(name);
    }

    // Saves the list over the existing class 3年9班 (OK to the overwrite question) and
    // checks that the failure is reported in these words.
    void saveOverAndExpectFailure(
        const QString &told = QStringLiteral("保存失败，请检查班级名称和保存目录!")) {
        saveName().setText(QStringLiteral("3年9班"));
        // The caller must already have put something at 3年9班.txt, so the overwrite question comes
        // first and takes this OK. The failure is then the second message, which is why exactly
        // two are expected.
        dialogs().setNextAnswer(MessageAnswer::Ok);
        click("按钮5");
        QCOMPARE(dialogs().shown().size(), size_t(2));
        QCOMPARE(dialogs().shown()[1].text, told);
        QCOMPARE(dialogs().shown()[1].title, QStringLiteral("提示"));
        QCOMPARE(status(), QStringLiteral("保存失败"));
    }
    // A failure's own words, followed by the class folder.
    QString toldWithFolder(const char *words) const {
        // The expected text uses the cleaned form of the class folder, without doubled or trailing
        // separators.
        return QString::fromUtf8(words) + QDir::cleanPath(ClassFolder());
    }

    void expectOneMessage(const char *text, const char *title, MessageButtons buttons) {
        // Checks that exactly one message was shown, then compares its text, title (both given as
        // UTF-8) and buttons.
        QCOMPARE(dialogs().shown().size(), size_t(1));
        QCOMPARE(dialogs().shown()[0].text, QString::fromUtf8(text));
        QCOMPARE(dialogs().shown()[0].title, QString::fromUtf8(title));
        QCOMPARE(dialogs().shown()[0].buttons, buttons);
    }

private slots:
    void init() {
        // A fresh fixture per test keeps messages and answers from earlier tests out of the counts
        // each test checks. The click on 超级按钮3 happens before every test.
        m_main = std::make_unique<MainWindowFixture>();
        find<QPushButton>("超级按钮3")->click();
    }
    // Destroying the fixture here removes the window before the next init builds another.
    void cleanup() { m_main.reset(); }

    void confirmAdd_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("seat");
        QTest::addColumn<QByteArray>("message"); // empty: the student is added
        QTest::newRow("both filled") << QByteArray("李四") << QByteArray("12") << QByteArray();
        // Text is not trimmed before the check, so a single space is accepted as a name and as a
        // seat.
        QTest::newRow("spaces count as filled")
            << QByteArray(" ") << QByteArray(" ") << QByteArray();
        QTest::newRow("no name, no seat: the name message")
            << QByteArray() << QByteArray() << QByteArray("姓名不能为空!");
        QTest::newRow("no seat") << QByteArray("李四") << QByteArray()
                                 << QByteArray("座号不能为空!");
        QTest::newRow("a minus sign in the name")
            << QByteArray("王-五") << QByteArray("7") << QByteArray("姓名和座号里不能有减号“-”!");
        QTest::newRow("a minus sign in the seat")
            << QByteArray("王五") << QByteArray("1-2") << QByteArray("姓名和座号里不能有减号“-”!");
    }
    void confirmAdd() {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, seat);
        QFETCH(QByteArray, message);
        // Three numbered rows, so an accepted student is expected to get the number 4.
        rows().appendRows({{QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("1")},
                           {QStringLiteral("2"), QStringLiteral("b"), QStringLiteral("2")},
                           {QStringLiteral("3"), QStringLiteral("c"), QStringLiteral("3")}});
        ConfirmAddStudent(rows(), QString::fromUtf8(name), QString::fromUtf8(seat), dialogs(),
                          &m_main->window);
        // An accepted student goes into row 0, above the older rows, with no message shown. A
        // refused one leaves all three rows and shows one OK-only message titled 提示.
        if (message.isEmpty()) {
            QVERIFY(dialogs().shown().empty());
            QCOMPARE(rows().rowCount(), 4);
            QCOMPARE(rows().cell(0, 0), QStringLiteral("4"));
            QCOMPARE(rows().cell(0, 1), QString::fromUtf8(name));
            QCOMPARE(rows().cell(0, 2), QString::fromUtf8(seat));
        } else {
            expectOneMessage(message.constData(), "提示", MessageButtons::Ok);
            QCOMPARE(rows().rowCount(), 3);
        }
    }

    // The real modal window, used twice and then cancelled.
    void addWindowAddsSeveralStudents() {
        bool checked = false;
        // The timer fires only after click("按钮2") below has opened the modal window and its event
        // loop runs; without the timer the click would block. A failed QVERIFY inside the lambda
        // only leaves the lambda, so checked is what proves every check in it passed.
        QTimer::singleShot(0, this, [&checked] {
            auto *window = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(window);
            QCOMPARE(window->windowTitle(), QStringLiteral("添加"));
            QCOMPARE(window->size(), QSize(194, 159));
            auto *name = window->findChild<QLineEdit *>(QStringLiteral("编辑框1"));
            auto *seat = window->findChild<QLineEdit *>(QStringLiteral("编辑框2"));
            auto *ok = window->findChild<QPushButton *>(QStringLiteral("按钮1"));
            QCOMPARE(name->text(), QString());
            // The name goes in with insert and the seat with key clicks, so both ways of entering
            // text are exercised.
            name->insert(QStringLiteral("张三"));
            QTest::keyClicks(seat, QStringLiteral("01"));
            // The window stays open after each OK, so the second student is entered into the same
            // boxes.
            ok->click();
            name->setText(QStringLiteral("李四"));
            seat->setText(QStringLiteral("02"));
            ok->click();
            QCOMPARE(name->text(), QStringLiteral("李四")); // the boxes keep their texts
            QCOMPARE(seat->text(), QStringLiteral("02"));
            QVERIFY(window->isVisible());
            checked = true;
            // 按钮2 of the add window closes it, which lets click("按钮2") in the test return.
            window->findChild<QPushButton *>(QStringLiteral("按钮2"))->click();
        });
        click("按钮2");
        QVERIFY(checked);
        // Newest first: 李四 numbered 2 sits above 张三 numbered 1, and the status reminds the teacher
        // to save.
        QCOMPARE(RowsOf(rows()),
                 (Rows{{QStringLiteral("2"), QStringLiteral("李四"), QStringLiteral("02")},
                       {QStringLiteral("1"), QStringLiteral("张三"), QStringLiteral("01")}}));
        QCOMPARE(status(), QStringLiteral("记得保存修改哦"));
    }

    // After 确定 the next student is typed straight over the last; the same student a second
    // time in a row is asked about, and a namesake with another seat is not.
    void theAddWindowMakesTheNextNameEasy() {
        bool checked = false;
        QTimer::singleShot(0, this, [this, &checked] {
            auto *window = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(window);
            // The guard rejects the window on every exit from the lambda, including a failed
            // check, so the modal loop always ends and the test cannot hang.
            const auto close = qScopeGuard([window] { window->reject(); });
            auto *name = window->findChild<QLineEdit *>(QStringLiteral("编辑框1"));
            auto *seat = window->findChild<QLineEdit *>(QStringLiteral("编辑框2"));
            auto *ok = window->findChild<QPushButton *>(QStringLiteral("按钮1"));
            name->insert(QStringLiteral("张三")); // as an input method hands it over
            QTest::keyClicks(seat, QStringLiteral("01"));
            ok->click();
            // After OK the focus is back in the name box, with its text selected so the next
            // insert replaces it.
            QCOMPARE(window->focusWidget(), name);
            name->insert(QStringLiteral("李四")); // over the selected 张三
            QCOMPARE(name->text(), QStringLiteral("李四"));
            // The seat text is selected too, so typing 02 replaces 01 instead of appending to it.
            QCOMPARE(seat->selectedText(), QStringLiteral("01"));
            QTest::keyClicks(seat, QStringLiteral("02"));
            ok->click();
            // No is queued before the third click, which repeats 李四 with 02 exactly.
            m_main->fakes.dialogs->setNextAnswer(MessageAnswer::No);
            ok->click(); // the same again: asked, and No adds nothing
            QCOMPARE(m_main->fakes.dialogs->shown().size(), size_t(1));
            QCOMPARE(m_main->fakes.dialogs->shown()[0].text,
                     QStringLiteral("刚刚已经添加了李四（02号），还要再添加一次吗？"));
            QCOMPARE(m_main->fakes.dialogs->shown()[0].buttons, MessageButtons::YesNo);
            // Only the same name with the same seat counts as a repeat; with seat 03 the student
            // is added and no second message appears.
            seat->setText(QStringLiteral("03")); // a namesake: no question
            ok->click();
            QCOMPARE(m_main->fakes.dialogs->shown().size(), size_t(1));
            checked = true;
        });
        click("按钮2");
        QVERIFY(checked);
        // The declined repeat is absent: three rows, numbered 3, 2, 1 from the top.
        QCOMPARE(RowsOf(rows()),
                 (Rows{{QStringLiteral("3"), QStringLiteral("李四"), QStringLiteral("03")},
                       {QStringLiteral("2"), QStringLiteral("李四"), QStringLiteral("02")},
                       {QStringLiteral("1"), QStringLiteral("张三"), QStringLiteral("01")}}));
    }

    void deleteAllAsksNothing() {
        rows().appendRows({{QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("1")},
                           {QStringLiteral("2"), QStringLiteral("b"), QStringLiteral("2")}});
        // 按钮3 removes every row without a question and sets the save reminder.
        click("按钮3");
        QCOMPARE(rows().rowCount(), 0);
        QVERIFY(dialogs().shown().empty());
        QCOMPARE(status(), QStringLiteral("记得保存修改哦"));
    }

    void deleteSelectedWithoutSelection() {
        rows().appendRows({{QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("1")}});
        // With rows but no selection, 按钮4 shows only an OK message and removes nothing, yet the
        // status is still set to the reminder.
        click("按钮4");
        expectOneMessage("您还没选择项目!", "提示", MessageButtons::Ok);
        QCOMPARE(rows().rowCount(), 1);
        QCOMPARE(status(), QStringLiteral("记得保存修改哦"));
    }

    void deleteSelected_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<Rows>("left");
        // The answer is kept as an int in the table and cast back to MessageAnswer before use.
        QTest::newRow("OK removes that row")
            << int(MessageAnswer::Ok)
            << Rows{{QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("1")},
                    {QStringLiteral("3"), QStringLiteral("c"), QStringLiteral("3")}};
        QTest::newRow("Cancel removes nothing")
            << int(MessageAnswer::Cancel)
            << Rows{{QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("1")},
                    {QStringLiteral("2"), QStringLiteral("b"), QStringLiteral("2")},
                    {QStringLiteral("3"), QStringLiteral("c"), QStringLiteral("3")}};
    }
    void deleteSelected() {
        QFETCH(int, answer);
        QFETCH(Rows, left);
        rows().appendRows({{QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("1")},
                           {QStringLiteral("2"), QStringLiteral("b"), QStringLiteral("2")},
                           {QStringLiteral("3"), QStringLiteral("c"), QStringLiteral("3")}});
        // Selecting whole row 1 picks the student "b", so OK leaves rows 1 and 3.
        list().selectionModel()->select(list().model()->index(1, 0),
                                        QItemSelectionModel::ClearAndSelect |
                                            QItemSelectionModel::Rows);
        dialogs().setNextAnswer(static_cast<MessageAnswer>(answer));
        click("按钮4");
        expectOneMessage("确定要删除吗?", "提示", MessageButtons::OkCancel);
        QCOMPARE(RowsOf(rows()), left);
    }

    // A row chosen with the mouse and deleted leaves nothing selected: a second press asks
    // for a choice instead of deleting the next student.
    void deletingLeavesNothingSelected() {
        rows().appendRows({{QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("1")},
                           {QStringLiteral("2"), QStringLiteral("b"), QStringLiteral("2")},
                           {QStringLiteral("3"), QStringLiteral("c"), QStringLiteral("3")}});
        // The click lands in the centre of row 1's name cell, choosing the row as a user would
        // rather than through select().
        const QRect row = list().visualRect(list().model()->index(1, 1));
        QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(list().currentRow(), 1);
        dialogs().setNextAnswer(MessageAnswer::Ok);
        click("按钮4");
        QCOMPARE(RowsOf(rows()),
                 (Rows{{QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("1")},
                       {QStringLiteral("3"), QStringLiteral("c"), QStringLiteral("3")}}));
        // After the delete, currentRow is -1, so the row that moved up into position 1 ("3") is
        // not chosen.
        QCOMPARE(list().currentRow(), -1);
        // This OK must not be used for a delete: the second press only shows the no-selection
        // message and both rows stay.
        dialogs().setNextAnswer(MessageAnswer::Ok); // a habitual OK
        click("按钮4");
        QCOMPARE(dialogs().shown().back().text, QStringLiteral("您还没选择项目!"));
        QCOMPARE(rows().rowCount(), 2);
    }

    // With no class name to save under, nothing is written and the teacher is told.
    void aSaveWithoutAClassNameIsRefused_data() {
        QTest::addColumn<QString>("typed"); // a null text leaves the hint in place
        QTest::newRow("the hint left, nothing imported") << QString();
        QTest::newRow("an emptied box") << QStringLiteral("");
        QTest::newRow("only spaces") << QStringLiteral("  ");
    }
    void aSaveWithoutAClassNameIsRefused() {
        QFETCH(QString, typed);
        rows().appendRows({{QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("1")}});
        // The null row leaves the box's hint in place; with nothing imported, the hint must not
        // serve as a class name.
        if (!typed.isNull()) {
            saveName().setText(typed);
        }
        click("按钮5");
        expectOneMessage("请先填写班级名称!", "提示", MessageButtons::Ok);
        QCOMPARE(status(), QStringLiteral("保存失败"));
        // Hidden files are listed too, so the check also shows that no temporary file was left in
        // the class folder.
        QCOMPARE(QDir(ClassFolder()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{});
    }

    void saveNameBoxClearsOnTheFirstPressOnly() {
        // A right click leaves the hint; the first left click clears it.
        QTest::mouseClick(&saveName(), Qt::RightButton);
        QCOMPARE(saveName().text(), QStringLiteral("保存名称如-3年9班"));
        QTest::mouseClick(&saveName(), Qt::LeftButton);
        QCOMPARE(saveName().text(), QString());
        saveName().insert(QStringLiteral("3年9班"));
        // Once text is typed, a left click keeps it.
        QTest::mouseClick(&saveName(), Qt::LeftButton);
        QCOMPARE(saveName().text(), QStringLiteral("3年9班"));
        saveName().setText(QStringLiteral("保存名称如-3年9班"));
        // Even the hint set back with setText stays on a later left click, so only the first press
        // clears.
        QTest::mouseClick(&saveName(), Qt::LeftButton);
        QCOMPARE(saveName().text(), QStringLiteral("保存名称如-3年9班"));
    }

    void saveWritesTheRosterUnderTheTypedName() {
        // Each row is saved as name, minus and seat with CR LF, in GBK; the number column is not
        // written. Tovan with 048 gives "Tovan-048\r\n", leading zero kept.
        rows().appendRows({{QStringLiteral("1"), QStringLiteral("Tovan"), QStringLiteral("048")},
                           {QStringLiteral("2"), QStringLiteral("李四"), QStringLiteral("12")}});
        saveName().setText(QStringLiteral("3年9班"));
        click("按钮5");
        QVERIFY(dialogs().shown().empty());
        QCOMPARE(platform::ReadWholeFile(classFile("3年9班.txt")).value_or("missing"),
                 Gbk("Tovan-048\r\n李四-12\r\n"));
        // On success the status reads 保存目录, then the class folder and a slash.
        QCOMPARE(status(), QStringLiteral("保存目录") + ClassFolder() + QStringLiteral("/"));
    }

    // Characters GBK lacks, as people's names have them: typed, shown, saved, read back.
    void rareNameCharactersSurviveTheSave() {
        rows().appendRows({{QStringLiteral("1"), QStringLiteral("张𠮷"), QStringLiteral("01")},
                           {QStringLiteral("2"), QStringLiteral("王䶮"), QStringLiteral("02")}});
        // The name is shown as written before it is saved.
        QCOMPARE(list().model()->index(0, 1).data().toString(), QStringLiteral("张𠮷"));
        saveName().setText(QStringLiteral("𠮷班"));
        click("按钮5");
        QVERIFY(dialogs().shown().empty());
        QVERIFY(QFileInfo::exists(ClassFolder() + QStringLiteral("/𠮷班.txt")));
        const std::string saved = platform::ReadWholeFile(classFile("𠮷班.txt")).value_or("");
        // The literal is split because a hex escape takes every hex digit after it, so "4" and "5"
        // written straight after an escape would become part of it.
        QCOMPARE(saved, "\xD5\xC5\x95"
                        "4"
                        "\xB2"
                        "5-01\r\n\xCD\xF5\xFE\x9F-02\r\n"s);
        // Clearing the rows and filling them from the saved file reads the bytes back, and both
        // names must come out as they went in.
        rows().removeAll();
        FillRosterList(rows(), ReadRosterText(classFile("𠮷班.txt")));
        QCOMPARE(list().model()->index(0, 1).data().toString(), QStringLiteral("张𠮷"));
        QCOMPARE(list().model()->index(1, 1).data().toString(), QStringLiteral("王䶮"));
    }

    void overwriteQuestion_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("Cancel keeps the old file")
            << int(MessageAnswer::Cancel) << QByteArray("old-1\r\n");
        QTest::newRow("OK overwrites it") << int(MessageAnswer::Ok) << QByteArray("new-2\r\n");
    }
    void overwriteQuestion() {
        QFETCH(int, answer);
        QFETCH(QByteArray, content);
        // An existing file makes the save ask, with OK and Cancel, under the title 确认选择. Cancel
        // must leave "old-1\r\n" and OK must write "new-2\r\n".
        QVERIFY(platform::WriteWholeFile(classFile("3年9班.txt"), "old-1\r\n"));
        rows().appendRows({{QStringLiteral("1"), QStringLiteral("new"), QStringLiteral("2")}});
        saveName().setText(QStringLiteral("3年9班"));
        dialogs().setNextAnswer(static_cast<MessageAnswer>(answer));
        click("按钮5");
        expectOneMessage("即将覆盖原文件是否确认。", "确认选择", MessageButtons::OkCancel);
        QCOMPARE(platform::ReadWholeFile(classFile("3年9班.txt")).value_or("missing"),
                 content.toStdString());
        // The status starts with 保存目录 for both answers, Cancel included.
        QVERIFY(status().startsWith(QStringLiteral("保存目录")));
    }

    // The class imported last names the save while the hint is left in the box. Imported from
    // the class folder (a class edited again) it is replaced without a question; a list from
    // elsewhere that bears the name of another class is asked about first, as a typed name
    // is, so that class is never lost unasked.
    void hintSavesUnderTheImportedName_data() {
        QTest::addColumn<bool>("fromClassFolder");
        QTest::addColumn<bool>("classThere");
        // -1 marks the rows where no overwrite question is expected, so no answer is queued.
        QTest::addColumn<int>("answer"); // to the overwrite question, if one comes
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("the class edited again")
            << true << true << -1 << QByteArray("A-1\r\nB-2\r\n");
        QTest::newRow("a new class from elsewhere")
            << false << false << -1 << QByteArray("A-1\r\nB-2\r\n");
        QTest::newRow("another class's name, kept")
            << false << true << int(MessageAnswer::Cancel) << QByteArray("old-1\r\n");
        QTest::newRow("another class's name, replaced")
            << false << true << int(MessageAnswer::Ok) << QByteArray("A-1\r\nB-2\r\n");
    }
    void hintSavesUnderTheImportedName() {
        QFETCH(bool, fromClassFolder);
        QFETCH(bool, classThere);
        QFETCH(int, answer);
        QFETCH(QByteArray, content);
        // A fresh temporary folder outside the class folder, used only when fromClassFolder is
        // false.
        const QTemporaryDir elsewhere;
        const QString imported = fromClassFolder ? classFile("3年9班.txt")
                                                 : elsewhere.filePath(QStringLiteral("3年9班.txt"));
        if (classThere) {
            QVERIFY(platform::WriteWholeFile(classFile("3年9班.txt"), "old-1\r\n"));
        }
        // For the row where the class is edited again, imported is the class file itself, so this
        // write replaces the "old-1" just written with one row, A-1.
        QVERIFY(platform::WriteWholeFile(imported, "A-1\r\n"));
        // The fake file dialog hands back this path when 按钮1 opens it.
        dialogs().setNextFile(imported);
        click("按钮1");
        // B is appended after the imported A, so a successful save writes A-1 then B-2.
        rows().appendRows({{QStringLiteral("2"), QStringLiteral("B"), QStringLiteral("2")}});
        // The import itself shows messages, so their count is taken here and only the save's
        // messages are counted after it.
        const size_t told = dialogs().shown().size(); // the hint and what was read
        if (answer >= 0) {
            dialogs().setNextAnswer(static_cast<MessageAnswer>(answer));
        }
        click("按钮5");
        const auto &shown = dialogs().shown();
        // A question is expected exactly when an answer was queued, and it must be the overwrite
        // question.
        QCOMPARE(shown.size(), told + (answer >= 0 ? 1 : 0));
        if (answer >= 0) {
            QCOMPARE(shown.back().text, QStringLiteral("即将覆盖原文件是否确认。"));
        }
        QCOMPARE(QByteArray::fromStdString(
                     platform::ReadWholeFile(classFile("3年9班.txt")).value_or("missing")),
                 content);
    }

    void emptyListSavesAnEmptyFile() {
        // A name with no rows still writes a file, with zero bytes.
        saveName().setText(QStringLiteral("空班"));
        click("按钮5");
        QCOMPARE(platform::ReadWholeFile(classFile("空班.txt")).value_or("missing"), ""s);
    }

    void aNameWithASeparatorIsRefused_data() {
        QTest::addColumn<QString>("name");
        // Both separators are refused before any write. The settings file written first must keep
        // its bytes, and no x.txt may appear in DataFolder.
        QTest::newRow("backslash") << QStringLiteral("..\\..\\abdata");
        QTest::newRow("slash") << QStringLiteral("../x");
    }
    void aNameWithASeparatorIsRefused() {
        QFETCH(QString, name);
        QVERIFY(platform::WriteWholeFile(SettingsFilePath(), "[s]\r\nk=1\r\n"));
        rows().appendRows({{QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("1")}});
        saveName().setText(name);
        click("按钮5");
        expectOneMessage("班级名称里不能有“\\”或“/”!", "提示", MessageButtons::Ok);
        QCOMPARE(status(), QStringLiteral("保存失败"));
        QCOMPARE(platform::ReadWholeFile(SettingsFilePath()).value_or(""), "[s]\r\nk=1\r\n"s);
        QVERIFY(!platform::PathExists(DataFolder() + QStringLiteral("/x.txt")));
    }

    // A folder stands where the file would go, so the write cannot succeed.
    void aFailedWriteIsReported() {
        // A folder at the file's path means the name exists, so the overwrite question comes and
        // is answered OK. The write then fails with the default message.
        QVERIFY(platform::CreateFolder(classFile("3年9班.txt")));
        rows().appendRows({{QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("1")}});
        saveOverAndExpectFailure();
    }

    // On a real disk with no space left the save is reported as failed and the class saved
    // before keeps every byte, for a short roster as for a long one.
    void aFullDiskIsReportedAndTheOldRosterKept_data() {
        QTest::addColumn<int>("students");
        QTest::newRow("a few students") << 3;
        QTest::newRow("a large class") << 900;
    }
    void aFullDiskIsReportedAndTheOldRosterKept() {
        QFETCH(int, students);
        // The small file system is mounted over the class folder; where it cannot be mounted, the
        // missing-tool macro is used.
        SmallFileSystem disk(ClassFolder(), 64);
        if (!disk.mounted()) {
            TALVENOR_MISSING_TOOL("cannot mount a small file system here");
        }
        // The old roster is written before fill(), so it sits on the small disk and must survive
        // the failed save.
        const std::string old = Gbk("张三-7\r\n李四-12\r\n");
        QVERIFY(platform::WriteWholeFile(classFile("3年9班.txt"), old));
        QVERIFY(disk.fill());
        // 3 or 900 rows, all named 王五, each with number and seat i.
        for (int i = 1; i <= students; ++i) {
            rows().appendRows({{QString::number(i), QStringLiteral("王五"), QString::number(i)}});
        }
        // The message ends with the cleaned class folder, after the disk-full words.
        saveOverAndExpectFailure(toldWithFolder(
            "保存失败：磁盘已满，请删除一些不用的文件，腾出空间后再试。\n保存目录："));
        // Every byte of the old roster must still be there after the failed save.
        QCOMPARE(platform::ReadWholeFile(classFile("3年9班.txt")).value_or("missing"), old);
    }

    // A class folder on a read-only disk, or one the user may not write to, is named as
    // such: the teacher is sent to the disk or the rights, not to the class name.
    void aLockedClassFolderIsNamed_data() {
        QTest::addColumn<bool>("readOnlyDisk");
        QTest::addColumn<QByteArray>("told");
        QTest::newRow("read-only disk")
            << true
            << QByteArray(
                   "保存失败：这个文件夹所在的磁盘是只读的，请解除只读（例如写保护开关）后再试。"
                   "\n保存目录：");
        QTest::newRow("no permission")
            << false
            << QByteArray("保存失败：没有在这个文件夹里写入的权限，请让电脑管理员开放写入权限后再"
                          "试。\n保存目录：");
    }
    void aLockedClassFolderIsNamed() {
        QFETCH(bool, readOnlyDisk);
        QFETCH(QByteArray, told);
        const QString folder = ClassFolder();
        SmallFileSystem disk(folder, 64);
        if (!disk.mounted()) {
            TALVENOR_MISSING_TOOL("cannot mount a small file system here");
        }
        const std::string old = Gbk("张三-7\r\n");
        QVERIFY(platform::WriteWholeFile(classFile("3年9班.txt"), old));
        rows().appendRows({{QStringLiteral("1"), QStringLiteral("王五"), QStringLiteral("1")}});
        std::unique_ptr<PlainUser> user;
        // The guard gives the owner write permission on the folder back on every exit, whatever
        // the test's outcome.
        const auto reopen = qScopeGuard([folder] {
            QFile::setPermissions(folder, QFile::permissions(folder) | QFile::WriteOwner);
        });
        if (readOnlyDisk) {
            QVERIFY(disk.makeReadOnly());
        } else {
            // Owner and others keep read and execute but lose write on the class folder.
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner |
                                                      QFile::ReadOther | QFile::ExeOther));
            // PlainUser is given the fixture's folder; where it cannot take effect, the
            // missing-tool macro is used.
            user = std::make_unique<PlainUser>(m_main->folder.path());
            if (!user->active()) {
                TALVENOR_MISSING_TOOL("cannot act as an ordinary user here");
            }
        }
        saveOverAndExpectFailure(toldWithFolder(told.constData()));
        user.reset();
        QCOMPARE(platform::ReadWholeFile(classFile("3年9班.txt")).value_or("missing"), old);
    }

    // A class file made read-only (a teacher's finished list, locked so nobody changes it)
    // is kept as it is, even though its folder would let a new file replace it, and named.
    void aReadOnlyClassFileIsKeptAndNamed() {
        const std::string old = Gbk("张三-7\r\n");
        const QString file = classFile("3年9班.txt");
        QVERIFY(platform::WriteWholeFile(file, old));
        // The file is made read-only for everyone while its folder stays writable.
        QVERIFY(
            QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        rows().appendRows({{QStringLiteral("1"), QStringLiteral("王五"), QStringLiteral("1")}});
        saveOverAndExpectFailure(
            QStringLiteral("保存失败：这个文件是只读的（或属于别的用户），程序不会改动它。"
                           "如要改它，请让电脑管理员开放它的写入权限。\n文件：") +
            file);
        QCOMPARE(platform::ReadWholeFile(file).value_or("missing"), old);
        // ReadUser and WriteUser describe the current user's access and are masked out, so the
        // check sees only the owner, group and other bits, which must still be read-only.
        QCOMPARE(QFile::permissions(file) & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    }

    void aMissingClassFolderIsReported() {
        // With the class folder gone the class file cannot exist, so no overwrite question comes
        // and the general failure is the only message.
        QVERIFY(QDir(ClassFolder()).removeRecursively());
        saveName().setText(QStringLiteral("3年9班"));
        click("按钮5");
        QCOMPARE(dialogs().shown().size(), size_t(1));
        QCOMPARE(dialogs().shown()[0].text, QStringLiteral("保存失败，请检查班级名称和保存目录!"));
    }
};

// QTEST_MAIN creates the QApplication the widgets need and runs each private slot, with init
// before it and cleanup after it.
QTEST_MAIN(TestRosterEditing)
#include "tst_rosterediting.moc"
