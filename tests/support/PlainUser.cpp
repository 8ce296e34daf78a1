#include "PlainUser.h"

#include <QFile>
#include <sys/fsuid.h>
#include <unistd.h>

namespace {

constexpr uid_t kNobody = 65534;

} // namespace

PlainUser::PlainUser(const QString &openedFolder) {
    if (::geteuid() != 0) {
        m_active = true;
        return;
    }
    // A temporary folder is rw for its owner only.
    QFile::setPermissions(openedFolder, QFile::permissions(openedFolder) | QFile::ExeOther |
                                            QFile::ReadOther | QFile::ExeGroup | QFile::ReadGroup);
    ::setfsgid(kNobody);
    ::setfsuid(kNobody);
    m_switched = true;
    // setfsuid reports the identity in force before the call: asking again tells.
    m_active = static_cast<uid_t>(::setfsuid(kNobody)) == kNobody;
}

PlainUser::~PlainUser() {
    if (m_switched) {
        ::setfsuid(0);
        ::setfsgid(0);
    }
}
