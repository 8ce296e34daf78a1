#include "platform/TextCut.h"

#include "platform/TextCodec.h"

namespace platform {

QString CutToProgramBytes(QStringView text, std::size_t most) {
    std::size_t bytes = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        const qsizetype width = text[end].isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
        // GB18030 gives a character outside GBK four bytes, one inside it one or two.
        bytes += GbkFromQString(text.mid(end, width).toString()).size();
        if (bytes > most) {
            break;
        }
        end += width;
    }
    return text.left(end).toString();
}

} // namespace platform
