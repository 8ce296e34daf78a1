#include "roster/RosterImport.h"

#include "app/GlobalState.h"
#include "platform/GbkBytes.h"
#include "platform/NativePath.h"
#include "platform/TextCodec.h"
#include "roster/RosterFile.h"
#include "roster/RosterFormat.h"
#include "ui/toolkit/Dialogs.h"
#include "web/TextUtils.h"

using platform::Gbk;

std::string ImportedClassNameFromPath(std::string_view path) {
    int backslashes = 0;
    for (int pos = FindText(path, "\\"); pos > 0; pos = FindText(path, "\\", pos + 1)) {
        ++backslashes;
    }
    // Keep only the last backslash, so the search below starts there.
    std::string lastOnly;
    int toRemove = backslashes - 1;
    for (size_t i = 0; i < path.size();) {
        const size_t width = platform::GbkCharWidth(path, i);
        if (width == 1 && path[i] == '\\' && toRemove > 0) {
            --toRemove;
        } else {
            lastOnly.append(path.substr(i, width));
        }
        i += width;
    }
    std::string name = TextBetween(lastOnly, "\\", "txt");
    if (const size_t dot = name.find('.'); dot != std::string::npos) {
        name.erase(dot, 1);
    }
    return name;
}

void ImportRoster(ReportList &list, Dialogs &dialogs, QWidget *window) {
    dialogs.showMessage(
        window, Gbk("格式是姓名加减号加座位号，例如\"Tovan-048\"\r\n导入后要记得保存修改哦"),
        DefaultMessageTitle(), MessageButtons::Ok);
    const std::optional<std::string> chosen =
        dialogs.chooseFileToOpen(window, platform::ProgramFolder(), Gbk("文档文件|*.txt"));
    if (chosen) {
        Globals().ImportedClassName = ImportedClassNameFromPath(*chosen);
        FillRosterList(list, ReadRosterText(*chosen));
    }
    SweepBlankRows(list);
}
