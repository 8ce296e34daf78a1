#include "core/Dialogs.h"

#include "platform/TextCodec.h"

const std::string &DefaultMessageTitle() {
    static const std::string title = platform::Gbk("信息：");
    return title;
}
