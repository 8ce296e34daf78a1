// Turning a netdisk share address into the list of its files with a download address for
// each, by the requests the service's own share page makes. All requests go through
// WebRequest; the object carries its own cookie text from request to request.
#pragma once

#include "platform/Clock.h"
#include "platform/RandomSource.h"

#include <set>
#include <string>
#include <vector>

struct ShareFileEntry {
    std::string fs_id;       // the exact JSON text of the file's number
    std::string app_id;      // from the share page, or "250528" below a folder
    std::string parent_path; // as the share page gives it (top-level entries)
    std::string parent_name; // parent_path percent-decoded from UTF-8 (top-level entries)
    std::string server_filename;
    std::string size;
    std::string isdir; // "1" a folder, "0" a file
    std::string path;
    std::string dlink; // the direct download address of a file, once resolved
};

class NetdiskShare {
public:
    // Result codes of its own, beside the service's errno values.
    static constexpr int kLinkGone = -997;
    static constexpr int kNoData = -998;
    static constexpr int kBadCaptchaCode = -999;

    // A share is read no further than this: a reply cannot make the program list for ever
    // or take a count from it that fills the memory. Beyond, the listing fails with kNoData.
    static constexpr int kMostEntries = 1000;
    static constexpr int kDeepestFolder = 16;

    // `host` is the service's web host ("host" or "host:port"), asked over http; the log ids
    // and random digits come from `random` and `clock`, which outlive the object.
    NetdiskShare(std::string host, RandomSource &random, const Clock &clock);

    std::string StripSlashes(const std::string &text, bool forwardSlash = false) const;
    std::string MakeLogId();
    std::string RandomDigits(int count = 0);
    int ReadErrno(const std::string &reply) const;
    int VerifyShare(std::string &shareAddress, const std::string &code,
                    const std::string &captcha = "");
    // Appends the folder's entries, and those of its folders, depth first. kNoData, and the
    // listing stopped, for a folder listed before, too deep, or past kMostEntries.
    int ListDirectory(const std::string &uk, const std::string &shareId, const std::string &folder,
                      std::vector<ShareFileEntry> &entries);
    std::string GetCookies() const { return m_cookies; }
    bool ClearCookies();
    int FetchCaptcha(std::string &image, int code);
    static std::string ErrnoMessage(int code);
    // Lists the share into `entries` (when empty) and fetches the download address of every
    // file from index `next` (from 1) on. A nonzero code leaves `next` at the failing entry,
    // so a later call with the same list resumes there.
    int ResolveShare(std::string &shareAddress, std::vector<ShareFileEntry> &entries, int &next,
                     const std::string &code = "", const std::string &captcha = "");

private:
    std::string address(const std::string &pathAndQuery) const;
    // How many entries a reply may still add, for the count it claims; -1 when none fit.
    static int FittingCount(int claimed, const std::vector<ShareFileEntry> &entries);

    std::string m_host;
    std::string m_captchaKey;
    std::string m_cookies;
    RandomSource &m_random;
    const Clock &m_clock;
    std::set<std::string> m_listedFolders; // of the listing in progress
    int m_depth = 0;
};
