// Every text a control shows is readable whole: buttons, check boxes, labels, the voice
// list's items and the list headers, measured with the control's own font, in the main
// window at its own size and at the size it takes on a 1024x768 screen, and in the settings
// window.
#include "FakeServices.h"
#include "MainWindowFixture.h"
#include "feedback/FeedbackUpload.h"
#include "ui/SettingsWindow.h"
#include "ui/toolkit/ReportList.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTest>

namespace {

// What of `control`'s texts does not fit its width; empty when everything fits.
QStringList CutTexts(QWidget *control) {
    QStringList cut;
    const QFontMetrics metrics = control->fontMetrics();
    const auto check = [&](const QString &text, int room) {
        if (!text.isEmpty() && metrics.horizontalAdvance(text) > room) {
            cut << QStringLiteral("%1: \"%2\" needs %3 px, has %4")
                       .arg(control->objectName(), text)
                       .arg(metrics.horizontalAdvance(text))
                       .arg(room);
        }
    };
    if (auto *box = qobject_cast<QCheckBox *>(control)) {
        QStyleOptionButton option;
        option.initFrom(box);
        const int indicator =
            box->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, box) +
            box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, box);
        check(box->text(), box->width() - indicator);
    } else if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        check(button->text().remove(u'&'), button->width() - 4);
    } else if (auto *label = qobject_cast<QLabel *>(control)) {
        if (!label->wordWrap() && label->pixmap().isNull()) {
            check(label->text(), label->contentsRect().width());
        }
    } else if (auto *list = qobject_cast<QComboBox *>(control)) {
        // The arrow takes the right end of the box.
        const int arrow = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8;
        for (int i = 0; i < list->count(); ++i) {
            check(list->itemText(i), list->width() - arrow);
        }
    } else if (auto *header = qobject_cast<QHeaderView *>(control)) {
        // What shows of a section: a list's vertical scroll bar takes the right end of its
        // header, and a section that runs past that end is cut there.
        for (int section = 0; section < header->count(); ++section) {
            if (!header->isSectionHidden(section)) {
                const int left = std::max(0, header->sectionViewportPosition(section));
                const int right =
                    std::min(header->width(), header->sectionViewportPosition(section) +
                                                  header->sectionSize(section));
                check(header->model()->headerData(section, header->orientation()).toString(),
                      right - left - 4);
            }
        }
    } else if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        // Its hint fits, in a size that can be read.
        const QMargins margins = edit->textMargins();
        check(edit->text(), edit->contentsRect().width() - margins.left() - margins.right() - 4);
        if (!edit->text().isEmpty() && QFontInfo(edit->font()).pixelSize() < 11) {
            cut << QStringLiteral("%1: \"%2\" drawn at %3 px")
                       .arg(edit->objectName(), edit->text())
                       .arg(QFontInfo(edit->font()).pixelSize());
        }
    }
    return cut;
}

QStringList CutTextsIn(QWidget &window) {
    QStringList cut;
    for (QWidget *control : window.findChildren<QWidget *>()) {
        if (control->isVisible() && !control->objectName().startsWith(QStringLiteral("qt_"))) {
            cut << CutTexts(control);
        }
    }
    return cut;
}

} // namespace

class TestTextsFit : public QObject {
    Q_OBJECT

private slots:
    void inTheMainWindow_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("its own size") << QSize(1189, 749);
        QTest::newRow("on a 1024x768 screen") << QSize(1008, 635);
    }
    void inTheMainWindow() {
        QFETCH(QSize, size);
        MainWindowFixture main;
        // A class longer than the lists show: their vertical scroll bars are up.
        for (const char *list : {"超级列表框1", "超级列表框2"}) {
            std::vector<ReportListModel::Row> rows;
            for (int row = 1; row <= 40; ++row) {
                rows.push_back(
                    {QString::number(row), QStringLiteral("Tovan"), QString::number(row)});
            }
            main.find<ReportList>(list)->rows().appendRows(std::move(rows));
        }
        main.window.resize(size);
        QVERIFY(QTest::qWaitForWindowExposed(&main.window));
        for (int page = 0; page < 3; ++page) {
            main.find<QTabWidget>("选择夹1")->setCurrentIndex(page);
            QApplication::processEvents(); // the shown list lays out its scroll bars
            for (auto *list : main.window.findChildren<ReportList *>()) {
                QVERIFY(!list->isVisible() || list->verticalScrollBar()->isVisible());
            }
            const QStringList cut = CutTextsIn(main.window);
            QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
        }
    }

    void inTheSettingsWindow() {
        TempProgramFiles folder;
        FakeServices fakes;
        SettingsRecord settings;
        int hotKeyId = 0;
        FeedbackSender feedback;
        SettingsWindow window(*fakes.services, settings, hotKeyId, feedback, nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QStringList cut = CutTextsIn(window);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    }
};

QTEST_MAIN(TestTextsFit)
#include "tst_textsfit.moc"
