#include "desktop/StackingWatch.h"

// No window system that tells this program about other programs' windows.
class StackingWatch::Filter {};

StackingWatch::StackingWatch(QObject *parent) : QObject(parent) {}

StackingWatch::~StackingWatch() = default;
