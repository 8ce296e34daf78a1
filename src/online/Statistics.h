// The visit ping to the web statistics and the usage count read from the blog counter.
#pragma once

#include <QDateTime>
#include <QString>
#include <string>

class CoreServices;
class RandomSource;

// Seconds from 1970-01-01 08:00:00 to the local time (whole seconds, taken as UTC+8)
// followed by "000".
std::string StatTimeStamp(const QDateTime &localTime);

// `count` decimal digits from the services' random source.
std::string RandomDigitText(RandomSource &random, int count);

// Reports one visit; the answer is ignored.
void SendVisitPing(CoreServices &services);

// The article's hit count as text ("" when nothing could be read). The caller keeps it where
// it shows it (the window's label 标签7).
QString UsageCountText(CoreServices &services);
