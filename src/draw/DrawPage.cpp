#include "draw/DrawPage.h"

#include "app/GlobalState.h"
#include "draw/Lesson.h"
#include "platform/RandomSource.h"
#include "platform/TextCodec.h"
#include "roster/RosterFile.h"
#include "roster/RosterFormat.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/PeriodTimer.h"
#include "ui/toolkit/ReportList.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTabWidget>
#include <array>

namespace {

constexpr int kHomePage = 0;

void StartTimer(const DrawPage &page) {
    page.timer.setPeriod(page.random.between(200, 600));
}

// The lesson of the class being drawn.
LessonClass &CurrentLesson() {
    const std::string &path = Globals().CurrentRosterPath;
    return LessonFor(path, ReadRosterText(path));
}

void ShowLessonOf(const DrawPage &page, const LessonClass &lesson) {
    const bool rounds = Globals().AppSettings.NoRepeats;
    const int students = page.list.rowCount();
    for (int row = 0; row < students; ++row) {
        page.list.setRowLook(row, lesson.isLeftOut(row)         ? ReportList::Look::LeftOut
                                  : rounds && lesson.drawn(row) ? ReportList::Look::Drawn
                                                                : ReportList::Look::Plain);
    }
    if (page.roundLabel) {
        page.roundLabel->setVisible(rounds);
        const int left = LeftInRound(lesson, students);
        page.roundLabel->setText(left > 0 ? QStringLiteral("本轮还剩 %1 人").arg(left)
                                          : QStringLiteral("本轮已全部点到"));
    }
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
        // Centred on a canvas of the box's size, so the box can stretch it evenly.
        const QSize box(120, 112);
        const QImage picture = QImage(QStringLiteral(":/draw/%1.jpg").arg(number))
                                   .scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QImage canvas(box, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        QPainter(&canvas).drawImage((box.width() - picture.width()) / 2,
                                    (box.height() - picture.height()) / 2, picture);
        pixmap = QPixmap::fromImage(canvas);
    }
    pictureBox.setPixmap(pixmap);
}

void StartDrawOfCurrentRoster(const DrawPage &page) {
    StartTimer(page);
    const std::string &path = Globals().CurrentRosterPath;
    const std::string text = ReadRosterText(path);
    FillRosterList(page.list.rows(), text);
    SweepBlankRows(page.list.rows());
    ShowLessonOf(page, LessonFor(path, text));
}

void ShowLesson(const DrawPage &page) {
    ShowLessonOf(page, CurrentLesson());
}

bool IsLeftOut(int row) {
    return CurrentLesson().isLeftOut(row);
}

void ToggleLeftOut(const DrawPage &page, int row) {
    if (row < 0 || row >= page.list.rowCount()) {
        return;
    }
    LessonClass &lesson = CurrentLesson();
    lesson.setLeftOut(row, !lesson.isLeftOut(row));
    ShowLesson(page);
}

void DrawTick(const DrawPage &page) {
    GlobalState &state = Globals();
    const int k = page.random.between(0, page.list.rowCount() - 1);
    ++state.DrawTickCount;
    page.random.seedFromClock();
    page.timer.setPeriod(page.random.between(90, 500));

    // The roster is read again on every tick, so an emptied file stops the draw.
    const std::string text = ReadRosterText(state.CurrentRosterPath);
    if (text.empty()) {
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
        std::optional<int> pick = k;
        LessonClass &lesson = LessonFor(state.CurrentRosterPath, text);
        if (state.AppSettings.NoRepeats || lesson.anyLeftOut()) {
            pick = PickForLesson(lesson, page.list.rowCount(), state.AppSettings.NoRepeats,
                                 page.random);
        }
        if (!pick) {
            page.timer.setPeriod(0);
            page.dialogs.showMessage(page.window, platform::Gbk("这个班本节课没有可以点的同学了"),
                                     DefaultMessageTitle(), MessageButtons::Ok);
            return;
        }
        page.timer.setPeriod(kResultPeriod);
        ShowLessonOf(page, lesson);
        ShowStudent(page, *pick);
        page.messageLabel.setText(QStringLiteral("不用惊讶，就是你啦"));
        page.announce(page.list.cell(*pick, kNameColumn));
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
