// The three-column report list the rosters are shown in.
#include "ui/toolkit/ReportList.h"

#include <QHeaderView>
#include <QTest>

// Each slot builds its own list, so nothing carries between tests; rows() is the editable row
// store, and model() is what the view shows from it.
class TestReportList : public QObject {
    Q_OBJECT

    static std::vector<QString> names(const ReportList &list) {
        std::vector<QString> result;
        // Reads column 1 (the 名字 column) of every row in order, so the tests can compare row order
        // and contents by names alone.
        for (int row = 0; row < list.rows().rowCount(); ++row) {
            result.push_back(list.rows().cell(row, 1));
        }
        return result;
    }

private slots:
    void columns() {
        ReportList list;
        QCOMPARE(list.model()->columnCount(), 3);
        const QStringList titles{QStringLiteral("序号"), QStringLiteral("名字"),
                                 QStringLiteral("座位号")};
        // Expected pixel widths, in the same order as the titles: 序号, 名字, 座位号.
        const int widths[] = {100, 120, 120};
        for (int column = 0; column < 3; ++column) {
            QCOMPARE(list.model()->headerData(column, Qt::Horizontal).toString(), titles[column]);
            QCOMPARE(list.columnWidth(column), widths[column]);
        }
    }

    void insertAndCells() {
        ReportList list;
        // insertRowAt returns where the new row landed; -1 appends, so on an empty list it lands
        // at 0.
        QCOMPARE(list.rows().insertRowAt(-1), 0);
        list.rows().setCell(0, 1, QStringLiteral("b"));
        // Inserting at 0 pushes "b" down to row 1.
        QCOMPARE(list.rows().insertRowAt(0), 0); // before the first
        list.rows().setCell(0, 1, QStringLiteral("a"));
        // With two rows, any index past the end appends and returns 2.
        QCOMPARE(list.rows().insertRowAt(99), 2); // past the end appends
        list.rows().setCell(2, 1, QStringLiteral("c"));
        // This appended row gets no name, so names() ends with an empty QString.
        QCOMPARE(list.rows().insertRowAt(-1), 3);
        QCOMPARE(names(list), (std::vector<QString>{QStringLiteral("a"), QStringLiteral("b"),
                                                    QStringLiteral("c"), QString()}));
        // A cell is shown as its characters and read back whole.
        list.rows().setCell(1, 2, QStringLiteral("〇四八"));
        QCOMPARE(list.rows().cell(1, 2), QStringLiteral("〇四八"));
        // The view's display data must match the stored cell exactly, not an encoded or shortened
        // form.
        QCOMPARE(list.model()->index(1, 2).data().toString(), QStringLiteral("〇四八"));
    }

    void outOfRangeIsHarmless() {
        ReportList list;
        list.rows().insertRowAt(-1);
        // With one row of three columns, row 5, column 3 and row -1 all fall outside, so these
        // writes must be ignored rather than grow the list.
        list.rows().setCell(5, 0, QStringLiteral("x"));
        list.rows().setCell(0, 3, QStringLiteral("x"));
        list.rows().setCell(-1, 0, QStringLiteral("x"));
        QCOMPARE(list.rows().cell(5, 0), QString());
        QCOMPARE(list.rows().cell(0, -1), QString());
        // Removing a row that does not exist must leave the single row in place.
        list.rows().removeRowAt(7);
        list.rows().removeRowAt(-1);
        QCOMPARE(list.rows().rowCount(), 1);
    }

    void removeOneAndAll() {
        ReportList list;
        list.rows().appendRows({{QStringLiteral("1"), QStringLiteral("a"), QString()},
                                {QStringLiteral("2"), QStringLiteral("b"), QString()},
                                {QStringLiteral("3"), QStringLiteral("c"), QString()}});
        // Removing the middle row moves "c" up to index 1.
        list.rows().removeRowAt(1);
        QCOMPARE(names(list), (std::vector<QString>{QStringLiteral("a"), QStringLiteral("c")}));
        list.rows().removeAll();
        QCOMPARE(list.rows().rowCount(), 0);
    }

    void removeMany() {
        ReportList list;
        list.rows().appendRows({{QString(), QStringLiteral("a"), QString()},
                                {QString(), QStringLiteral("b"), QString()},
                                {QString(), QStringLiteral("c"), QString()},
                                {QString(), QStringLiteral("d"), QString()},
                                {QString(), QStringLiteral("e"), QString()}});
        // Worked trace: the distinct valid indices are 0, 2 and 4, which remove a, c and e; the
        // repeated 2 counts once, and 17 and -3 are ignored, leaving b and d.
        list.rows().removeRowsAt({4, 0, 2, 2, 17, -3}); // any order, repeats and strays ignored
        QCOMPARE(names(list), (std::vector<QString>{QStringLiteral("b"), QStringLiteral("d")}));
    }

    void currentRowFollowsTheSelection() {
        ReportList list;
        QCOMPARE(list.currentRow(), -1);
        list.rows().appendRows({{QStringLiteral("1"), QStringLiteral("a"), QString()},
                                {QStringLiteral("2"), QStringLiteral("b"), QString()}});
        // Appending rows selects nothing, so there is still no current row.
        QCOMPARE(list.currentRow(), -1);
        list.selectionModel()->select(list.model()->index(1, 0),
                                      QItemSelectionModel::ClearAndSelect |
                                          QItemSelectionModel::Rows);
        QCOMPARE(list.currentRow(), 1);
        list.rows().removeRowAt(1);
        // Once the selected row is gone, no row is current.
        QCOMPARE(list.currentRow(), -1);
    }

    void hugeCellsShowOnlyTheirStart() {
        ReportList list;
        // A 1 << 20 (1,048,576) character cell is kept whole in the store.
        list.rows().appendRows({{QStringLiteral("1"), QString(1 << 20, u'x'), QString()}});
        QCOMPARE(list.rows().cell(0, 1).size(), qsizetype(1 << 20));
        QVERIFY(list.model()->index(0, 1).data().toString().size() < 10000);
        // Never half a character: 𠮷 across the cut is shown whole.
        list.rows().setCell(0, 1, QString(4095, u'x') + QStringLiteral("𠮷") + QString(9000, u'y'));
        const QString shown = list.model()->index(0, 1).data().toString();
        QVERIFY(shown.size() < 10000);
        QVERIFY(shown.endsWith(QStringLiteral("𠮷")));
    }
};

QTEST_MAIN(TestReportList)
#include "tst_reportlist.moc"
