#include "roster/RosterImport.h"

#include "app/GlobalState.h"
#include "platform/GbkBytes.h"
#include "platform/NativePath.h"
#include "platform/TextCodec.h"
#include "roster/RosterFile.h"
#include "roster/RosterFormat.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/ReportList.h"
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
    if (!chosen) {
        SweepBlankRows(list);
        return;
    }
    Globals().ImportedClassName = ImportedClassNameFromPath(*chosen);
    const std::string text = ReadRosterText(*chosen);
    const int before = list.rowCount();
    FillRosterList(list, text);
    SweepBlankRows(list);
    // Our addition: a class list read only in part, or not at all, is said, never silent.
    dialogs.showMessage(window, ImportReport(text, list.rowCount() - before), DefaultMessageTitle(),
                        MessageButtons::Ok);
}

std::string ImportReport(std::string_view text, int added) {
    int skipped = 0;
    int firstSkipped = 0;
    std::string_view firstSkippedLine;
    int number = 0;
    for (const std::string_view line : RosterLines(text)) {
        ++number;
        const bool blank = line.find_first_not_of(" \t") == std::string_view::npos;
        if (!blank && SplitRosterLine(line).first.empty()) {
            if (++skipped == 1) {
                firstSkipped = number;
                firstSkippedLine = line.substr(0, 60);
            }
        }
    }
    std::string report = added > 0 ? Gbk("导入了") + std::to_string(added) + Gbk("名同学。")
                                   : Gbk("没有导入任何同学：文件里没有“姓名-座位号”这样的行。");
    if (skipped > 0) {
        report += Gbk("\r\n有") + std::to_string(skipped) + Gbk("行没有读出姓名，第一处是第") +
                  std::to_string(firstSkipped) + Gbk("行：") + std::string(firstSkippedLine);
    }
    return report;
}
