// The messages between the program and its script host process, on the host's stdin and
// stdout. A request is a command byte, a 32-bit length and that many bytes of UTF-8 script;
// a reply is the ok byte, the boolean byte, the number's 8 bytes, a 32-bit length and that
// many bytes of UTF-8 text. Both sides run on the same machine, so numbers go in its order.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace script_protocol {

inline constexpr char kRun = 'R';   // evaluate the script, reply with its completion value
inline constexpr char kReset = 'C'; // start over with a fresh engine; no reply

inline constexpr std::size_t kReplyHeaderBytes = 1 + 1 + sizeof(double) + sizeof(std::uint32_t);

// The longest text a reply carries: far more than any member or listing the program reads
// (a netdisk listing of a thousand entries is about half of it), and little enough that a
// script building a huge value cannot swell the program. A longer value makes the
// evaluation fail.
inline constexpr std::uint32_t kLongestText = std::uint32_t{1} << 20;

struct Reply {
    bool ok = false;
    bool boolean = false;
    double number = 0;
    std::string text; // UTF-8
};

inline std::string EncodeRequest(char command, std::string_view script) {
    const auto length = static_cast<std::uint32_t>(script.size());
    std::string bytes(1 + sizeof length, '\0');
    bytes[0] = command;
    std::memcpy(bytes.data() + 1, &length, sizeof length);
    bytes.append(script);
    return bytes;
}

inline std::string EncodeReply(const Reply &reply) {
    std::string bytes(kReplyHeaderBytes, '\0');
    bytes[0] = reply.ok ? 1 : 0;
    bytes[1] = reply.boolean ? 1 : 0;
    std::memcpy(bytes.data() + 2, &reply.number, sizeof reply.number);
    const auto length = static_cast<std::uint32_t>(reply.text.size());
    std::memcpy(bytes.data() + 2 + sizeof(double), &length, sizeof length);
    bytes.append(reply.text);
    return bytes;
}

// Reads the fixed part of a reply; the text's length comes back in *textBytes.
inline Reply DecodeReplyHeader(const char *header, std::uint32_t *textBytes) {
    Reply reply;
    reply.ok = header[0] != 0;
    reply.boolean = header[1] != 0;
    std::memcpy(&reply.number, header + 2, sizeof reply.number);
    std::memcpy(textBytes, header + 2 + sizeof(double), sizeof *textBytes);
    return reply;
}

} // namespace script_protocol
