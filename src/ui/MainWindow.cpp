#include "ui/MainWindow.h"

#include "app/Startup.h"
#include "platform/TextCodec.h"
#include "ui/toolkit/Services.h"

#include <QCloseEvent>
#include <QTabWidget>

using platform::Gbk;

MainWindow::MainWindow(Services &services, QWidget *parent)
    : QWidget(parent), m_services(services), 选择夹1(new QTabWidget(this)) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("随机点名-Talvenor"));
    move(50, 50);
    resize(1189, 749);

    选择夹1->setObjectName(QStringLiteral("选择夹1"));
    选择夹1->setGeometry(88, 96, 960, 336);
    for (const QString &caption :
         {QStringLiteral("第一页"), QStringLiteral("第二页"), QStringLiteral("第三页")}) {
        选择夹1->addTab(new QWidget(选择夹1), caption);
    }
    选择夹1->setCurrentIndex(0);
}

void MainWindow::closeEvent(QCloseEvent *event) {
    const MessageAnswer answer = m_services.dialogs().showMessage(
        this, Gbk("你确定要关闭此程序吗?"), Gbk("关闭"), MessageButtons::YesNo);
    if (answer != MessageAnswer::Yes) {
        event->ignore();
        return;
    }
    event->accept();
    EndProgram(0);
}
