// The yardsticks for the whole-program benchmark: a bare Qt Widgets window of the main
// window's size, and nothing else; with "--chinese-label", the same window showing one
// Chinese label, so the cost of the first CJK text (font lookup and loading) shows apart.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare-window"));
    window.move(50, 50);
    window.resize(1189, 749);
    if (QApplication::arguments().contains(QStringLiteral("--chinese-label"))) {
        auto *label = new QLabel(QStringLiteral("随机点名"), &window);
        label->move(32, 32);
    }
    window.show();
    return QApplication::exec();
}
