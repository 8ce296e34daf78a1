// Draws the ten pictures the draw animation flips through and saves them as JPEG files:
//     QT_QPA_PLATFORM=offscreen build/tools/make_draw_pictures assets/draw
// Pictures 1 to 7 and 9 are 200 x 200, picture 8 is 300 x 300 and picture 10 is 700 x 1244.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>

namespace {

QPainterPath Star(QPointF centre, double outer, double inner, int points, double turn) {
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const double radius = (i % 2 == 0) ? outer : inner;
        const double angle = turn + M_PI * i / points - M_PI / 2;
        const QPointF p(centre.x() + radius * std::cos(angle),
                        centre.y() + radius * std::sin(angle));
        i == 0 ? path.moveTo(p) : path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

QImage Picture(int number, QSize size) {
    // A colour of its own for each picture, evenly around the colour wheel.
    const QColor base = QColor::fromHsv((number * 36 + 200) % 360, 150, 235);
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, base.lighter(140));
    sky.setColorAt(1, base.darker(115));
    painter.fillRect(image.rect(), sky);

    const double unit = std::min(size.width(), size.height());
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    // Confetti: small circles in a fixed scatter.
    for (int i = 0; i < 24; ++i) {
        const double x = std::fmod(i * 73.0 + number * 31.0, 100.0) / 100.0 * size.width();
        const double y = std::fmod(i * 41.0 + number * 17.0, 100.0) / 100.0 * size.height();
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromHsv((i * 47 + number * 20) % 360, 120, 255, 150));
        painter.drawEllipse(QPointF(x, y), unit * 0.025, unit * 0.025);
    }
    // The main shape: a star whose number of points follows the picture's number.
    QRadialGradient glow(centre, unit * 0.4);
    glow.setColorAt(0, QColor(255, 250, 220));
    glow.setColorAt(1, QColor(255, 200, 60));
    painter.setBrush(glow);
    painter.setPen(QPen(QColor(150, 90, 20), unit * 0.015));
    painter.drawPath(Star(centre, unit * 0.38, unit * 0.17, 4 + number % 5, number * 0.3));
    // The picture's number in the middle.
    QFont font;
    font.setPixelSize(static_cast<int>(unit * 0.22));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(120, 60, 10));
    painter.drawText(QRectF(0, 0, size.width(), size.height()), Qt::AlignCenter,
                     QString::number(number));
    return image;
}

} // namespace

int main(int argc, char *argv[]) {
    QGuiApplication application(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("assets/draw");
    QDir().mkpath(out);
    for (int number = 1; number <= 10; ++number) {
        const QSize size = number == 8    ? QSize(300, 300)
                           : number == 10 ? QSize(700, 1244)
                                          : QSize(200, 200);
        const QString file = QStringLiteral("%1/%2.jpg").arg(out).arg(number);
        if (!Picture(number, size).save(file, "JPEG", 85)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
