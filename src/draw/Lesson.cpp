#include "draw/Lesson.h"

#include "platform/RandomSource.h"

#include <algorithm>
#include <map>

namespace {

std::vector<int> Candidates(const LessonClass &lesson, int students, bool rounds) {
    std::vector<int> candidates;
    for (int row = 0; row < students; ++row) {
        if (!lesson.isLeftOut(row) && !(rounds && lesson.drawn(row))) {
            candidates.push_back(row);
        }
    }
    return candidates;
}

void Set(std::vector<bool> &flags, int row, bool value) {
    if (row < 0) {
        return;
    }
    if (row >= static_cast<int>(flags.size())) {
        flags.resize(static_cast<size_t>(row) + 1);
    }
    flags[static_cast<size_t>(row)] = value;
}

} // namespace

void LessonClass::setLeftOut(int row, bool out) {
    Set(leftOut, row, out);
}

bool LessonClass::anyLeftOut() const {
    return std::find(leftOut.begin(), leftOut.end(), true) != leftOut.end();
}

QString StudentKey(const QString &name, const QString &seat) {
    return name + u'\n' + seat;
}

void ReloadLesson(LessonClass &lesson, const QString &text, const std::vector<QString> &students) {
    if (lesson.rosterText == text && lesson.students == students) {
        return;
    }
    // Each student takes the marks of the first old row that held the same name and seat.
    std::map<QString, std::vector<int>> oldRows; // last entry = the first such row
    for (int row = static_cast<int>(lesson.students.size()) - 1; row >= 0; --row) {
        oldRows[lesson.students[static_cast<size_t>(row)]].push_back(row);
    }
    LessonClass next{text, students, {}, {}};
    for (int row = 0; row < static_cast<int>(students.size()); ++row) {
        const auto found = oldRows.find(students[static_cast<size_t>(row)]);
        if (found == oldRows.end() || found->second.empty()) {
            continue;
        }
        const int old = found->second.back();
        found->second.pop_back();
        Set(next.drawnThisRound, row, lesson.drawn(old));
        Set(next.leftOut, row, lesson.isLeftOut(old));
    }
    lesson = std::move(next);
}

std::vector<int> PickSeveralForLesson(LessonClass &lesson, int students, int count, bool rounds,
                                      RandomSource &random) {
    std::vector<int> picks;
    bool roundBegun = false;
    while (static_cast<int>(picks.size()) < count) {
        std::vector<int> candidates = Candidates(lesson, students, rounds);
        if (candidates.empty() && rounds && !roundBegun) {
            // The round is used up: the next begins. Those this draw already took from the
            // old round are not drawn in the new one yet: they come up again later in it.
            lesson.drawnThisRound.clear();
            roundBegun = true;
            candidates = Candidates(lesson, students, rounds);
        }
        // Nobody twice in one draw, across a new round too.
        std::erase_if(candidates, [&picks](int row) {
            return std::find(picks.begin(), picks.end(), row) != picks.end();
        });
        if (candidates.empty()) {
            break; // fewer can be drawn than asked for
        }
        // Each pick uniform among those still open makes every ordered draw, and so every
        // set of students, equally likely; within rounds, every order of a round too.
        const int pick = candidates[static_cast<size_t>(
            random.between(0, static_cast<int>(candidates.size()) - 1))];
        if (rounds) {
            Set(lesson.drawnThisRound, pick, true);
        }
        picks.push_back(pick);
    }
    return picks;
}

std::optional<int> PickForLesson(LessonClass &lesson, int students, bool rounds,
                                 RandomSource &random) {
    const std::vector<int> picks = PickSeveralForLesson(lesson, students, 1, rounds, random);
    return picks.empty() ? std::nullopt : std::optional<int>(picks.front());
}

int LeftInRound(const LessonClass &lesson, int students) {
    return static_cast<int>(Candidates(lesson, students, true).size());
}
