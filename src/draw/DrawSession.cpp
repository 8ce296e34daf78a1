#include "draw/DrawSession.h"

LessonClass &DrawSession::lessonFor(const QString &path, const std::string &text,
                                    const std::vector<std::string> &students) {
    LessonClass &lesson = m_lessons[path];
    ReloadLesson(lesson, text, students);
    return lesson;
}
