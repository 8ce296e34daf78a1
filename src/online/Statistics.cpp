/*
 * Builds the two statistics requests from the deployment values. The visit ping's reply is
 * dropped. The hit-count query returns JSON, whose "av" member gives the count as GBK text. Both
 * requests go through InetRequest, and they take their time stamp and random digits from the
 * services' clock and random source.
 */
#include "online/Statistics.h"

#include "core/CoreServices.h"
#include "online/InetRequest.h"
#include "platform/RandomSource.h"
#include "platform/TextCodec.h"
#include "web/JsonHelper.h"
#include "web/TextUtils.h"

#include <QTimeZone>

std::string StatTimeStamp(const QDateTime &localTime) {
    // The conversion it stands for works in whole seconds, so the milliseconds are "000".
    // The reading is copied as UTC, which has no gaps a local clock change could shift it by.
    const QTime time = localTime.time();
    // Any fraction of a second is dropped before UnixTimeTextAt sees the time, so 10:20:30.999 is
    // read as 10:20:30.
    return UnixTimeTextAt(QDateTime(localTime.date(),
                                    QTime(time.hour(), time.minute(), time.second()),
                                    QTimeZone::utc()),
                          false);
}

std::string RandomDigitText(RandomSource &random, int count) {
    std::string digits;
    // A count of zero or less gives an empty string.
    for (int i = 0; i < count; ++i) {
        digits += static_cast<char>('0' + random.between(0, 9));
    }
    return digits;
}

void SendVisitPing(CoreServices &services) {
    const DeploymentValues &deployment = services.deployment();
    const std::string address =
        "http://" + deployment.statsHost + "/stat.htm?id=" + deployment.statsSiteId +
        "&r=&iw=1&showp=0x0&lg=undefined&cnzz_eid=none&p=" + deployment.statsPageUrl +
        "&rnd=" + StatTimeStamp(services.clock().localNow());
    // The Referer names the same page URL as the p= parameter of the address.
    std::string headers = "Referer:" + deployment.statsPageUrl;
    InetRequest(address, {.headers = &headers});
}

QString UsageCountText(CoreServices &services) {
    const DeploymentValues &deployment = services.deployment();
    JsonHelper json;
    const std::string address = " http://" + deployment.counterHost +
                                "/api?maintype=hits&act=4&aid=" + deployment.counterArticleId +
                                "&ref=&varname=requestId_" + RandomDigitText(services.random(), 8);
    std::string cookies;
    const std::string body = InetRequest(address, {.cookies = &cookies});
    // Only what comes before the first NUL byte is parsed. A body with no NUL is kept whole,
    // because find then returns npos and substr takes everything.
    const std::string reply = body.substr(0, body.find('\0'));
    json.Parse(reply);
    return platform::QStringFromGbk(json.GetMemberText("av"));
}
