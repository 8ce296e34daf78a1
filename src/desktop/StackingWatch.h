// Tells when the desktop's stacking of windows or its active window changes (a window raised,
// activated or mapped, by whichever program), so that a window meant to stay above every other
// can raise itself again: a window manager may lift a focused full-screen window above even the
// windows it does not manage. Where the window system tells nothing, it never signals.
#pragma once

#include <QObject>
#include <memory>

class StackingWatch final : public QObject {
    Q_OBJECT

public:
    explicit StackingWatch(QObject *parent = nullptr);
    ~StackingWatch() override;

signals:
    void changed();

private:
    class Filter;
    std::unique_ptr<Filter> m_filter;
};
