// One regular-expression search at a time over a GBK text: create it with a pattern and a
// subject, then ask for the matches. The engine semantics are those of the scripting
// engines' RegExp: "." matches anything but a line feed, "^" and "$" match at line breaks
// in multiline mode, global mode finds every match, replacements use "$1", "$&", "$`",
// "$'" and "$$". Reads out of range give "" or 0, and a position not found gives -2.
#pragma once

#include <QRegularExpression>
#include <QString>
#include <string>
#include <vector>

class RegexHelper {
public:
    // Runs the search. With `quotePlaceholder` every "#引号" in the pattern stands for a
    // double quote. False (and no matches) when the pattern is not valid.
    bool Create(const std::string &pattern, const std::string &subject, bool caseSensitive = false,
                bool multiline = true, bool global = true, bool quotePlaceholder = false);

    // Does nothing.
    void NoOp() {}

    std::string GetPattern() const;

    // The subject with the first match, or in global mode every match, replaced.
    std::string Replace(const std::string &replacement) const;

    int MatchCount() const;

    // The text of match `index` (from 1); `position` receives its 0-based byte offset in the
    // subject.
    std::string MatchText(int index, int *position = nullptr) const;

    // The text of capture group `group` (from 1) of match `index` (from 1).
    std::string SubMatchText(int index, int group, int *position = nullptr) const;

    // The number of capture groups of the first match.
    int SubMatchCount() const;

private:
    // The group's text as GBK; its 0-based byte offset in the subject into `position`.
    std::string located(const QRegularExpressionMatch &match, int group, int *position) const;
    QString expand(const QRegularExpressionMatch &match, const QString &replacement) const;

    bool m_hasEngine = false;
    QString m_pattern;
    QRegularExpression m_expression;
    std::string m_subject; // GBK
    QString m_subjectText;
    std::vector<QRegularExpressionMatch> m_matches;
};
