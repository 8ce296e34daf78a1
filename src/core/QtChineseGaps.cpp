#include "core/QtChineseGaps.h"

#include <cstring>

namespace {

struct Gap {
    const char *context;
    const char *source;
    const char *chinese;
};

constexpr Gap kGaps[] = {
    {"QAbstractFileIconProvider", "Folder", "文件夹"},
    {"QAbstractFileIconProvider", "File Folder", "文件夹"}, // its name on Windows
    {"QAbstractFileIconProvider", "Drive", "驱动器"},
    {"QAbstractFileIconProvider", "Unknown", "未知"},
    // The catalogue says 体积 (a volume), which no file manager in Chinese writes.
    {"QFileSystemModel", "Size", "大小"},
};

} // namespace

QString QtChineseGaps::translate(const char *context, const char *sourceText,
                                 const char * /*disambiguation*/, int /*n*/) const {
    if (!context || !sourceText) {
        return {};
    }
    for (const Gap &gap : kGaps) {
        if (std::strcmp(context, gap.context) == 0 && std::strcmp(sourceText, gap.source) == 0) {
            return QString::fromUtf8(gap.chinese);
        }
    }
    return {}; // Qt's catalogue answers
}
