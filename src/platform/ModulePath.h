// Where the program finds the parts it starts or loads apart from itself (the web-view
// module, the script host).
#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The places to look for `fileName`, in order: the file named by the environment variable
// `variable` (tests live apart from the program), beside the program (a build folder), and
// the installation's module folder.
QStringList ModuleCandidates(const char *variable, const QString &fileName);

} // namespace platform
