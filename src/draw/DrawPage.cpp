#include "draw/DrawPage.h"

#include "core/Dialogs.h"
#include "core/FileProblemText.h"
#include "core/PeriodTimer.h"
#include "core/ReportListModel.h"
#include "draw/DrawSession.h"
#include "draw/Lesson.h"
#include "platform/FileSystem.h"
#include "platform/RandomSource.h"
#include "roster/RosterFile.h"
#include "roster/RosterFormat.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace {

QString NobodyToDrawText() {
    return QStringLiteral("这个班本节课没有可以点的同学了");
}

void StartTimer(const DrawPage &page) {
    page.timer.setPeriod(page.random.between(200, 600));
}

// Our change: "不用惊讶，就是你啦" under a flipping name would declare a result that has not
// happened; the message is emptied when an animation starts and shown on the twelfth tick.
void ClearResultMessage(const DrawPage &page) {
    page.view.showMessage(QString());
}

// The lesson of the class being drawn, as its list shows it.
LessonClass &CurrentLesson(const DrawPage &page) {
    return page.session.lessonOf(page.session.rosterPath());
}

// The list's students, as the lesson knows them.
std::vector<QString> StudentsOf(const ReportListModel &list) {
    std::vector<QString> students;
    students.reserve(static_cast<size_t>(list.rowCount()));
    for (int row = 0; row < list.rowCount(); ++row) {
        students.push_back(StudentKey(list.cell(row, kNameColumn), list.cell(row, kSeatColumn)));
    }
    return students;
}

// Loads the roster's text into the list; the lesson's marks follow its students.
LessonClass &LoadRoster(const DrawPage &page, const QString &text) {
    page.list.removeAll(); // the list fills by appending
    FillRosterList(page.list, text);
    SweepBlankRows(page.list);
    return page.session.lessonFor(page.session.rosterPath(), text, StudentsOf(page.list));
}

void ShowLessonOf(const DrawPage &page, const LessonClass &lesson) {
    const bool rounds = page.noRepeats;
    const int students = page.list.rowCount();
    for (int row = 0; row < students; ++row) {
        page.list.setLook(row, lesson.isLeftOut(row)         ? ReportListModel::Look::LeftOut
                               : rounds && lesson.drawn(row) ? ReportListModel::Look::Drawn
                                                             : ReportListModel::Look::Plain);
    }
    const int left = LeftInRound(lesson, students);
    page.view.showRound(rounds, left > 0 ? QStringLiteral("本轮还剩 %1 人").arg(left)
                                         : QStringLiteral("本轮已全部点到"));
}

// The rows' cells of `column`, in the order given, joined as Chinese lists them.
QString JoinedCells(const DrawPage &page, const std::vector<int> &rows, int column) {
    QStringList cells;
    for (const int row : rows) {
        cells.push_back(page.list.cell(row, column));
    }
    return cells.join(QChar(0x3001)); // 、
}

void ShowStudents(const DrawPage &page, const std::vector<int> &rows) {
    page.view.showStudent(JoinedCells(page, rows, kSeatColumn),
                          JoinedCells(page, rows, kNameColumn));
}

// Ends the draw with `message` and goes home.
void StopDraw(const DrawPage &page, const QString &message) {
    page.timer.setPeriod(0);
    page.silence();
    page.dialogs.showMessage(page.window, message, DefaultMessageTitle(), MessageButtons::Ok);
    page.view.showHomePage();
    // As on leaving the page: the next class chosen is drawn from its own students.
    page.list.removeAll();
    page.session.setTickCount(0);
}

} // namespace

void StartDrawOfCurrentRoster(const DrawPage &page) {
    // Our change: a class chosen while another draw stands at its result (the floating
    // button's 换一个班级) is drawn from its first tick; counting on from the twelfth, its
    // animation would never stop.
    page.session.setTickCount(0);
    StartTimer(page);
    ClearResultMessage(page);
    ShowLessonOf(page, LoadRoster(page, ReadRosterText(page.session.rosterPath())));
}

bool AnyoneToDraw(const DrawPage &page) {
    const LessonClass &lesson = CurrentLesson(page);
    for (int row = 0; row < page.list.rowCount(); ++row) {
        if (!lesson.isLeftOut(row)) {
            return true;
        }
    }
    return false;
}

namespace {

// The draw stopped with no student shown, and why in the message line.
void ShowNothingDrawn(const DrawPage &page, const QString &why) {
    page.timer.setPeriod(0);
    page.view.showStudent(QString(), QString());
    page.view.showMessage(why);
}

} // namespace

void ShowNobodyToDraw(const DrawPage &page) {
    ShowNothingDrawn(page, NobodyToDrawText());
}

bool RosterStillThere(const DrawPage &page) {
    return !ReadRosterText(page.session.rosterPath()).isEmpty();
}

void ShowRosterGone(const DrawPage &page) {
    ShowNothingDrawn(page, QStringLiteral("这个班的名单文件不见了或是空的，请右键换一个班级"));
}

void ShowLesson(const DrawPage &page) {
    ShowLessonOf(page, CurrentLesson(page));
}

bool IsLeftOut(const DrawPage &page, int row) {
    return CurrentLesson(page).isLeftOut(row);
}

void ToggleLeftOut(const DrawPage &page, int row) {
    if (row < 0 || row >= page.list.rowCount()) {
        return;
    }
    LessonClass &lesson = CurrentLesson(page);
    lesson.setLeftOut(row, !lesson.isLeftOut(row));
    ShowLesson(page);
}

void DrawTick(const DrawPage &page) {
    DrawSession &session = page.session;
    int k = page.random.between(0, page.list.rowCount() - 1);
    session.setTickCount(session.tickCount() + 1);
    page.random.seedFromClock();
    page.timer.setPeriod(page.random.between(90, 500));

    // The roster is read again on every tick, so an emptied file stops the draw.
    const QString &rosterFile = session.rosterPath();
    const QString text = ReadRosterText(rosterFile);
    if (text.isEmpty()) {
        // Our change: a roster that is there but cannot be read, or is no longer there at
        // all, is named as such, not called blank (the teacher is sent to its permissions,
        // or to choose the class again, not to its content).
        // A file far too large for a class, or a pipe or a device, is named and never read.
        switch (platform::ReadStateOf(rosterFile, kMostRosterBytes)) {
        case platform::ReadState::Missing:
            StopDraw(page, RosterMissingText(rosterFile));
            break;
        case platform::ReadState::Unreadable:
            StopDraw(page, RosterUnreadableText(rosterFile));
            break;
        case platform::ReadState::TooLarge:
            StopDraw(page, RosterTooLargeText(rosterFile, kMostRosterBytes));
            break;
        case platform::ReadState::NotAFile:
            StopDraw(page, RosterNotAFileText(rosterFile));
            break;
        case platform::ReadState::Readable:
            StopDraw(page, QStringLiteral("文本为空白"));
            break;
        }
        return;
    }

    // Our addition: the list on screen is the roster on disk. Changed by another program
    // (a student removed, added or moved) it is loaded again before anyone is shown or
    // picked, so nobody gone is drawn; k was drawn from the old rows and is drawn again.
    LessonClass *lesson = &CurrentLesson(page);
    if (text != lesson->rosterText) {
        lesson = &LoadRoster(page, text);
        ShowLessonOf(page, *lesson);
        k = page.random.between(0, page.list.rowCount() - 1);
    }
    // Our change: a roster whose lines hold no name (only spaces, only dashes) would show
    // "不用惊讶，就是你啦" under nobody.
    if (page.list.rowCount() == 0) {
        StopDraw(page,
                 QStringLiteral("名单里没有读出同学的姓名，请在“编辑录入”里检查这个班的名单"));
        return;
    }

    const int p = page.random.between(1, 10);
    if (session.tickCount() == kFinalTick) {
        const int count = std::clamp(page.count, 1, kMostAtOnce);
        std::vector<int> picks{k};
        if (count > 1 || page.noRepeats || lesson->anyLeftOut()) {
            picks = PickSeveralForLesson(*lesson, page.list.rowCount(), count, page.noRepeats,
                                         page.random);
        }
        if (picks.empty()) {
            // Our change: the last flip would stand there as if drawn (a left-out student);
            // the result says nobody, also on the views that copy it (F11, the card).
            ShowNobodyToDraw(page);
            page.dialogs.showMessage(page.window, NobodyToDrawText(), DefaultMessageTitle(),
                                     MessageButtons::Ok);
            return;
        }
        page.timer.setPeriod(kResultPeriod);
        ShowLessonOf(page, *lesson);
        ShowStudents(page, picks);
        // A class smaller than the count asked for gives everyone it has, and says so.
        page.view.showMessage(
            static_cast<int>(picks.size()) < count
                ? QStringLiteral("能点的同学只有%1位，都在这里了").arg(picks.size())
                : QStringLiteral("不用惊讶，就是你啦"));
        // One sentence for the whole group ("请张三、李四同学回答问题"): the class hears who
        // is called at once, where a sentence each would keep the room waiting.
        page.announce(JoinedCells(page, picks, kNameColumn));
        return;
    }
    page.view.showPicture(p);
    ShowStudents(page, {page.random.between(0, page.list.rowCount() - 1)});
}

void DrawAgain(const DrawPage &page) {
    page.silence();
    ClearResultMessage(page);
    const int period = page.random.between(200, 600);
    page.session.setTickCount(0);
    page.timer.setPeriod(period);
}

void LeaveDraw(const DrawPage &page) {
    page.silence();
    page.view.showHomePage();
    page.list.removeAll();
    page.timer.setPeriod(0);
    page.session.setTickCount(0);
}
