// The few texts of Qt's own that its Chinese catalogue lacks or words oddly: the file types of
// folders and other entries that are no files (left in English), and the size column.
#pragma once

#include <QTranslator>

class QtChineseGaps final : public QTranslator {
    Q_OBJECT

public:
    using QTranslator::QTranslator;

    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override;
    bool isEmpty() const override { return false; }
};
