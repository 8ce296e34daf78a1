// Naming a control and placing it: every window's controls are built this way.
#pragma once

#include "ui/toolkit/ContentScale.h"

#include <QRect>
#include <QString>

// Gives `control` its object name (`name`, UTF-8) and places it at `place` in its window's
// units; returns it, so a control can be made, named and placed in one expression.
template <typename Control> Control *Place(Control *control, const char *name, const QRect &place) {
    control->setObjectName(QString::fromUtf8(name));
    content_scale::Place(*control, place);
    return control;
}
