// The yardstick for the start-up and memory benchmarks: a bare Qt Widgets window of the main
// window's size, and nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare-window"));
    window.move(50, 50);
    window.resize(1189, 749);
    window.show();
    return QApplication::exec();
}
