#include "roster/RosterImport.h"

#include "core/Dialogs.h"
#include "core/Folders.h"
#include "core/ReportListModel.h"
#include "platform/GbkBytes.h"
#include "platform/NativePath.h"
#include "platform/TextCodec.h"
#include "roster/ClassListFile.h"
#include "roster/RosterEditing.h"
#include "roster/RosterFormat.h"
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
    // Our addition: the other kinds it reads are named without their extension too.
    for (const char *extension : {".xlsx", ".xls", ".csv"}) {
        const std::string_view kind(extension);
        if (path.size() > kind.size() &&
            platform::GbkEqualsIgnoringAsciiCase(path.substr(path.size() - kind.size()), kind)) {
            return TextBetween(lastOnly, "\\", extension);
        }
    }
    std::string name = TextBetween(lastOnly, "\\", "txt");
    if (const size_t dot = name.find('.'); dot != std::string::npos) {
        name.erase(dot, 1);
    }
    return name;
}

const std::string &ClassListFilter() {
    // Every kind the import reads, in either case of its extension (file names are case
    // sensitive here), and any file, for lists saved without a usual extension.
    static const std::string filter =
        Gbk("文档文件|*.txt;*.csv;*.xlsx;*.xls;*.TXT;*.CSV;*.XLSX;*.XLS|所有文件|*");
    return filter;
}

void ImportRoster(ReportListModel &list, EditorState &editor, Dialogs &dialogs, QObject *window) {
    dialogs.showMessage(
        window,
        QStringLiteral("格式是姓名加减号加座位号，例如\"Tovan-048\"\r\n导入后要记得保存修改哦"),
        DefaultMessageTitle(), MessageButtons::Ok);
    // The class folder: importing a saved class is how one is edited again.
    const std::optional<std::string> chosen =
        dialogs.chooseFileToOpen(window, ClassFolder(), ClassListFilter());
    if (!chosen) {
        SweepBlankRows(list);
        return;
    }
    editor.ImportedClassName = platform::QStringFromGbk(ImportedClassNameFromPath(*chosen));
    const ClassListFile file = ReadClassListFile(*chosen);
    if (!file.refusal.isEmpty()) {
        SweepBlankRows(list);
        dialogs.showMessage(window, file.refusal, DefaultMessageTitle(), MessageButtons::Ok);
        return;
    }
    std::vector<ReportListModel::Row> rows;
    rows.reserve(file.list.students.size());
    for (const ImportedStudent &student : file.list.students) {
        rows.push_back({QString::number(student.line), student.name, student.seat});
    }
    list.appendRows(std::move(rows));
    SweepBlankRows(list);
    // Our addition: a class list read only in part, or not at all, is said, never silent.
    dialogs.showMessage(window, ImportReport(file.list), DefaultMessageTitle(), MessageButtons::Ok);
}

QString ImportReport(const ClassList &list) {
    QString report;
    if (!list.students.empty()) {
        report = QStringLiteral("导入了%1名同学。").arg(list.students.size());
    } else if (list.shape == ClassListShape::Table) {
        report = QStringLiteral("没有导入任何同学：表格里没有找到姓名。");
    } else {
        report = QStringLiteral("没有导入任何同学：文件里没有“姓名-座位号”这样的行。");
    }
    if (list.skipped > 0) {
        report += QStringLiteral("\r\n有%1行没有读出姓名，第一处是第%2行：")
                      .arg(list.skipped)
                      .arg(list.firstSkipped) +
                  list.firstSkippedText;
    }
    return report;
}
