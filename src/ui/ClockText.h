// The clock label's text: "2018年6月12日8时5分9秒", with trailing zero parts left out.
#pragma once

#include <QDateTime>
#include <QString>

QString ClockText(const QDateTime &localTime);
