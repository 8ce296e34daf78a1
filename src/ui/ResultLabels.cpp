/*
 * Builds the labels the larger result views share: a centred, coloured fitted label, a pixel font
 * setter, and a layout that stacks three labels between equal stretches so they sit in the view's
 * vertical middle.
 */
#include "ui/ResultLabels.h"

#include "ui/toolkit/FittedLabel.h"

#include <QFont>
#include <QVBoxLayout>
#include <algorithm>

QLabel *CentredResultLabel(QWidget *parent, const char *name, const char *colour) {
    auto *label = new FittedLabel(parent);
    label->setObjectName(QString::fromUtf8(name));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QString::fromLatin1(colour)));
    return label;
}

void SetPixelSize(QLabel &label, int pixels, bool bold) {
    QFont font = label.font();
    // The clamp turns zero or negative sizes, such as a fifth of a tiny height, into 1.
    font.setPixelSize(std::max(pixels, 1));
    font.setBold(bold);
    label.setFont(font);
}

void StackResultLabels(QWidget &view, QLabel &name, QLabel &seat, QLabel &message) {
    auto *layout = new QVBoxLayout(&view);
    layout->addStretch(1);
    layout->addWidget(&name);
    layout->addWidget(&seat);
    layout->addWidget(&message);
    layout->addStretch(1);
}
