/*
 * Finds, or creates empty, the lesson kept under a roster path and brings it up to date.
 */
#include "draw/DrawSession.h"

LessonClass &DrawSession::lessonFor(const QString &path, const QString &text,
                                    const std::vector<QString> &students) {
    LessonClass &lesson = m_lessons[path];
    ReloadLesson(lesson, text, students);
    return lesson;
}
