#include "ui/FloatingPlace.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// Off the screen's edge by this much, the default place is easy to reach and hides nothing.
constexpr int kEdgeMargin = 16;

qint64 Area(const QRect &rect) {
    return rect.isEmpty() ? 0 : qint64(rect.width()) * rect.height();
}

} // namespace

std::optional<QPoint> ParseFloatingPlace(const QString &text) {
    // Five digits reach past any screen; X11 has no negative root places.
    static const QRegularExpression kPlace(QStringLiteral("^(\\d{1,5}),(\\d{1,5})$"));
    const QRegularExpressionMatch match = kPlace.match(text.trimmed());
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return QPoint(match.captured(1).toInt(), match.captured(2).toInt());
}

QString FloatingPlaceText(const QPoint &corner) {
    return QStringLiteral("%1,%2").arg(corner.x()).arg(corner.y());
}

QPoint KeepFloatingPlace(const std::optional<QPoint> &corner, const QSize &size,
                         const QList<QRect> &screens, const QRect &home) {
    if (corner) {
        const QRect button(*corner, size);
        const QRect *best = nullptr;
        for (const QRect &screen : screens) {
            if (screen.contains(button)) {
                return *corner;
            }
            if (!best || Area(screen & button) > Area(*best & button)) {
                best = &screen;
            }
        }
        if (best && Area(*best & button) > 0) {
            // A screen smaller than the button keeps its corner on the screen.
            const auto inside = [](int at, int low, int high) {
                return std::max(low, std::min(at, high));
            };
            return {inside(button.left(), best->left(), best->right() + 1 - size.width()),
                    inside(button.top(), best->top(), best->bottom() + 1 - size.height())};
        }
    }
    return {home.right() + 1 - size.width() - kEdgeMargin,
            home.top() + (home.height() - size.height()) / 2};
}
