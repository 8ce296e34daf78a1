// The draw: the class's students flash by for eleven ticks of the draw timer, and the
// twelfth stops on one of them, drawn fairly, and calls the student up.
#pragma once

#include <functional>
#include <string>

class Dialogs;
class DrawSession;
class PeriodTimer;
class QObject;
class QString;
class RandomSource;
class ReportListModel;

// What the draw shows, as the handlers see it; the window implements it on its controls.
class DrawView {
public:
    virtual ~DrawView() = default;
    // 图片框2: draw picture `number` (1..10).
    virtual void showPicture(int number) = 0;
    // 透明标签4 and 透明标签3: the seat first, then the name.
    virtual void showStudent(const QString &seat, const QString &name) = 0;
    // 透明标签5.
    virtual void showMessage(const QString &text) = 0;
    // Our addition: "本轮还剩 N 人" while rounds without repeats are on; hidden when off.
    virtual void showRound(bool shown, const QString &text) = 0;
    // 选择夹1 back on its home page.
    virtual void showHomePage() = 0;
};

// The rows, controls, services and settings the draw works with, and its session.
struct DrawPage {
    ReportListModel &list; // 超级列表框2's rows, the class being drawn from
    DrawView &view;
    PeriodTimer &timer; // 时钟抽号
    Dialogs &dialogs;
    RandomSource &random;
    DrawSession &session; // the class being drawn, the tick count, the lessons
    bool noRepeats;       // the setting: rounds without repeats
    QObject *window;      // the message boxes' window
    // Calls the drawn student up; returns when the announcement has started (or played).
    std::function<void(const QString &name)> announce;
    // Ends every announcement of an earlier draw: a new animation or leaving the page must
    // never call the previous student up.
    std::function<void()> silence;
    // Our addition: how many different students one draw calls up, 1 to kMostAtOnce; one is
    // the plain draw.
    int count = 1;
};

inline constexpr int kMostAtOnce = 10;

inline constexpr int kFinalTick = 12;
inline constexpr int kResultPeriod = 1000000;

// Loads the session's roster into the draw list and starts the draw timer.
void StartDrawOfCurrentRoster(const DrawPage &page);

// One tick of the draw timer.
void DrawTick(const DrawPage &page);

// "再点一次": a new animation over the same list.
void DrawAgain(const DrawPage &page);

// "返回上一页": back to the home page with the draw stopped and the list cleared.
void LeaveDraw(const DrawPage &page);

// Our addition, beside the plain draw: the student at the list's `row` is left out of this
// lesson's draws, or back in.
void ToggleLeftOut(const DrawPage &page, int row);
bool IsLeftOut(const DrawPage &page, int row);

// Whether the class on the list has anyone a draw may call up: someone not left out.
bool AnyoneToDraw(const DrawPage &page);

// Ends a draw before it animates when nobody can be called up: the result shows nobody and
// says so, as the twelfth tick would (without a message box).
void ShowNobodyToDraw(const DrawPage &page);

// Our addition, for a draw started away from the page (the floating button): whether the
// class's roster file still holds anything to draw from, and, where it does not (moved away,
// deleted or emptied since the class was chosen), saying so on the labels, the draw stopped
// and no student shown.
bool RosterStillThere(const DrawPage &page);
void ShowRosterGone(const DrawPage &page);

// Shows the lesson in the list and the round label: students drawn in this round and those
// left out greyed, and how many the round still holds. All plain when neither is in use.
void ShowLesson(const DrawPage &page);
