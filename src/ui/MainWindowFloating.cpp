// The floating draw button's side of the main window (our addition): a click runs the window's
// own draw, the one 随机抽号 and 再点一次 run, and shows it on a card over the slides; the
// window itself may stay minimised meanwhile.
#include "core/Dialogs.h"
#include "core/FileProblemText.h"
#include "core/Folders.h"
#include "core/PeriodTimer.h"
#include "core/Services.h"
#include "core/Settings.h"
#include "desktop/ActiveWindow.h"
#include "draw/DrawPage.h"
#include "draw/DrawSession.h"
#include "ui/DrawCard.h"
#include "ui/FloatingButton.h"
#include "ui/MainWindow.h"
#include "ui/toolkit/ImageButton.h"
#include "ui/toolkit/ReportList.h"

#include <QActionGroup>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QTabWidget>

void MainWindow::showFloatingButton(bool shown) {
    if (!shown) {
        if (m_floatingButton) {
            m_floatingButton->hide();
        }
        if (m_drawCard) {
            m_drawCard->dismiss();
        }
        return;
    }
    if (!m_floatingButton) {
        m_floatingButton = new FloatingButton(this);
        connect(m_floatingButton, &FloatingButton::drawRequested, this, &MainWindow::floatingDraw);
        connect(m_floatingButton, &FloatingButton::otherClassRequested, this,
                &MainWindow::floatingOtherClass);
        connect(m_floatingButton, &FloatingButton::mainWindowRequested, this,
                &MainWindow::comeForward);
        connect(m_floatingButton, &FloatingButton::hideRequested, this,
                &MainWindow::hideFloatingButton);
        addCountMenu(m_floatingButton->menu());
    }
    m_floatingButton->showAtStoredPlace();
}

void MainWindow::addCountMenu(QMenu &menu) {
    // The draw page's 每次点几人, within reach while the window stays out of sight.
    auto *counts = new QMenu(QStringLiteral("每次点几人"), &menu);
    counts->setObjectName(QStringLiteral("每次点几人"));
    auto *group = new QActionGroup(counts);
    for (int count = 1; count <= kMostAtOnce; ++count) {
        QAction *action = counts->addAction(QStringLiteral("%1 人").arg(count));
        action->setCheckable(true);
        group->addAction(action);
        connect(action, &QAction::triggered, countSpin,
                [this, count] { countSpin->setValue(count); });
    }
    connect(counts, &QMenu::aboutToShow, counts,
            [this, counts] { counts->actions().at(countSpin->value() - 1)->setChecked(true); });
    menu.insertMenu(menu.actions().value(0), counts);
}

FloatingButton *MainWindow::floatingButton() const {
    return m_floatingButton;
}

DrawCard *MainWindow::drawCard() const {
    return m_drawCard;
}

bool MainWindow::drawAnimating() const {
    // Stopped, or holding the result, the timer is no animation.
    const int period = drawTimer->period();
    return period > 0 && period != kResultPeriod;
}

void MainWindow::floatingDraw() {
    if (drawAnimating()) {
        return; // a second click while the names flip draws nothing more
    }
    // A class file gone since it was chosen would let the card stand over the last student
    // drawn while the reason waits behind the slides: it is said on the card instead.
    if (!m_drawSession->rosterPath().isEmpty() && !RosterStillThere(drawPage())) {
        ShowRosterGone(drawPage());
        presentDrawCard();
        return;
    }
    if (tabs->currentIndex() == kDrawPage && drawList->rows().rowCount() > 0) {
        drawAgainButton->click();
    } else if (!m_drawSession->rosterPath().isEmpty()) {
        // The class last chosen in this run, left with 返回上一页 since.
        tabs->setCurrentIndex(kDrawPage);
        StartDrawOfCurrentRoster(drawPage());
    } else {
        pickClassForFloatingButton();
    }
    presentFloatingDraw();
}

void MainWindow::presentFloatingDraw() {
    if (!drawAnimating()) {
        return; // no class chosen, or none to draw from
    }
    if (!AnyoneToDraw(drawPage())) {
        // Everybody left out: said on the card at once, over the slides, not in a message box
        // that would take the focus and sit behind the slideshow.
        ShowNobodyToDraw(drawPage());
    }
    presentDrawCard();
}

void MainWindow::floatingOtherClass() {
    if (drawAnimating()) {
        return;
    }
    pickClassForFloatingButton(); // cancelled, it draws nothing
    presentFloatingDraw();
}

void MainWindow::pickClassForFloatingButton() {
    // The picker takes the focus, and the window manager would hand it on to this window when
    // the picker closes: a clicker's next key would draw again instead of turning the slide.
    // Another program's window (the slideshow) gets it back.
    const DesktopWindow before = ActiveDesktopWindow();
    pickClass();
    if (before != 0 && !QWidget::find(static_cast<WId>(before))) {
        ActivateDesktopWindow(before);
    }
}

void MainWindow::presentDrawCard() {
    if (!m_drawCard) {
        m_drawCard = new DrawCard(
            {*resultName, *resultSeat, *resultMessage}, [this] { return drawAnimating(); }, this);
    }
    m_drawCard->present(m_floatingButton);
}

void MainWindow::comeForward() {
    setWindowState(windowState() &
                   ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    showNormal();
    raise();
    activateWindow();
}

void MainWindow::hideFloatingButton() {
    if (!WriteSetting(SettingsFilePath(), kFloatingButtonKey.section, kFloatingButtonKey.key,
                      SettingFalseText())) {
        // Not stored, it would come back at the next start: it stays, and the teacher is told.
        m_services.dialogs().showMessage(this, SettingNotSavedText(SettingsFilePath()),
                                         QStringLiteral("提示"), MessageButtons::Ok);
        return;
    }
    m_settings.FloatingButton = false;
    showFloatingButton(false);
}
