// Roster lines into the report list and back.
#include "ReportListRows.h"
#include "core/ReportListModel.h"
#include "roster/RosterFormat.h"

#include <QTest>

namespace {

// A row from UTF-8 texts.
ReportListModel::Row R(const char *number, const char *name, const char *seat) {
    // Each UTF-8 literal is converted so that the Chinese names in the data tables compare equal
    // to the QString the roster code produces. The braces fill number, name and seat in that
    // order.
    return {QString::fromUtf8(number), QString::fromUtf8(name), QString::fromUtf8(seat)};
}

} // namespace

class TestRosterFormat : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a line and the name and seat that SplitRosterLine must return. A null
    // QByteArray stands for an expected empty text. The cases pin down that only the text before
    // the first minus sign and the text after the last one are kept, so "张三-李-05" gives "张三" and
    // "05". A line with no minus sign gives two empty parts.
    void splitLine_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("seat");
        QTest::newRow("name and seat")
            << QByteArray("Tovan-048") << QByteArray("Tovan") << QByteArray("048");
        QTest::newRow("the middle part is lost")
            << QByteArray("张三-李-05") << QByteArray("张三") << QByteArray("05");
        QTest::newRow("no seat") << QByteArray("Tovan-") << QByteArray("Tovan") << QByteArray();
        QTest::newRow("no name") << QByteArray("-048") << QByteArray() << QByteArray("048");
        QTest::newRow("no minus sign") << QByteArray("Tovan") << QByteArray() << QByteArray();
        // Surrounding blanks are not trimmed: the name keeps the blank before the minus sign and
        // the seat keeps the blank after it.
        QTest::newRow("spaces are kept")
            << QByteArray(" Tovan - 048") << QByteArray(" Tovan ") << QByteArray(" 048");
    }
    void splitLine() {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, seat);
        // fromUtf8 of an empty QByteArray gives an empty QString, and QString equality treats null
        // and empty as equal, so the empty expectations match.
        const auto [gotName, gotSeat] = SplitRosterLine(QString::fromUtf8(line));
        QCOMPARE(gotName, QString::fromUtf8(name));
        QCOMPARE(gotSeat, QString::fromUtf8(seat));
    }

    // Rows are numbered by the line's position in the text, and blank and rejected lines are
    // counted too, so numbers keep gaps after the sweep. For example, "A-1\r\nbad\r\nB-2\r\n"
    // gives numbers 1 and 3, and a final line break adds no row.
    void fillAndSweep_data() {
        QTest::addColumn<QByteArray>("text"); // UTF-8
        QTest::addColumn<Rows>("rows");
        QTest::newRow("one student") << QByteArray("Tovan-048\r\n") << Rows{R("1", "Tovan", "048")};
        QTest::newRow("bad lines dropped, numbers keep their gaps, no row for the last break")
            << QByteArray("A-1\r\nbad\r\nB-2\r\n") << Rows{R("1", "A", "1"), R("3", "B", "2")};
        QTest::newRow("a last line without a break still counts")
            << QByteArray("A-1\r\nB-2") << Rows{R("1", "A", "1"), R("2", "B", "2")};
        QTest::newRow("empty lines are numbered too")
            << QByteArray("\r\n\r\nA-1\r\n") << Rows{R("3", "A", "1")};
        QTest::newRow("a seat may be empty") << QByteArray("Tovan-") << Rows{R("1", "Tovan", "")};
        QTest::newRow("lines without a name are dropped")
            << QByteArray("-048\r\nTovan\r\n\r\n") << Rows{};
        QTest::newRow("LF line ends of a Linux editor")
            << QByteArray("A-1\nB-2\n\nC-3\n")
            << Rows{R("1", "A", "1"), R("2", "B", "2"), R("4", "C", "3")};
        QTest::newRow("CR line ends")
            << QByteArray("A-1\rB-2") << Rows{R("1", "A", "1"), R("2", "B", "2")};
        QTest::newRow("with CR LF anywhere, a lone LF stays in its line")
            << QByteArray("A-1\nB-2\r\nC-3\r\n") << Rows{R("1", "A", "2"), R("2", "C", "3")};
        QTest::newRow("a lone CR stays in its line")
            << QByteArray("A-1\rB-2\r\n") << Rows{R("1", "A", "2")};
        QTest::newRow("Chinese names") << QByteArray("张三-01\r\n李四-12\r\n")
                                       << Rows{R("1", "张三", "01"), R("2", "李四", "12")};
        QTest::newRow("empty text") << QByteArray() << Rows{};
    }
    // The fill comes before the sweep because the fill alone can leave blank rows for dropped
    // lines, and the sweep removes them before the comparison.
    void fillAndSweep() {
        QFETCH(QByteArray, text);
        QFETCH(Rows, rows);
        ReportListModel list;
        FillRosterList(list, QString::fromUtf8(text));
        SweepBlankRows(list);
        QCOMPARE(RowsOf(list), rows);
    }

    void fillAppendsAfterExistingRows() {
        ReportListModel list;
        FillRosterList(list, u"A-1\r\n");
        FillRosterList(list, u"x\r\nB-2\r\n");
        QCOMPARE(list.rowCount(), 3); // the blank row stays until a sweep
        SweepBlankRows(list);
        QCOMPARE(RowsOf(list), (Rows{R("1", "A", "1"), R("2", "B", "2")}));
    }

    void sweepKeepsOrder() {
        ReportListModel list;
        // The {} entries are default rows, which the sweep treats as blank. Rows with a name but
        // an empty seat are kept, in their original order.
        list.appendRows({R("1", "A", ""), {}, R("2", "B", ""), {}, R("3", "C", "")});
        SweepBlankRows(list);
        QCOMPARE(RowsOf(list), (Rows{R("1", "A", ""), R("2", "B", ""), R("3", "C", "")}));
    }

    void formatAndReload() {
        ReportListModel list;
        list.appendRows({R("7", "Tovan", "048"), R("9", "李四", "12")});
        // Formatting drops the number column and ends each line with CR LF, so a reload renumbers
        // from 1: numbers 7 and 9 come back as 1 and 2.
        const QString text = FormatRosterText(list);
        QCOMPARE(text, QStringLiteral("Tovan-048\r\n李四-12\r\n"));
        ReportListModel reloaded;
        FillRosterList(reloaded, text);
        SweepBlankRows(reloaded);
        QCOMPARE(RowsOf(reloaded), (Rows{R("1", "Tovan", "048"), R("2", "李四", "12")}));
        // An empty list formats to an empty text, not to a lone line break.
        QCOMPARE(FormatRosterText(ReportListModel()), QString());
    }

    void aMinusSignInANameDoesNotSurvive() {
        ReportListModel list;
        // A name runs only to the first minus sign, so "王-五" written out and read back keeps just
        // "王", and the part after it is lost. No sweep is needed because the single line yields a
        // row.
        list.appendRows({R("1", "王-五", "7")});
        ReportListModel reloaded;
        FillRosterList(reloaded, FormatRosterText(list));
        QCOMPARE(RowsOf(reloaded), (Rows{R("1", "王", "7")}));
    }
};

QTEST_GUILESS_MAIN(TestRosterFormat)
#include "tst_rosterformat.moc"
