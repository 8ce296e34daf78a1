// The main window from the keyboard: Tab in reading order on every page, Enter on a focused
// button, and on the draw page the keys a presentation clicker sends.
#include "ui/MainWindow.h"
#include "ui/PresentationView.h"
#include "ui/toolkit/ImageButton.h"
#include "ui/toolkit/ReportList.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

// Tab order for each page; other pages get an empty list, so focusNextPrevChild falls back to Qt's
// own order.
QList<QWidget *> MainWindow::focusChain() const {
    switch (tabs->currentIndex()) {
    case kHomePage:
        return {startDrawButton, editRosterButton, settingsButton};
    case kEditPage:
        return {editList,     importButton, addStudentButton, deleteAllButton, deleteSelectedButton,
                saveNameEdit, saveButton,   editBackButton};
    case kDrawPage:
        return {drawList, countSpin, drawAgainButton, drawBackButton};
    default:
        return {};
    }
}

// Edit page starts on the import button, draw page on draw again, every other page on the home
// page's start button.
void MainWindow::focusFirstControl() {
    QWidget *first = tabs->currentIndex() == kEditPage   ? importButton
                     : tabs->currentIndex() == kDrawPage ? drawAgainButton
                                                         : startDrawButton;
    first->setFocus(Qt::OtherFocusReason);
}

bool MainWindow::focusNextPrevChild(bool next) {
    const QList<QWidget *> chain = focusChain();
    if (chain.isEmpty()) {
        return QWidget::focusNextPrevChild(next);
    }
    const auto count = chain.size();
    const qsizetype at = chain.indexOf(QApplication::focusWidget());
    // Wraps both ways: with four controls and focus on the last (3), next gives (3 + 1) % 4 = 0;
    // previous from 0 gives (0 + 3) % 4 = 3. Focus outside the chain goes to the first or last.
    const qsizetype to = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    chain[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

// Returns false for keys it does not handle, so keyPressEvent goes on to its own Enter and default
// handling.
bool MainWindow::handleDrawKey(QKeyEvent *event) {
    const int key = event->key();
    QPushButton *button = nullptr;
    if (key == Qt::Key_F11) {
        showPresentation();
        return true;
    }
    if (PresentationView::IsDrawAgainKey(key)) {
        button = drawAgainButton;
    } else if (key == Qt::Key_Escape || key == Qt::Key_PageUp || key == Qt::Key_Left) {
        button = drawBackButton;
    } else {
        return false;
    }
    if (!event->isAutoRepeat()) { // a held key draws once
        button->click();
    }
    return true;
}

// True for the draw page itself or anything inside it; a null or non-widget object gives false.
bool MainWindow::isOnDrawPage(QObject *object) const {
    auto *widget = qobject_cast<QWidget *>(object);
    QWidget *page = tabs->widget(kDrawPage);
    return widget && (widget == page || page->isAncestorOf(widget));
}

void MainWindow::keyPressEvent(QKeyEvent *event) {
    // Checked first, so on the draw page Enter draws again through IsDrawAgainKey even when
    // another button has the focus.
    if (tabs->currentIndex() == kDrawPage && handleDrawKey(event)) {
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    auto *button = qobject_cast<QPushButton *>(QApplication::focusWidget());
    // Only buttons inside this window are clicked, not ones in other windows that hold the focus.
    if (enter && button && isAncestorOf(button)) {
        button->click(); // buttons outside dialogs take only Space by themselves
        return;
    }
    QWidget::keyPressEvent(event);
}

void MainWindow::showPresentation() {
    // Made once and reused; its draw-again callback clicks the same button, so the full-screen
    // view draws exactly as the page does.
    if (!m_presentation) {
        m_presentation = new PresentationView(
            {*resultName, *resultSeat, *resultMessage}, [this] { drawAgainButton->click(); }, this);
    }
    m_presentation->present(this);
}

PresentationView *MainWindow::presentation() const {
    return m_presentation;
}
