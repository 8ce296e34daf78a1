#include "platform/PrivateProfile.h"

#include "platform/FileSystem.h"
#include "platform/GbkBytes.h"
#include "platform/TextLines.h"

#include <optional>
#include <vector>

namespace platform {
namespace {

// First position of an ASCII byte in a GBK text, never inside a double-byte character.
size_t FindAscii(std::string_view text, char wanted) {
    for (size_t i = 0; i < text.size(); i += GbkCharWidth(text, i)) {
        if (text[i] == wanted) {
            return i;
        }
    }
    return std::string_view::npos;
}

// One line of the file: its content without the line break, and where the next line starts.
struct Line {
    size_t begin;
    size_t end;
    size_t next;
};

// What a line of an INI file is, as far as lookups care.
struct Entry {
    enum Kind { Other, Section, Key } kind = Other;
    std::string_view name;
    std::string_view value;
};

class IniText {
public:
    // A line ends at CR LF, at a lone LF or at a lone CR, as the roster reader's lines do;
    // reads and writes split alike, so whatever a write puts in a line reads back from it.
    explicit IniText(std::string_view content) : m_content(content) {
        size_t pos = 0;
        while (pos < content.size()) {
            const size_t end = content.find_first_of("\r\n", pos);
            if (end == std::string_view::npos) {
                m_lines.push_back({pos, content.size(), content.size()});
                break;
            }
            const bool crLf =
                content[end] == '\r' && end + 1 < content.size() && content[end + 1] == '\n';
            const size_t next = end + (crLf ? 2 : 1);
            m_lines.push_back({pos, end, next});
            pos = next;
        }
    }

    const std::vector<Line> &lines() const { return m_lines; }
    // Whether the line ends in a line break; a last line may end the file without one.
    static bool endsWithBreak(const Line &line) { return line.next > line.end; }
    std::string_view text(const Line &line) const {
        return m_content.substr(line.begin, line.end - line.begin);
    }

    Entry entry(const Line &line) const {
        const std::string_view trimmed = TrimBlanks(text(line));
        if (trimmed.empty() || trimmed.front() == ';') {
            return {};
        }
        if (trimmed.front() == '[') {
            const std::string_view inner = trimmed.substr(1);
            return {Entry::Section, TrimBlanks(inner.substr(0, FindAscii(inner, ']'))), {}};
        }
        const size_t eq = FindAscii(trimmed, '=');
        if (eq == std::string_view::npos) {
            return {Entry::Key, trimmed, {}};
        }
        return {Entry::Key, TrimBlanks(trimmed.substr(0, eq)), TrimBlanks(trimmed.substr(eq + 1))};
    }

    // Index of the key's line within a section of that name, or -1.
    long findKey(std::string_view section, std::string_view key) const {
        bool inSection = false;
        for (size_t i = 0; i < m_lines.size(); ++i) {
            const Entry e = entry(m_lines[i]);
            if (e.kind == Entry::Section) {
                inSection = GbkEqualsIgnoringAsciiCase(e.name, section);
            } else if (inSection && e.kind == Entry::Key && !e.name.empty() &&
                       GbkEqualsIgnoringAsciiCase(e.name, key)) {
                return static_cast<long>(i);
            }
        }
        return -1;
    }

    // Index of the last non-blank line of the first section of that name, or -1.
    long sectionEnd(std::string_view section) const {
        long last = -1;
        for (size_t i = 0; i < m_lines.size(); ++i) {
            const Entry e = entry(m_lines[i]);
            if (e.kind == Entry::Section) {
                if (last >= 0) {
                    return last;
                }
                if (GbkEqualsIgnoringAsciiCase(e.name, section)) {
                    last = static_cast<long>(i);
                }
            } else if (last >= 0 && !TrimBlanks(text(m_lines[i])).empty()) {
                last = static_cast<long>(i);
            }
        }
        return last;
    }

    // The line break the file already uses, so inserted lines match it. A file of lone CRs
    // gets CR LF: an inserted lone CR would join an LF that follows it into one break.
    std::string_view lineBreak() const {
        for (const Line &line : m_lines) {
            if (endsWithBreak(line)) {
                return m_content[line.end] == '\n' ? "\n" : "\r\n";
            }
        }
        return "\r\n";
    }

private:
    std::string_view m_content;
    std::vector<Line> m_lines;
};

std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

std::string_view UpToFirstOf(std::string_view text, std::string_view stops) {
    return text.substr(0, text.find_first_of(stops));
}

bool ValidName(std::string_view name, char forbidden) {
    using namespace std::string_view_literals;
    return !TrimBlanks(name).empty() && name.find_first_of("\r\n\0"sv) == std::string_view::npos &&
           FindAscii(name, forbidden) == std::string_view::npos;
}

} // namespace

bool ProfileFileUsable(const QString &path) {
    return !PathExists(path) || ReadWholeFile(path, kLargestProfileFile).has_value();
}

std::string ReadPrivateProfileString(std::string_view section, std::string_view key,
                                     std::string_view defaultValue, const QString &path,
                                     std::size_t bufferSize) {
    using namespace std::string_view_literals;
    std::string_view result = TrimBlanks(defaultValue);
    const std::optional<std::string> content = ReadWholeFile(path, kLargestProfileFile);
    if (content) {
        const IniText ini(*content);
        const long index = ini.findKey(TrimBlanks(section), TrimBlanks(key));
        if (index >= 0) {
            result = Unquote(ini.entry(ini.lines()[static_cast<size_t>(index)]).value);
        }
    }
    result = UpToFirstOf(result, "\0"sv);
    if (bufferSize == 0) {
        return {};
    }
    return std::string(result.substr(0, bufferSize - 1));
}

bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, const QString &path) {
    using namespace std::string_view_literals;
    if (!ValidName(section, ']') || !ValidName(key, '=')) {
        return false;
    }
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    value = UpToFirstOf(value, "\r\n\0"sv);

    std::string content;
    if (PathExists(path)) {
        std::optional<std::string> existing = ReadWholeFile(path, kLargestProfileFile);
        if (!existing) {
            return false; // never replace a file we could not read
        }
        content = std::move(*existing);
    }
    const IniText ini(content);
    const std::string_view br = ini.lineBreak();
    std::string updated;

    if (const long keyLine = ini.findKey(section, key); keyLine >= 0) {
        const Line &line = ini.lines()[static_cast<size_t>(keyLine)];
        const std::string_view fileKey = ini.entry(line).name;
        updated = content.substr(0, line.begin);
        updated.append(fileKey).append("=").append(value);
        updated.append(content, line.end);
    } else if (const long last = ini.sectionEnd(section); last >= 0) {
        const Line &line = ini.lines()[static_cast<size_t>(last)];
        updated = content.substr(0, line.next);
        if (!IniText::endsWithBreak(line)) {
            updated.append(br); // the section's last line ended the file without a break
        }
        updated.append(key).append("=").append(value).append(br);
        updated.append(content, line.next);
    } else {
        updated = content;
        if (!ini.lines().empty() && !IniText::endsWithBreak(ini.lines().back())) {
            updated.append(br);
        }
        updated.append("[").append(section).append("]").append(br);
        updated.append(key).append("=").append(value).append(br);
    }
    if (updated.size() > kLargestProfileFile) {
        return false; // it would not be read again
    }
    return WriteWholeFile(path, updated);
}

} // namespace platform
