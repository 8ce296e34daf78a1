#include "online/Ticker.h"

#include "core/CoreServices.h"
#include "core/PeriodTimer.h"
#include "platform/TextCodec.h"
#include "web/TextUtils.h"
#include "web/WebRequest.h"

#include <QPoint>
#include <QString>

using platform::Gbk;

namespace {

constexpr int kEntryTop = 16;
constexpr int kExitBelow = -15;

// Slot `index` (from 1) of a list, or nothing when it lies outside.
const QString *Slot(const QStringList &list, int index) {
    return (index >= 1 && index <= list.size()) ? &list[index - 1] : nullptr;
}

// The page's pieces, GBK as the page gave them, as text.
QStringList Texts(const std::vector<std::string> &pieces) {
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(pieces.size()));
    for (const std::string &piece : pieces) {
        texts.push_back(platform::QStringFromGbk(piece));
    }
    return texts;
}

// Far more than the label shows.
constexpr qsizetype kLongestCaption = 200;

} // namespace

const char *TickerAnnouncementUtf8() {
    return "【公告】12月12日全面更新";
}

void Ticker::LoadTickerEntries(CoreServices &services) {
    const std::string page = WebRequest(services.deployment().tickerPageUrl);
    TickerItems = Texts(SplitText(TextBetween(page, Gbk("软件推荐"), Gbk("全部文件")), ","));
    TickerLinks = Texts(SplitText(TextBetween(page, Gbk("网盘地址"), Gbk("下载地址")), ","));
    TickerCount = TextToInt(TextBetween(page, Gbk("总共"), Gbk("个项目")));
}

void Ticker::TickerShowTick() {
    const TickerControls &ticker = m_controls;
    ticker.show.setPeriod(3000);
    TickerIndex = TickerIndex < TickerCount ? TickerIndex + 1 : 1;
    // A caption the page did not list leaves the current one in place.
    if (const QString *caption = Slot(TickerItems, TickerIndex)) {
        // A recommendation is a short title; a page that lists megabytes as one would make
        // the label lay out that much text at every step of the slide.
        ticker.label.setCaption(caption->left(kLongestCaption));
    }
    ticker.slide.setPeriod(100);
}

void Ticker::TickerSlideTick() {
    const TickerControls &ticker = m_controls;
    ticker.show.setPeriod(0);
    const QPoint at = ticker.label.position();
    const int top = at.y() - 1;
    ticker.label.moveTo(at.x(), top);
    if (top < kExitBelow) {
        ticker.label.moveTo(at.x(), kEntryTop);
        ticker.show.setPeriod(1);
        ticker.slide.setPeriod(0);
    } else if (top == 0) {
        ticker.slide.setPeriod(0);
        ticker.wait.setPeriod(3000);
    }
}

void Ticker::TickerWaitTick() {
    const TickerControls &ticker = m_controls;
    ticker.wait.setPeriod(0);
    ticker.slide.setPeriod(100);
}

void Ticker::TickerPress(CoreServices &services) const {
    if (TickerMode == 1) {
        services.addressOpener().open(services.deployment().announcementShareUrl);
        return;
    }
    if (!services.connectivity().isOnline()) {
        return;
    }
    const QString *link = Slot(TickerLinks, TickerIndex);
    // A link from a web page is opened only when it is a web address.
    const std::string utf8 = link ? link->toStdString() : std::string();
    if (link && IsWebAddress(utf8)) {
        services.addressOpener().open(utf8);
    }
}
