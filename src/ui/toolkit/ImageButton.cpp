/*
 * Styles a push button with a resource picture stretched behind its caption, white bold text that
 * tints on hover and moves down when pressed.
 */
#include "ui/toolkit/ImageButton.h"

#include "ui/toolkit/ContentScale.h"

ImageButton::ImageButton(const QString &caption, const QString &imageResource, int bottomMargin,
                         QWidget *parent)
    : QPushButton(caption, parent) {
    setCursor(Qt::PointingHandCursor);
    // padding-bottom lifts the caption off the picture's faceless bottom strip; the pressed
    // padding-top shifts it down 3 pixels.
    content_scale::SetStyleSheet(
        *this, QStringLiteral("QPushButton { border-image: url(%1); color: white;"
                              " font-weight: bold; font-size: 14px; padding-bottom: %2px; }"
                              "QPushButton:hover { color: #fff7c2; }"
                              "QPushButton:pressed { padding-top: 3px; color: #ffe27a; }")
                   .arg(imageResource)
                   .arg(bottomMargin));
}
