// The recommendation ticker in the window's lower right corner: captions read from a page
// slide through the label, and a press opens the caption's link.
#pragma once

#include <string>

class CoreServices;
class PeriodTimer;
class QPoint;
class QString;

// The label 消息标签 as the ticker sees it; the window implements it on the label. Positions
// are in the window's own units, whatever size it is shown at.
class TickerLabel {
public:
    virtual ~TickerLabel() = default;
    virtual void setCaption(const QString &text) = 0;
    virtual QPoint position() const = 0;
    virtual void moveTo(int x, int y) = 0;
};

struct TickerControls {
    TickerLabel &label; // 消息标签
    PeriodTimer &show;  // 消息显示时钟
    PeriodTimer &slide; // 消息滑动时钟
    PeriodTimer &wait;  // 消息等待时钟
};

// Reads the captions, links and count from the recommendation page into the global state,
// replacing what was there.
void LoadTickerEntries(CoreServices &services);

void TickerShowTick(const TickerControls &ticker);
void TickerSlideTick(const TickerControls &ticker);
void TickerWaitTick(const TickerControls &ticker);

// A left-button press on the label. Only http and https links are opened.
void TickerPress(CoreServices &services);

// The fixed announcement the label shows when the ticker does not run.
const char *TickerAnnouncementUtf8();
