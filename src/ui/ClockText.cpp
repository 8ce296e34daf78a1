/*
 * Builds the clock label's date and time text in Chinese units, dropping trailing zero parts of
 * the time.
 */
#include "ui/ClockText.h"

QString ClockText(const QDateTime &localTime) {
    const QDate date = localTime.date();
    const QTime time = localTime.time();
    QString text =
        QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
    // The smallest non-zero unit decides how much shows: 8:05:00 gives "8时5分", and midnight gives
    // the date alone.
    if (time.second() != 0) {
        text +=
            QStringLiteral("%1时%2分%3秒").arg(time.hour()).arg(time.minute()).arg(time.second());
    } else if (time.minute() != 0) {
        text += QStringLiteral("%1时%2分").arg(time.hour()).arg(time.minute());
    } else if (time.hour() != 0) {
        text += QStringLiteral("%1时").arg(time.hour());
    }
    return text;
}
