/*
 * Supplies the title message boxes use when a caller names none.
 */
#include "core/Dialogs.h"

QString DefaultMessageTitle() {
    return QStringLiteral("信息：");
}
