// Names of every length, drawn whole and as large as their place allows: on the draw page
// at the window sizes of a 1024x768 and a 1920x1080 screen, and in the full-screen view at
// those screen sizes. What is checked is the ink on the grabbed picture.
#include "FakeServices.h"
#include "MainWindowFixture.h"
#include "ui/PresentationView.h"
#include "ui/toolkit/FittedLabel.h"

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <tuple>
#include <vector>

namespace {

// What a tooltip shows for `tip`: a tooltip (a label in automatic format) renders what looks
// like markup and shows anything else as it stands.
QString ShownText(const QString &tip) {
    if (!Qt::mightBeRichText(tip)) {
        return tip;
    }
    QTextDocument shown;
    shown.setHtml(tip);
    return shown.toPlainText();
}

// The rectangle of every pixel that differs clearly from the picture's corner (its
// background).
QRect Ink(const QImage &image) {
    const QColor background = image.pixelColor(0, 0);
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            const int difference = std::abs(colour.red() - background.red()) +
                                   std::abs(colour.green() - background.green()) +
                                   std::abs(colour.blue() - background.blue());
            if (difference > 96) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

// 2, 4, 10 and 20 characters, as class lists have them.
void Names() {
    QTest::addColumn<QString>("name");
    QTest::newRow("2 characters") << QStringLiteral("张三");
    QTest::newRow("4 characters") << QStringLiteral("欧阳娜娜");
    QTest::newRow("10 characters") << QStringLiteral("阿卜杜热合曼·买买提");
    QTest::newRow("20 characters") << QStringLiteral("Muhammad Abdullahzad");
}

} // namespace

namespace {

// Above this size in pixels Qt draws glyphs from their outlines, without its own emboldening.
constexpr int kLargestCachedGlyph = 64;

// `name` in a label filling a white page of `size`, in `colour`, bold or not: what is drawn,
// and the pixel size the label chose.
std::pair<QImage, int> DrawnName(const QString &name, const QSize &size, const QString &colour,
                                 bool bold) {
    QWidget page;
    page.resize(size);
    page.setStyleSheet(QStringLiteral("background: white; color: %1;").arg(colour));
    FittedLabel label(&page);
    label.setAlignment(Qt::AlignCenter);
    label.setGeometry(page.rect());
    QFont font = label.font();
    font.setBold(bold);
    label.setFont(font);
    label.setText(name);
    return {page.grab().toImage(), label.fittedFont().pixelSize()};
}

// The enclosed light areas of the image (the counters of its glyphs) that are larger than a
// speck of smoothing: light pixels that no light path joins to the image's edge.
int Counters(const QImage &image) {
    const int width = image.width();
    const int height = image.height();
    std::vector<int> seen(static_cast<size_t>(width * height), 0);
    const auto light = [&](int x, int y) { return qGray(image.pixel(x, y)) >= 128; };
    const auto fill = [&](int x0, int y0) {
        int area = 0;
        bool edge = false;
        std::vector<QPoint> stack{{x0, y0}};
        seen[static_cast<size_t>(y0 * width + x0)] = 1;
        while (!stack.empty()) {
            const QPoint p = stack.back();
            stack.pop_back();
            ++area;
            edge = edge || p.x() == 0 || p.y() == 0 || p.x() == width - 1 || p.y() == height - 1;
            for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                const QPoint q = p + step;
                if (q.x() >= 0 && q.y() >= 0 && q.x() < width && q.y() < height &&
                    !seen[static_cast<size_t>(q.y() * width + q.x())] && light(q.x(), q.y())) {
                    seen[static_cast<size_t>(q.y() * width + q.x())] = 1;
                    stack.push_back(q);
                }
            }
        }
        return !edge && area >= 4;
    };
    int counters = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!seen[static_cast<size_t>(y * width + x)] && light(x, y)) {
                counters += fill(x, y) ? 1 : 0;
            }
        }
    }
    return counters;
}

} // namespace

class TestFittedLabel : public QObject {
    Q_OBJECT

    // Whole: inside the box. As large as the box allows: the ink reaches across most of
    // the box's width, or most of its height.
    static void checkLarge(const QRect &ink, const QRect &box, const QString &where) {
        const QString seen = QStringLiteral("%1: ink %2,%3 %4x%5 in a box %6x%7")
                                 .arg(where)
                                 .arg(ink.x())
                                 .arg(ink.y())
                                 .arg(ink.width())
                                 .arg(ink.height())
                                 .arg(box.width())
                                 .arg(box.height());
        QVERIFY2(!ink.isEmpty(), qPrintable(seen));
        QVERIFY2(QRect(QPoint(0, 0), box.size()).contains(ink), qPrintable(seen));
        QVERIFY2(ink.width() >= box.width() * 0.8 || ink.height() >= box.height() * 0.55,
                 qPrintable(seen));
        // Centred: as much room left as right.
        QVERIFY2(std::abs(ink.left() - (box.width() - 1 - ink.right())) <= box.width() / 20 + 2,
                 qPrintable(seen));
    }

private slots:
    void onTheDrawPage_data() { Names(); }
    void onTheDrawPage() {
        QFETCH(QString, name);
        MainWindowFixture main;
        for (const QSize window : {QSize(1009, 636), QSize(1888, 1189)}) {
            main.window.resize(window);
            auto *label = main.find<FittedLabel>("透明标签3");
            QVERIFY(label);
            label->setText(name);
            const QImage picture = label->grab().toImage();
            checkLarge(Ink(picture), label->rect(),
                       QStringLiteral("%1x%2").arg(window.width()).arg(window.height()));
            QVERIFY(label->fittedFont().pixelSize() >= 12); // readable from the room
            QVERIFY(
                !FittedLabel::FitText(label->font(), name, label->contentsRect().size()).shortened);
        }
    }

    void inTheFullScreenView_data() { Names(); }
    void inTheFullScreenView() {
        QFETCH(QString, name);
        QLabel name1;
        QLabel seat;
        QLabel message;
        PresentationView view(
            {name1, seat, message}, [] {}, nullptr);
        for (const QSize screen : {QSize(1024, 768), QSize(1920, 1080)}) {
            name1.setText(name);
            seat.setText(QStringLiteral("07"));
            message.setText(QStringLiteral("不用惊讶，就是你啦"));
            view.present(nullptr); // copies the texts
            view.showNormal();     // at the screen's size, which this headless screen is not
            view.resize(screen);
            QVERIFY(QTest::qWaitForWindowExposed(&view));
            QCOMPARE(view.size(), screen); // a long name never makes it wider
            auto *shown = view.findChild<FittedLabel *>(QStringLiteral("大字姓名"));
            QVERIFY(shown);
            QCOMPARE(shown->text(), name);
            const QRect box(shown->mapTo(&view, QPoint(0, 0)), shown->size());
            QVERIFY(view.rect().contains(box));
            checkLarge(Ink(shown->grab().toImage()), shown->rect(),
                       QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height()));
            QVERIFY(
                !FittedLabel::FitText(shown->font(), name, shown->contentsRect().size()).shortened);
            view.hide();
        }
    }

    // A name too long for two legible lines is drawn legibly, shortened with "…": its ink
    // fills the box's width and most of its height (a name shrunk to a few pixels would not),
    // and the tool tip holds it whole.
    // The most a draw calls at once, ten names of three characters, is shown whole on the
    // page (on a 1024x768 screen and at the window's own size) and full screen.
    void aGroupOfTenIsWhole() {
        QStringList names;
        for (int i = 0; i < 10; ++i) {
            names << QStringLiteral("欧阳") + QChar(0x5A1C + i);
        }
        const QString group = names.join(QChar(0x3001));
        MainWindowFixture main;
        for (const QSize window : {QSize(1009, 636), QSize(1189, 749)}) {
            main.window.resize(window);
            QVERIFY(QTest::qWaitForWindowExposed(&main.window));
            auto *label = main.find<FittedLabel>("透明标签3");
            label->setText(group);
            const FittedLabel::Fit fit =
                FittedLabel::FitText(label->font(), group, label->contentsRect().size());
            QVERIFY2(!fit.shortened, qPrintable(QString::number(window.width())));
            // Their seats too, none cut off at the seat line's edges.
            auto *seats = main.find<QLabel>("透明标签4");
            seats->setText(QStringLiteral("5、9、8、6、12、3、10、4、11、1"));
            const QRect ink = Ink(seats->grab().toImage());
            QVERIFY2(ink.top() > 0 && ink.bottom() < seats->height() - 1 && ink.left() > 0 &&
                         ink.right() < seats->width() - 1,
                     qPrintable(QStringLiteral("ink %1,%2 %3x%4 in %5x%6")
                                    .arg(ink.x())
                                    .arg(ink.y())
                                    .arg(ink.width())
                                    .arg(ink.height())
                                    .arg(seats->width())
                                    .arg(seats->height())));
        }
        QLabel name;
        QLabel seat;
        QLabel message;
        PresentationView view(
            {name, seat, message}, [] {}, nullptr);
        name.setText(group);
        view.present(nullptr);
        view.showNormal();
        view.resize(1024, 768);
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto *big = view.findChild<FittedLabel *>(QStringLiteral("大字姓名"));
        QTRY_COMPARE(big->text(), group);
        const FittedLabel::Fit fit =
            FittedLabel::FitText(big->font(), group, big->contentsRect().size());
        QVERIFY(!fit.shortened);
        // Broken between two names, not inside one.
        QVERIFY2(fit.lines.first.endsWith(QChar(0x3001)), qPrintable(fit.lines.first));
    }

    void tooLongNamesAreShortened_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("200 Chinese characters") << QString(200, QChar(0x738B));
        QTest::newRow("200 Latin letters in words")
            << QStringLiteral("Abdullahzad ").repeated(17).left(200);
        // A roster line is text: what looks like markup is shown, not obeyed.
        QTest::newRow("markup in the name")
            << QStringLiteral("<b>王</b>&amp;<img src=x>") + QString(180, QChar(0x738B));
    }
    void tooLongNamesAreShortened() {
        QFETCH(QString, name);
        const auto check = [&](FittedLabel *label, const QString &where) {
            const QRect box = label->rect();
            const QRect ink = Ink(label->grab().toImage());
            const QString seen = QStringLiteral("%1: ink %2x%3 in a box %4x%5")
                                     .arg(where)
                                     .arg(ink.width())
                                     .arg(ink.height())
                                     .arg(box.width())
                                     .arg(box.height());
            QVERIFY2(box.contains(ink), qPrintable(seen));
            QVERIFY2(ink.width() >= box.width() * 0.8, qPrintable(seen));
            QVERIFY2(ink.height() >= box.height() * 0.5, qPrintable(seen));
            const FittedLabel::Fit fit =
                FittedLabel::FitText(label->font(), name, label->contentsRect().size());
            QVERIFY2(fit.shortened && fit.lines.second.endsWith(QChar(0x2026)), qPrintable(seen));
            QHelpEvent help(QEvent::ToolTip, box.center(), label->mapToGlobal(box.center()));
            QApplication::sendEvent(label, &help);
            QTRY_VERIFY(QToolTip::isVisible());
            QCOMPARE(ShownText(QToolTip::text()), name);
            QToolTip::hideText();
        };
        MainWindowFixture main;
        for (const QSize window : {QSize(1009, 636), QSize(1888, 1189)}) {
            main.window.resize(window);
            QVERIFY(QTest::qWaitForWindowExposed(&main.window));
            auto *label = main.find<FittedLabel>("透明标签3");
            QVERIFY(label);
            label->setText(name);
            check(label,
                  QStringLiteral("draw page %1x%2").arg(window.width()).arg(window.height()));
        }
        QLabel name1;
        QLabel seat;
        QLabel message;
        PresentationView view(
            {name1, seat, message}, [] {}, nullptr);
        name1.setText(name);
        view.present(nullptr);
        view.showNormal();
        view.resize(1024, 768);
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto *shown = view.findChild<FittedLabel *>(QStringLiteral("大字姓名"));
        QVERIFY(shown);
        QCOMPARE(shown->text(), name); // copied whole: the voice and the tool tip have it all
        check(shown, QStringLiteral("full screen 1024x768"));
    }

    // A name too long for one legible line is broken where the two lines come out even:
    // at the space or the "·" nearest the middle, never leaving a character alone.
    void twoLinesBreakWhereTheyBalance_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("Latin, at the space")
            << QStringLiteral("Muhammad Abdullahzad") << QStringLiteral("Muhammad")
            << QStringLiteral("Abdullahzad");
        QTest::newRow("Chinese with dots, at the middle dot")
            << QStringLiteral("穆罕默德·阿卜杜拉·艾力·买买提")
            << QStringLiteral("穆罕默德·阿卜杜拉·") << QStringLiteral("艾力·买买提");
        QTest::newRow("one word, in the middle")
            << QStringLiteral("Abcdefghijklmnopqrst") << QStringLiteral("Abcdefghij")
            << QStringLiteral("klmnopqrst");
    }
    void twoLinesBreakWhereTheyBalance() {
        QFETCH(QString, name);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFont font;
        font.setPixelSize(20);
        // A box where one line would be far too small to read.
        const FittedLabel::Fit fit = FittedLabel::FitText(font, name, QSize(160, 120));
        QCOMPARE(fit.lines.first, first);
        QCOMPARE(fit.lines.second, second);
    }

    // A bold name is drawn bold in Chinese as in Latin letters, at the draw page's size and at
    // a full screen's: its strokes cover clearly more pixels than the same name drawn regular.
    // (The Chinese faces have no bold of their own, and Qt stops emboldening them above 64
    // pixels.)
    void boldInEveryScript_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("boxHeight");
        for (const int height : {40, 120, 300}) {
            // 曼 and 目 close small counters between their strokes: thickened too much, a
            // bold glyph fills them in and is no longer readable.
            QTest::addRow("Chinese, box %d px high", height) << QStringLiteral("曼目丰") << height;
            QTest::addRow("Latin, box %d px high", height) << QStringLiteral("Tom") << height;
        }
    }
    void boldInEveryScript() {
        QFETCH(QString, name);
        QFETCH(int, boxHeight);
        const auto darkPixels = [&](bool bold) {
            const auto [image, pixelSize] =
                DrawnName(name, QSize(boxHeight * 5, boxHeight), QStringLiteral("black"), bold);
            int dark = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
                }
            }
            return std::tuple{dark, pixelSize, Counters(image)};
        };
        const auto [regular, regularSize, regularCounters] = darkPixels(false);
        const auto [bold, boldSize, boldCounters] = darkPixels(true);
        QVERIFY2(bold >= regular * 1.25,
                 qPrintable(QStringLiteral("%1 dark pixels bold at %2 px, %3 regular at %4 px")
                                .arg(bold)
                                .arg(boldSize)
                                .arg(regular)
                                .arg(regularSize)));
        // Every counter stays open where the program thickens the glyphs itself; below that
        // size Qt's own emboldening draws them, as in every Qt program, and may close one a
        // pixel wide.
        QVERIFY(regularCounters > 0);
        if (boldSize > kLargestCachedGlyph) {
            QCOMPARE(boldCounters, regularCounters);
        }
    }

    // Every part of a bold name is in the name's colour, whichever face draws it: the "·" of
    // 阿卜杜热合曼·买买提 comes from another face than the ideographs around it.
    void aNameIsDrawnInItsColour() {
        const auto [image, pixelSize] = DrawnName(
            QStringLiteral("热合曼·买提 Tom"), QSize(1500, 300), QStringLiteral("#1a3c8c"), true);
        QVERIFY(pixelSize > kLargestCachedGlyph); // where the program widens glyphs itself
        int inked = 0;
        int grey = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                inked += c.red() < 128 ? 1 : 0;
                // Blended with white, #1a3c8c stays bluer than red; black or grey does not.
                grey += c.blue() < 200 && c.blue() - c.red() < 40 ? 1 : 0;
            }
        }
        QVERIFY(inked > 0);
        QCOMPARE(grey, 0);
    }

    // Texts no class list should hold are drawn without a crash: what has ink shows some,
    // however long (a 200-character name is not dropped), what is blank shows none.
    void oddNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("inked");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("spaces only") << QStringLiteral("    ") << false;
        QTest::newRow("dots only") << QStringLiteral("·····") << true;
        QTest::newRow("200 characters") << QString(200, QChar(0x738B)) << true;
    }
    void oddNames() {
        QFETCH(QString, name);
        QFETCH(bool, inked);
        QWidget page;
        page.resize(400, 100);
        page.setStyleSheet(QStringLiteral("background: white;"));
        FittedLabel label(&page);
        label.setGeometry(50, 30, 300, 40);
        label.setText(name);
        QCOMPARE(!Ink(page.grab().toImage()).isEmpty(), inked);
    }
};

QTEST_MAIN(TestFittedLabel)
#include "tst_fittedlabel.moc"
