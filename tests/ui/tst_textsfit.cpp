// Every text a control shows is readable whole: buttons, check boxes, labels, the voice
// list's items and the list headers, measured with the control's own font, in the main
// window at its own size and at the size it takes on a 1024x768 screen, and in the settings
// window.
#include "FakeServices.h"
#include "MainWindowFixture.h"
#include "ui/SettingsWindow.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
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
        for (int section = 0; section < header->count(); ++section) {
            if (!header->isSectionHidden(section)) {
                check(header->model()->headerData(section, header->orientation()).toString(),
                      header->sectionSize(section) - 4);
            }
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
        main.window.resize(size);
        QVERIFY(QTest::qWaitForWindowExposed(&main.window));
        for (int page = 0; page < 3; ++page) {
            main.find<QTabWidget>("选择夹1")->setCurrentIndex(page);
            const QStringList cut = CutTextsIn(main.window);
            QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
        }
    }

    void inTheSettingsWindow() {
        TempProgramFiles folder;
        FakeServices fakes;
        SettingsWindow window(*fakes.services, nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QStringList cut = CutTextsIn(window);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    }
};

QTEST_MAIN(TestTextsFit)
#include "tst_textsfit.moc"
