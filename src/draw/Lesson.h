// The lesson around the draw, an addition beside the plain draw: rounds without repeats
// (nobody is called twice before everyone has been called once) and students left out for
// the lesson. Both live for the program run, per class; switched off and unused, the draw
// is exactly the plain one.
#pragma once

#include <optional>
#include <string>
#include <vector>

class RandomSource;

// One class in this lesson. Students are the rows of its draw list, as loaded from the
// roster; a roster whose text changed (a student added or removed) starts afresh.
struct LessonClass {
    std::string rosterText;
    std::vector<bool> drawnThisRound; // by row; rows past the end are not drawn
    std::vector<bool> leftOut;

    bool drawn(int row) const { return Has(drawnThisRound, row); }
    bool isLeftOut(int row) const { return Has(leftOut, row); }
    void setLeftOut(int row, bool out);
    bool anyLeftOut() const;

private:
    static bool Has(const std::vector<bool> &flags, int row) {
        return row >= 0 && row < static_cast<int>(flags.size()) && flags[static_cast<size_t>(row)];
    }
};

// The lesson state of the class whose roster is at `path` with this `text`.
LessonClass &LessonFor(const std::string &path, const std::string &text);

// Forgets every class's rounds and left-out students.
void ForgetLesson();

// Picks the student of the twelfth tick among `students` rows: never one left out, and,
// with rounds on, one not yet drawn in this round, uniformly; a round that is used up
// starts again. Nothing when every student is left out.
std::optional<int> PickForLesson(LessonClass &lesson, int students, bool rounds,
                                 RandomSource &random);

// Students that the current round may still draw (rounds on; left-out students excluded).
int LeftInRound(const LessonClass &lesson, int students);
