// Cutting a text to a number of bytes of the program's encoding (GB18030), for the places
// whose limits count those bytes: a character takes one, two or four of them.
#pragma once

#include <QString>
#include <QStringView>
#include <cstddef>

namespace platform {

// The longest start of `text` whose GB18030 bytes are at most `most`; never half a character.
QString CutToProgramBytes(QStringView text, std::size_t most);

} // namespace platform
