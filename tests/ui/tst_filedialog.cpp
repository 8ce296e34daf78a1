// The open dialog of an import as the teacher sees it, whatever the system's language and the
// desktop's theme: run under English and C locales, and on a real X server under the GTK
// theme, which offers a native dialog of its own. Every caption, button, tip, menu item and
// column of the detailed view must be Chinese.
#include "MissingTool.h"
#include "core/Startup.h"
#include "platform/TextCodec.h"
#include "ui/toolkit/Look.h"
#include "ui/toolkit/QtDialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMap>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <sys/stat.h>
#include <sys/time.h>

namespace {

// What a row of the detailed view shows.
struct Row {
    QString size;
    QString type;
    QString date;
};

// What the teacher reads in the dialog: its captions (where each came from, and the text) and
// its rows by file name.
struct Seen {
    QList<std::pair<QString, QString>> captions;
    QMap<QString, Row> rows;
    bool onScreen = false;
    // Texts drawn shorter than they are: "where: needed px > given px".
    QStringList cut;
};

// Every file stands dated 12 June 2018, 08:05:09, local time.
const QDateTime kFileTime(QDate(2018, 6, 12), QTime(8, 5, 9));

bool SetFileTime(const QString &path) {
    const timeval times[2] = {{kFileTime.toSecsSinceEpoch(), 0}, {kFileTime.toSecsSinceEpoch(), 0}};
    return ::utimes(QFile::encodeName(path).constData(), times) == 0;
}

bool GtkThemeLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libqgtk3");
}

// A caption without its shortcut mark ("打开(&O)") and the patterns of a file type
// ("文档文件 (*.txt *.xlsx)"): what is left must hold no Latin letter.
QString WithoutMarksAndPatterns(QString text) {
    static const QRegularExpression kShortcut(QStringLiteral("\\(&.\\)|&"));
    static const QRegularExpression kPatterns(QStringLiteral("\\s*\\(\\*[^)]*\\)"));
    return text.remove(kShortcut).remove(kPatterns);
}

} // namespace

class TestFileDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The dialog remembers its view in the user's settings: kept out of the real ones.
        QVERIFY(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
        // Under a Chinese system locale this test would prove nothing.
        QVERIFY2(QLocale::system().language() != QLocale::Chinese,
                 qPrintable(QLocale::system().name()));
        if (qgetenv("QT_QPA_PLATFORMTHEME") == "gtk3" && !GtkThemeLoaded()) {
            TALVENOR_MISSING_TOOL("the GTK platform theme (qt6-gtk-platformtheme) did not load");
        }
        ApplyProgramLook();
        InstallChineseTranslations();
        QVERIFY(m_folder.isValid());
        QVERIFY(QDir(m_folder.path()).mkdir(QStringLiteral("旧名单")));
        const std::pair<const char *, qsizetype> files[] = {
            {"3年9班.txt", 9}, {"空名单.txt", 0}, {"名单.xlsx", 2048}};
        for (const auto &[name, size] : files) {
            QFile file(m_folder.filePath(QString::fromUtf8(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(QByteArray(size, 'a')), size);
        }
        for (const QString &name :
             QDir(m_folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries)) {
            QVERIFY(SetFileTime(m_folder.filePath(name)));
        }
        m_seen = look();
    }

    // The detailed view's columns: sizes in 字节, types by their Chinese names, dates in the
    // Chinese short form.
    void theColumnsAreChinese_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("type");
        QTest::newRow("a class list of nine bytes")
            << QStringLiteral("3年9班.txt") << QStringLiteral("9 字节")
            << QStringLiteral("纯文本文档");
        QTest::newRow("an empty class list")
            << QStringLiteral("空名单.txt") << QStringLiteral("0 字节")
            << QStringLiteral("纯文本文档");
        QTest::newRow("a workbook of two kibibytes")
            << QStringLiteral("名单.xlsx") << QStringLiteral("2.00 KiB")
            << QStringLiteral("Excel 2007 电子表格");
        QTest::newRow("a folder: no size")
            << QStringLiteral("旧名单") << QString() << QStringLiteral("文件夹");
    }
    void theColumnsAreChinese() {
        QFETCH(QString, name);
        QFETCH(QString, size);
        QFETCH(QString, type);
        QVERIFY2(m_seen.rows.contains(name), qPrintable(m_seen.rows.keys().join(u' ')));
        const Row row = m_seen.rows.value(name);
        QCOMPARE(row.size, size);
        QCOMPARE(row.type, type);
        QCOMPARE(row.date, QStringLiteral("2018/6/12 08:05"));
    }

    // Title, labels, buttons and their tips, menu items, column headers, file types.
    void everyCaptionIsChinese() {
        QVERIFY(!m_seen.captions.isEmpty());
        static const QRegularExpression kLatin(QStringLiteral("[A-Za-z]"));
        QStringList english;
        QStringList all;
        for (const auto &[where, text] : m_seen.captions) {
            all << WithoutMarksAndPatterns(text);
            if (WithoutMarksAndPatterns(text).contains(kLatin)) {
                english << QStringLiteral("%1: \"%2\"").arg(where, text);
            }
        }
        QVERIFY2(english.isEmpty(), qPrintable(english.join(QStringLiteral("; "))));
        // The ones every teacher meets, by name.
        for (const char *text : {"打开", "取消", "查找范围：", "文件类型：", "名称", "大小", "类型",
                                 "修改日期", "文档文件", "所有文件"}) {
            QVERIFY2(all.contains(QString::fromUtf8(text)), text);
        }
    }

    // Entries that are no files are named in Chinese too, wherever Qt names a file's type.
    void otherEntriesAreNamedInChinese_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("type");
        QTest::newRow("a folder") << m_folder.filePath(QStringLiteral("旧名单"))
                                  << QStringLiteral("文件夹");
        QTest::newRow("the root") << QStringLiteral("/") << QStringLiteral("驱动器");
        QTest::newRow("a link to nothing")
            << m_folder.filePath(QStringLiteral("断开的链接")) << QStringLiteral("未知");
        QTest::newRow("a pipe") << m_folder.filePath(QStringLiteral("管道"))
                                << QStringLiteral("未知");
    }
    void otherEntriesAreNamedInChinese() {
        QFETCH(QString, path);
        QFETCH(QString, type);
        QCOMPARE(QFileIconProvider().type(QFileInfo(path)), type);
    }

    // Qt's own dialog is the one on screen, also where the desktop's theme has its own.
    void qtsOwnDialogIsShown() { QVERIFY(m_seen.onScreen); }

    // No type, date or place is cut to "纯…档" or "计…".
    void everyTextIsWhole() { QVERIFY2(m_seen.cut.isEmpty(), qPrintable(m_seen.cut.join(u'\n'))); }

private:
    // Opens the real dialog of an import in the folder, switches it to the detailed view and
    // reads what it shows; then cancels it.
    Seen look() {
        Seen seen;
        QTimer::singleShot(0, this, [this, &seen] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            const auto close = qScopeGuard([dialog] { dialog->reject(); }); // also on a failure
            auto *view = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
            auto *detailed =
                dialog->findChild<QAbstractButton *>(QStringLiteral("detailModeButton"));
            QVERIFY(view && detailed);
            detailed->click();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            QTRY_VERIFY(view->isVisible());
            seen.onScreen = true;
            // The model reads sizes and types on a thread of its own: wait for the last one.
            const QAbstractItemModel *model = view->model();
            const auto cell = [&](int row, int column) {
                return model->index(row, column, view->rootIndex()).data().toString();
            };
            QTRY_COMPARE(model->rowCount(view->rootIndex()), 4);
            QTRY_VERIFY([&] {
                for (int row = 0; row < 4; ++row) {
                    if (cell(row, 2).isEmpty() || cell(row, 3).isEmpty()) {
                        return false;
                    }
                }
                return true;
            }());
            for (int row = 0; row < 4; ++row) {
                seen.rows.insert(cell(row, 0), {cell(row, 1), cell(row, 2), cell(row, 3)});
            }
            // Each column as wide as its widest text and its header; the places beside.
            QApplication::processEvents();
            const auto fits = [&seen](const QString &where, int needed, int given) {
                if (needed > given) {
                    seen.cut
                        << QStringLiteral("%1: %2 px > %3 px").arg(where).arg(needed).arg(given);
                }
            };
            for (int column = 0; column < view->header()->count(); ++column) {
                const int given = view->header()->sectionSize(column);
                const QAbstractItemView *items = view; // its size hints are public there
                fits(QStringLiteral("column %1").arg(column), items->sizeHintForColumn(column),
                     given);
                fits(QStringLiteral("header %1").arg(column),
                     view->header()->sectionSizeHint(column), given);
            }
            auto *places = dialog->findChild<QAbstractItemView *>(QStringLiteral("sidebar"));
            QVERIFY(places);
            fits(QStringLiteral("places"), places->sizeHintForColumn(0),
                 places->viewport()->width());

            seen.captions.append({QStringLiteral("title"), dialog->windowTitle()});
            for (const QLabel *label : dialog->findChildren<QLabel *>()) {
                if (label->isVisibleTo(dialog) && !label->text().isEmpty()) {
                    seen.captions.append({label->objectName(), label->text()});
                }
            }
            for (const QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
                if (!button->isVisibleTo(dialog)) {
                    continue;
                }
                for (const QString &text : {button->text(), button->toolTip()}) {
                    if (!text.isEmpty()) {
                        seen.captions.append({button->objectName(), text});
                    }
                }
            }
            for (const QAction *action : dialog->findChildren<QAction *>()) {
                if (!action->text().isEmpty()) { // the view's context menu
                    seen.captions.append({action->objectName(), action->text()});
                }
            }
            for (int section = 0; section < view->header()->count(); ++section) {
                seen.captions.append({QStringLiteral("column header"),
                                      model->headerData(section, Qt::Horizontal).toString()});
            }
            auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            QVERIFY(types);
            for (int item = 0; item < types->count(); ++item) {
                seen.captions.append({types->objectName(), types->itemText(item)});
            }
        });
        const auto chosen = QtDialogs().chooseFileToOpen(
            nullptr, m_folder.path(), QStringLiteral("文档文件|*.txt;*.xlsx|所有文件|*"));
        if (chosen) {
            qWarning("a file was chosen in a cancelled dialog");
            return {};
        }
        return seen;
    }

    QTemporaryDir m_config;
    QTemporaryDir m_folder;
    Seen m_seen;
};

QTEST_MAIN(TestFileDialog)
#include "tst_filedialog.moc"
