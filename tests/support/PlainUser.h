// File access as an ordinary user ("nobody") for the object's lifetime, on the calling
// thread, so that folder permissions are enforced as on a teacher's account even where the
// tests run as root. Run as any other user, that user's own rights already apply.
#pragma once

#include <QString>

class PlainUser {
public:
    // `folder` (and every folder above it that the test made) is opened to other users, so
    // that "nobody" reaches the files the test then locks.
    explicit PlainUser(const QString &openedFolder);
    ~PlainUser();
    PlainUser(const PlainUser &) = delete;
    PlainUser &operator=(const PlainUser &) = delete;

    // False where the identity could not be changed: the test cannot lock anything.
    bool active() const { return m_active; }

private:
    bool m_switched = false;
    bool m_active = false;
};
