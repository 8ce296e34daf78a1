// The program's main window: three pages in a tab control, switched by image buttons.
#pragma once

#include <QWidget>

class QTabWidget;
class Services;

class MainWindow final : public QWidget {
    Q_OBJECT

public:
    explicit MainWindow(Services &services, QWidget *parent = nullptr);

protected:
    // Asks before closing; a confirmed close ends the program.
    void closeEvent(QCloseEvent *event) override;

private:
    Services &m_services;
    QTabWidget *选择夹1;
};
