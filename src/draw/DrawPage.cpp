#include "draw/DrawPage.h"

#include "app/GlobalState.h"
#include "platform/RandomSource.h"
#include "platform/TextCodec.h"
#include "roster/RosterFile.h"
#include "roster/RosterFormat.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/PeriodTimer.h"
#include "ui/toolkit/ReportList.h"

#include <QLabel>
#include <QPixmap>
#include <QTabWidget>
#include <array>

namespace {

constexpr int kHomePage = 0;
constexpr int kDrawPage = 2;

void StartTimer(const DrawPage &page) {
    page.timer.setPeriod(page.random.between(200, 600));
}

void ShowStudent(const DrawPage &page, int row) {
    // The seat first, then the name.
    page.seatLabel.setText(platform::QStringFromGbk(page.list.cell(row, kSeatColumn)));
    page.nameLabel.setText(platform::QStringFromGbk(page.list.cell(row, kNameColumn)));
}

} // namespace

void ShowDrawPicture(QLabel &pictureBox, int number) {
    // Decoding and scaling the larger pictures costs more than a tick should, so each is
    // prepared once.
    static std::array<QPixmap, 10> scaled;
    if (number < 1 || number > 10) {
        return;
    }
    QPixmap &pixmap = scaled[static_cast<size_t>(number - 1)];
    if (pixmap.isNull()) {
        pixmap = QPixmap(QStringLiteral(":/draw/%1.jpg").arg(number))
                     .scaled(QSize(120, 112), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    pictureBox.setPixmap(pixmap);
}

void StartDrawOfCurrentRoster(const DrawPage &page) {
    StartTimer(page);
    FillRosterList(page.list, ReadRosterText(Globals().CurrentRosterPath));
    SweepBlankRows(page.list);
}

void DrawTick(const DrawPage &page) {
    GlobalState &state = Globals();
    const int k = page.random.between(0, page.list.rowCount() - 1);
    ++state.DrawTickCount;
    page.random.seedFromClock();
    page.timer.setPeriod(page.random.between(90, 500));

    // The roster is read again on every tick, so an emptied file stops the draw.
    if (ReadRosterText(state.CurrentRosterPath).empty()) {
        page.timer.setPeriod(0);
        page.dialogs.showMessage(page.window, platform::Gbk("文本为空白"), DefaultMessageTitle(),
                                 MessageButtons::Ok);
        state.FoundRosterCount = 0;
        page.tabs.setCurrentIndex(kHomePage);
        // As on leaving the page: the next class chosen is drawn from its own students.
        page.list.removeAllRows();
        state.DrawTickCount = 0;
        return;
    }

    const int p = page.random.between(1, 10);
    if (state.DrawTickCount == kFinalTick) {
        page.timer.setPeriod(kResultPeriod);
        ShowStudent(page, k);
        page.messageLabel.setText(QStringLiteral("不用惊讶，就是你啦"));
        page.announce(page.list.cell(k, kNameColumn));
        return;
    }
    ShowDrawPicture(page.picture, p);
    ShowStudent(page, page.random.between(0, page.list.rowCount() - 1));
}

void DrawAgain(const DrawPage &page) {
    const int period = page.random.between(200, 600);
    Globals().DrawTickCount = 0;
    page.timer.setPeriod(period);
}

void LeaveDraw(const DrawPage &page) {
    page.tabs.setCurrentIndex(kHomePage);
    page.list.removeAllRows();
    page.timer.setPeriod(0);
    Globals().DrawTickCount = 0;
    Globals().FoundRosterCount = 0;
}
