// The yardsticks for the whole-program benchmark: a bare Qt Widgets window of the main
// window's size, and nothing else; with "--chinese-label", the same window showing one
// Chinese label, so the cost of the first CJK text (font lookup and loading) shows apart;
// with "--recolour", the floor of the colour effect: the window's background and nine
// labels recoloured every 80 ms, and nothing else.
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <vector>

namespace {

class Background final : public QWidget {
public:
    QColor colour;

protected:
    void paintEvent(QPaintEvent *) override {
        if (colour.isValid()) {
            QPainter(this).fillRect(rect(), colour);
        }
    }
};

} // namespace

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    Background window;
    window.setWindowTitle(QStringLiteral("bare-window"));
    window.move(50, 50);
    window.resize(1189, 749);
    if (QApplication::arguments().contains(QStringLiteral("--chinese-label"))) {
        auto *label = new QLabel(QStringLiteral("随机点名"), &window);
        label->move(32, 32);
    }
    QTimer recolour;
    std::vector<QLabel *> labels;
    if (QApplication::arguments().contains(QStringLiteral("--recolour"))) {
        for (int i = 0; i < 9; ++i) {
            auto *label = new QLabel(QStringLiteral("标签%1").arg(i), &window);
            label->setGeometry(912, 40 + 64 * i, 240, 32);
            label->setAutoFillBackground(true);
            labels.push_back(label);
        }
        int step = 0;
        QObject::connect(&recolour, &QTimer::timeout, [&] {
            const QColor colour = QColor::fromHsv(step++ % 360, 60, 240);
            window.colour = colour;
            window.update();
            for (QLabel *label : labels) {
                QPalette palette = label->palette();
                palette.setColor(QPalette::Window, colour);
                label->setPalette(palette);
            }
        });
        recolour.start(80);
    }
    window.show();
    return QApplication::exec();
}
