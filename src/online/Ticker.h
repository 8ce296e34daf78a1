// The recommendation ticker in the window's lower right corner: captions read from a page
// slide through the label, and a press opens the caption's link.
#pragma once

#include <QStringList>
#include <string>

class CoreServices;
class PeriodTimer;
class QPoint;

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

// The ticker of one window: its controls and the entries it slides through. The window
// that shows it holds one; a second window has its own.
class Ticker {
public:
    explicit Ticker(const TickerControls &controls) : m_controls(controls) {}

    // Reads the captions, links and count from the recommendation page, replacing what was
    // there.
    void LoadTickerEntries(CoreServices &services);

    void TickerShowTick();
    void TickerSlideTick();
    void TickerWaitTick();

    // A left-button press on the label. Only http and https links are opened.
    void TickerPress(CoreServices &services) const;

    // 0: the label shows recommendation entries; 1: the fixed announcement.
    int TickerMode = 0;
    QStringList TickerItems;
    QStringList TickerLinks;
    int TickerIndex = 0;
    int TickerCount = 0;

private:
    TickerControls m_controls;
};

// The fixed announcement the label shows when the ticker does not run.
const char *TickerAnnouncementUtf8();
