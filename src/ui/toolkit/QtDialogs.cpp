#include "ui/toolkit/QtDialogs.h"

#include "ui/toolkit/ChineseFileColumns.h"

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>

namespace {

// The window a dialog belongs to: the one given, else the program's active window. Dialogs
// are modal to that window alone, so the tray icon's menu (with 退出) stays in reach while
// one is open.
QWidget *OwnerOf(QObject *window) {
    auto *owner = qobject_cast<QWidget *>(window);
    return owner ? owner : QApplication::activeWindow();
}

// The size, type and date columns as wide as their texts, the places as wide as their names:
// Qt's default widths cut "纯文本文档" and a date to "纯…档" and "2026/1…".
void WholeColumns(QFileDialog &dialog) {
    if (auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        for (int column = 1; column < view->header()->count(); ++column) {
            view->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        }
    }
    if (auto *places = dialog.findChild<QListView *>(QStringLiteral("sidebar"))) {
        const QAbstractItemView *items = places; // its size hints are public there
        places->setMinimumWidth(items->sizeHintForColumn(0) + 2 * places->frameWidth() +
                                places->verticalScrollBar()->sizeHint().width());
    }
}

} // namespace

MessageAnswer QtDialogs::showMessage(QObject *window, const QString &text, const QString &title,
                                     MessageButtons buttons) {
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(QMessageBox::NoIcon, title, shown, QMessageBox::NoButton, OwnerOf(window));
    box.setWindowModality(Qt::WindowModal);
    // Messages carry names, file names and text from servers: shown as written, never as
    // markup that could restyle the message or hide its warning.
    box.setTextFormat(Qt::PlainText);
    // The button captions are the program's own, whatever Qt translations are installed.
    auto addButton = [&box](QMessageBox::StandardButton which, const char *caption) {
        box.addButton(which)->setText(QString::fromUtf8(caption));
    };
    switch (buttons) {
    case MessageButtons::Ok:
        addButton(QMessageBox::Ok, "确定");
        box.setEscapeButton(QMessageBox::Ok);
        break;
    case MessageButtons::OkCancel:
        addButton(QMessageBox::Ok, "确定");
        addButton(QMessageBox::Cancel, "取消");
        break;
    case MessageButtons::YesNo:
        addButton(QMessageBox::Yes, "是");
        addButton(QMessageBox::No, "否");
        box.setEscapeButton(QMessageBox::No);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok:
        return MessageAnswer::Ok;
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    default:
        return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Cancel;
    }
}

std::optional<QString> QtDialogs::chooseFileToOpen(QObject *window, const QString &folder,
                                                   const QString &filter) {
    // "description|pattern;pattern|description|pattern" becomes Qt's
    // "description (pattern pattern);;description (pattern)", one choice per pair.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList choices;
    for (qsizetype at = 0; at + 1 < parts.size(); at += 2) {
        choices << QStringLiteral("%1 (%2)").arg(parts[at],
                                                 QString(parts[at + 1]).replace(u';', u' '));
    }
    const QString qtFilter = choices.isEmpty() ? filter : choices.join(QStringLiteral(";;"));
    QFileDialog dialog(OwnerOf(window), QString(), folder, qtFilter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Qt's own dialog, also under a desktop theme that offers its native one: that one speaks
    // the desktop's language, not the program's.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setLocale(QLocale(QLocale::Chinese, QLocale::China));
    dialog.setProxyModel(new ChineseFileColumns(&dialog)); // the dialog owns it
    WholeColumns(dialog);
    dialog.setWindowModality(Qt::WindowModal);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().first();
}
