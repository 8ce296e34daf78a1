// A timer that is started and stopped by setting its period: a period of 0 stops it.
#pragma once

#include <QTimer>

class PeriodTimer final : public QTimer {
    Q_OBJECT

public:
    using QTimer::QTimer;

    void setPeriod(int milliseconds) {
        if (milliseconds <= 0) {
            stop();
        } else {
            start(milliseconds);
        }
    }

    int period() const { return isActive() ? interval() : 0; }
};
