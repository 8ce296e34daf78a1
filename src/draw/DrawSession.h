// The draw's own state, kept for as long as the main window that draws: which class is being
// drawn, how far its animation has gone, and the lesson of every class drawn in this run.
#pragma once

#include "draw/Lesson.h"

#include <QString>
#include <map>
#include <string>
#include <vector>

class DrawSession {
public:
    DrawSession() = default;
    DrawSession(const DrawSession &) = delete;
    DrawSession &operator=(const DrawSession &) = delete;

    // The roster file being drawn, a native path; empty until a class is chosen.
    const QString &rosterPath() const { return m_rosterPath; }
    void setRosterPath(QString path) { m_rosterPath = std::move(path); }

    // Timer ticks of the current draw; 0 before its first.
    int tickCount() const { return m_tickCount; }
    void setTickCount(int ticks) { m_tickCount = ticks; }

    // The lesson of the class whose roster at `path` now reads `text`, loaded as these
    // students (one per row of the draw list, see StudentKey); the marks of students no
    // longer there go.
    LessonClass &lessonFor(const QString &path, const QString &text,
                           const std::vector<QString> &students);

    // The lesson of the class at `path` as it stands, matching its draw list.
    LessonClass &lessonOf(const QString &path) { return m_lessons[path]; }

    // Forgets every class's rounds and left-out students.
    void forgetLessons() { m_lessons.clear(); }

private:
    QString m_rosterPath;
    int m_tickCount = 0;
    std::map<QString, LessonClass> m_lessons;
};
