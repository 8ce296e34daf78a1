#include "web/RegexHelper.h"

#include "platform/TextCodec.h"
#include "web/TextUtils.h"

using platform::GbkFromQString;
using platform::QStringFromGbk;

namespace {

// The pattern in this engine's terms, for what the scripting engines read differently:
// "\uXXXX" (as in the common "[\u4e00-\u9fa5]") becomes "\x{XXXX}"; with multiline on, "^"
// and "$" also stand at a CR, as they do at a LF; without it "$" is the very end only, not
// also before a final line feed. Escapes and character classes stay as written.
QString ToEnginePattern(const QString &pattern, bool multiline) {
    QString out;
    bool inClass = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'\\' && i + 1 < pattern.size()) {
            const QString hex = pattern.mid(i + 2, 4);
            bool isHex = false;
            if (pattern[i + 1] == u'u' && hex.size() == 4) {
                hex.toUShort(&isHex, 16);
            }
            if (isHex && !hex.contains(u'+') && !hex.contains(u'-')) {
                out += QStringLiteral("\\x{") + hex + u'}';
                i += 5;
            } else {
                out += c;
                out += pattern[i + 1];
                ++i;
            }
        } else if (inClass) {
            inClass = c != u']';
            out += c;
        } else if (c == u'[') {
            inClass = true;
            out += c;
            // A "]" first in the class (after an optional "^") is a literal one here.
            if (i + 1 < pattern.size() && pattern[i + 1] == u'^') {
                out += pattern[++i];
            }
            if (i + 1 < pattern.size() && pattern[i + 1] == u']') {
                out += pattern[++i];
            }
        } else if (c == u'^' && multiline) {
            out += QStringLiteral("(?<![^\\r\\n])"); // nothing before, or a line end
        } else if (c == u'$') {
            out += multiline ? QStringLiteral("(?![^\\r\\n])") : QStringLiteral("\\z");
        } else {
            out += c;
        }
    }
    return out;
}

// The matches as the scripting engines find them: after an empty match the search goes on
// one character further, never looking for a longer match at the same place.
std::vector<QRegularExpressionMatch> ScriptMatches(const QRegularExpression &expression,
                                                   const QString &subject, bool global) {
    std::vector<QRegularExpressionMatch> matches;
    qsizetype offset = 0;
    while (offset <= subject.size()) {
        QRegularExpressionMatch match = expression.match(subject, offset);
        if (!match.hasMatch()) {
            break;
        }
        qsizetype next = match.capturedEnd(0);
        if (next == match.capturedStart(0)) {
            const bool pair = next + 1 < subject.size() && subject[next].isHighSurrogate() &&
                              subject[next + 1].isLowSurrogate();
            next += pair ? 2 : 1;
        }
        matches.push_back(std::move(match));
        if (!global) {
            break;
        }
        offset = next;
    }
    return matches;
}

} // namespace

bool RegexHelper::Create(const std::string &pattern, const std::string &subject, bool caseSensitive,
                         bool multiline, bool global, bool quotePlaceholder) {
    m_matches.clear();
    m_hasEngine = true;
    m_pattern = QStringFromGbk(pattern);
    if (quotePlaceholder) {
        m_pattern.replace(QStringLiteral("#引号"), QStringLiteral("\""));
    }
    QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption;
    if (!caseSensitive) {
        options |= QRegularExpression::CaseInsensitiveOption;
    }
    if (multiline) {
        options |= QRegularExpression::MultilineOption;
    }
    // "." stops only at a line feed, as in the scripting engines, not at a carriage return.
    m_expression.setPattern(QStringLiteral("(*LF)") + ToEnginePattern(m_pattern, multiline));
    m_expression.setPatternOptions(options);
    m_subject = subject;
    m_subjectText = QStringFromGbk(subject);
    if (!m_expression.isValid()) {
        return false;
    }
    m_matches = ScriptMatches(m_expression, m_subjectText, global);
    return true;
}

std::string RegexHelper::GetPattern() const {
    return m_hasEngine ? GbkFromQString(m_pattern) : std::string();
}

int RegexHelper::MatchCount() const {
    return static_cast<int>(m_matches.size());
}

int RegexHelper::SubMatchCount() const {
    return m_matches.empty() ? 0 : static_cast<int>(m_expression.captureCount());
}

std::string RegexHelper::located(const QRegularExpressionMatch &match, int group,
                                 int *position) const {
    if (position) {
        // Counted, not searched: a search for the text could stop inside a two-byte
        // character or at an earlier copy of the text.
        const qsizetype start = match.capturedStart(group);
        *position =
            start < 0 ? -2 : static_cast<int>(GbkFromQString(m_subjectText.left(start)).size());
    }
    return GbkFromQString(match.captured(group));
}

std::string RegexHelper::MatchText(int index, int *position) const {
    if (index < 1 || index > MatchCount()) {
        if (position) {
            *position = -2;
        }
        return {};
    }
    const QRegularExpressionMatch &match = m_matches[static_cast<size_t>(index - 1)];
    return located(match, 0, position);
}

std::string RegexHelper::SubMatchText(int index, int group, int *position) const {
    if (index < 1 || index > MatchCount() || group < 1 || group > m_expression.captureCount()) {
        if (position) {
            *position = -2;
        }
        return {};
    }
    const QRegularExpressionMatch &match = m_matches[static_cast<size_t>(index - 1)];
    return located(match, group, position);
}

QString RegexHelper::expand(const QRegularExpressionMatch &match,
                            const QString &replacement) const {
    QString out;
    for (qsizetype i = 0; i < replacement.size(); ++i) {
        const QChar c = replacement[i];
        if (c != QLatin1Char('$') || i + 1 >= replacement.size()) {
            out += c;
            continue;
        }
        const QChar next = replacement[i + 1];
        if (next == QLatin1Char('$')) {
            out += QLatin1Char('$');
        } else if (next == QLatin1Char('&')) {
            out += match.captured(0);
        } else if (next == QLatin1Char('`')) {
            out += m_subjectText.left(match.capturedStart(0));
        } else if (next == QLatin1Char('\'')) {
            out += m_subjectText.mid(match.capturedEnd(0));
        } else if (next.isDigit() && next != QLatin1Char('0')) {
            // "$12" is group 12 when there is one, else group 1 followed by "2".
            int group = next.digitValue();
            qsizetype used = 1;
            if (i + 2 < replacement.size() && replacement[i + 2].isDigit()) {
                const int two = group * 10 + replacement[i + 2].digitValue();
                if (two <= m_expression.captureCount()) {
                    group = two;
                    used = 2;
                }
            }
            if (group > m_expression.captureCount()) {
                out += c; // not a group: kept as written
                continue;
            }
            out += match.captured(group);
            i += used;
            continue;
        } else {
            out += c;
            continue;
        }
        ++i;
    }
    return out;
}

std::string RegexHelper::Replace(const std::string &replacement) const {
    if (!m_hasEngine || !m_expression.isValid()) {
        return m_subject;
    }
    const QString with = QStringFromGbk(replacement);
    QString out;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch &match : m_matches) {
        out += m_subjectText.mid(copied, match.capturedStart(0) - copied);
        out += expand(match, with);
        copied = match.capturedEnd(0);
    }
    out += m_subjectText.mid(copied);
    return GbkFromQString(out);
}
