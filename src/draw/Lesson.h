// The lesson around the draw, an addition beside the plain draw: rounds without repeats
// (nobody is called twice before everyone has been called once) and students left out for
// the lesson. Both live for the program run, per class (the draw session keeps them);
// switched off and unused, the draw is exactly the plain one.
#pragma once

#include <QString>
#include <optional>
#include <vector>

class RandomSource;

// One class in this lesson. Students are the rows of its draw list, as loaded from the
// roster; when the roster changes (a student added, removed or moved), each student's marks
// go with the student to the new row, found by name and seat.
struct LessonClass {
    QString rosterText;               // only compared, to see the roster change
    std::vector<QString> students;    // each row's student, as name and seat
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

// The class's roster now reads `text`, loaded as these students (one per row of the draw
// list, see StudentKey): each student keeps the marks of the first old row that held the same
// name and seat; marks of students no longer there go.
void ReloadLesson(LessonClass &lesson, const QString &text, const std::vector<QString> &students);

// A student as the lesson knows it: name and seat.
QString StudentKey(const QString &name, const QString &seat);

// Picks the student of the twelfth tick among `students` rows: never one left out, and,
// with rounds on, one not yet drawn in this round, uniformly; a round that is used up
// starts again. Nothing when every student is left out. The draw of one of
// PickSeveralForLesson.
std::optional<int> PickForLesson(LessonClass &lesson, int students, bool rounds,
                                 RandomSource &random);

// Picks up to `count` different students among `students` rows, in the order drawn, by the
// same rules: every set of `count` equally likely among those open. With rounds on, a round
// that runs out during the draw gives all it has left, then a new round begins for the rest,
// which never repeats a student of this draw (those reappear later in the new round). Fewer
// than `count` when fewer can be drawn (a small class, students left out); none when nobody
// can.
std::vector<int> PickSeveralForLesson(LessonClass &lesson, int students, int count, bool rounds,
                                      RandomSource &random);

// Students that the current round may still draw (rounds on; left-out students excluded).
int LeftInRound(const LessonClass &lesson, int students);
