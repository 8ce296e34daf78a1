// The dated update notice of the window's creation, and the self-update it offers: the
// update page names a netdisk share and a file name; every file of the share is
// downloaded beside the program under that name and started.
#pragma once

#include <functional>
#include <string>

class QObject;
class Services;

enum class NoticeOutcome { Continue, EndCreation, EndProgram };

// Asks to close the program (the main window's close question); true when it is ending.
using CloseQuestion = std::function<bool()>;

// Returns once the teacher is free for a question (not drawing, no dialog open), so that what
// the update says never comes over a lesson. Empty: at once.
using TeacherWait = std::function<void()>;

// Whether the update notice asks anything at this start (from its date on).
bool UpdateNoticeDue(const Services &services);

NoticeOutcome RunUpdateNotice(Services &services, QObject *window, const CloseQuestion &askToClose,
                              const TeacherWait &waitForTheTeacher = {});

// Returns when done, or as soon as the user has chosen to close the program.
void RunSelfUpdate(Services &services, const CloseQuestion &askToClose,
                   const TeacherWait &waitForTheTeacher = {});

// The page's file name reduced to a bare file name: "" when nothing usable is left.
std::string SafeUpdateFileName(const std::string &name);
