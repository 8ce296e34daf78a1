/*
 * Resolves a netdisk share address into its files and their download addresses. ResolveShare
 * drives the work: it fetches the share page, answers a password prompt through VerifyShare, reads
 * the page's embedded data, lists files and folders (ListDirectory recursing depth first), then
 * posts one download request per file. Every request that sends cookies carries m_cookies.
 * m_captchaKey is set by FetchCaptcha and cleared by the next verify or download request, so a
 * captcha answer is used once. m_listedFolders and m_depth bound the recursion of one listing.
 */
#include "online/NetdiskShare.h"

#include "platform/HttpGet.h"
#include "platform/TextCodec.h"
#include "web/JsonHelper.h"
#include "web/TextUtils.h"
#include "web/WebRequest.h"

#include <algorithm>
#include <map>

using platform::Gbk;

namespace {

constexpr const char *kAppId = "250528";
// Ends in "app_id=" so the application id is appended directly after it.
constexpr const char *kFixedQuery = "&bdstoken=null&channel=chunlei&clienttype=0&web=1&app_id=";
// Replies are searched as raw text for these markers. Values are read up to the next comma (errno)
// or double quote.
constexpr const char *kErrnoMarker = "errno\":";
constexpr const char *kImageMarker = "vcode_img\":\"";
constexpr const char *kKeyMarker = "vcode_str\":\"";
constexpr const char *kLinkMarker = "dlink\":\"";

// Reads one member of a list item as the netdisk variant reads text.
std::string Member(JsonHelper &json, const std::string &item, const char *member) {
    // The member path is dotted, e.g. "list[3].size".
    return json.GetMemberText(item + "." + member);
}

} // namespace

NetdiskShare::NetdiskShare(std::string host, RandomSource &random, const Clock &clock)
    : m_host(std::move(host)), m_random(random), m_clock(clock) {}

std::string NetdiskShare::address(const std::string &pathAndQuery) const {
    return "http://" + m_host + pathAndQuery;
}

std::string NetdiskShare::StripSlashes(const std::string &text, bool forwardSlash) const {
    std::string result = text;
    std::erase(result, forwardSlash ? '/' : '\\');
    return result;
}

// A count of zero or less means 19 digits. The source is reseeded from the clock on each call, and
// each digit is drawn from 0..9.
std::string NetdiskShare::RandomDigits(int count) {
    if (count <= 0) {
        count = 19;
    }
    m_random.seedFromClock();
    std::string digits;
    for (int i = 0; i < count; ++i) {
        digits += static_cast<char>('0' + m_random.between(0, 9));
    }
    return digits;
}

// Base64 of the Unix time text, a dot and 19 random digits.
std::string NetdiskShare::MakeLogId() {
    return Base64Encode(UnixTimeTextAt(m_clock.localNow(), false) + "." + RandomDigits());
}

int NetdiskShare::ReadErrno(const std::string &reply) const {
    return TextToInt(TextBetweenPlain(reply, kErrnoMarker, ",", 0));
}

bool NetdiskShare::ClearCookies() {
    m_cookies.clear();
    return true;
}

// The probe writes the reply's headers and location into the caller's shareAddress. The ids below,
// the verify request's Referer and the caller's later requests all use that new value.
int NetdiskShare::VerifyShare(std::string &shareAddress, const std::string &code,
                              const std::string &captcha) {
    // The probe's answer names the share's ids: its Location, else its raw headers.
    WebRequest(shareAddress, {.cookies = &m_cookies,
                              .returnedHeaders = &shareAddress,
                              .noRedirect = true,
                              .location = &shareAddress,
                              .formTypeAlways = true});
    const std::string shareId = TextBetweenPlain(shareAddress, "shareid=", "&", 0);
    // An appended "&" lets uk be read when it is the last parameter.
    const std::string uk = TextBetweenPlain(shareAddress + "&", "uk=", "&", 0);
    const std::string path = "/share/verify?shareid=" + shareId + "&uk=" + uk +
                             "&t=" + UnixTimeTextAt(m_clock.localNow(), false) + kFixedQuery +
                             kAppId + "&logid=" + MakeLogId();
    const std::string body = "pwd=" + code + "&vcode=" + captcha + "&vcode_str=" + m_captchaKey;
    // A captcha key is sent with one request only.
    m_captchaKey.clear();
    const std::string reply = WebRequest(address(path), {.method = 1,
                                                         .postText = body,
                                                         .cookies = &m_cookies,
                                                         .headers = "Referer:" + shareAddress,
                                                         .formTypeAlways = true});
    return ReadErrno(reply);
}

int NetdiskShare::ListDirectory(const std::string &uk, const std::string &shareId,
                                const std::string &folder, std::vector<ShareFileEntry> &entries) {
    // The set insert both tests and marks the folder. A folder seen before, or a depth of 16, ends
    // the whole listing with kNoData.
    if (m_depth >= kDeepestFolder || !m_listedFolders.insert(folder).second) {
        return kNoData; // a folder that lists itself or an endless chain of folders
    }
    JsonHelper json(JsonHelper::Variant::Netdisk);
    const std::string path =
        "/share/list?uk=" + uk + "&shareid=" + shareId +
        "&order=server_filename&desc=1&showempty=0&web=1&page=1&num=100&dir=" + folder + "&t=0." +
        RandomDigits(16) + kFixedQuery + kAppId + "&logid=" + MakeLogId();
    const std::string reply =
        WebRequest(address(path), {.cookies = &m_cookies, .formTypeAlways = true});
    json.Parse(reply);
    // A negative claimed length counts as 0. A length that would pass kMostEntries fails the
    // listing.
    const int count = FittingCount(TextToInt(json.GetMemberText("list.length")), entries);
    if (count < 0) {
        return kNoData;
    }
    for (int i = 0; i < count; ++i) {
        const std::string item = "list[" + std::to_string(i) + "]";
        ShareFileEntry entry;
        entry.size = Member(json, item, "size");
        entry.path = Member(json, item, "path");
        // The second argument keeps fs_id as the exact JSON text of the number.
        entry.fs_id = json.GetMemberText(item + ".fs_id", true);
        entry.isdir = Member(json, item, "isdir");
        entry.app_id = kAppId;
        entry.server_filename = Member(json, item, "server_filename");
        if (json.ReplyTimedOut()) {
            return kNoData; // a listing that takes longer to read is none
        }
        // The folder's own entry is appended before its contents, so each folder precedes what it
        // holds.
        entries.push_back(entry);
        if (entry.isdir == "1") {
            ++m_depth;
            const int listed = ListDirectory(uk, shareId, entry.path, entries); // depth first
            --m_depth;
            if (listed == kNoData) {
                return kNoData;
            }
        }
    }
    // After its subfolders are listed, the folder's result is the errno of its own reply.
    return ReadErrno(reply);
}

int NetdiskShare::FittingCount(int claimed, const std::vector<ShareFileEntry> &entries) {
    // With 950 entries, room is 50: a claim of 60 gives -1, a claim of 40 gives 40, and a claim of
    // -5 gives 0.
    const int room = kMostEntries - static_cast<int>(entries.size());
    return claimed <= room ? std::max(claimed, 0) : -1;
}

int NetdiskShare::FetchCaptcha(std::string &image, int code) {
    // Only errno -62 (password captcha) and -20 (download captcha) have a captcha product; any
    // other code gives kBadCaptchaCode with no request.
    const char *product = code == -62 ? "shareverify" : code == -20 ? "pan" : nullptr;
    if (!product) {
        return kBadCaptchaCode;
    }
    const std::string path = std::string("/api/getcaptcha?prod=") + product + "&web=1&t=0." +
                             RandomDigits(16) + kFixedQuery + kAppId + "&logid=" + MakeLogId();
    const std::string reply = WebRequest(address(path), {.formTypeAlways = true});
    const int errnoValue = ReadErrno(reply);
    if (errnoValue == 0) {
        const std::string imageAddress =
            StripSlashes(TextBetweenPlain(reply, kImageMarker, "\"", 0));
        // The key is kept for the next verify or download request, and the image bytes are fetched
        // separately from the address given in the reply.
        m_captchaKey = TextBetweenPlain(reply, kKeyMarker, "\"", 0);
        image = HttpGet(imageAddress).body;
    }
    return errnoValue;
}

int NetdiskShare::ResolveShare(std::string &shareAddress, std::vector<ShareFileEntry> &entries,
                               int &next, const std::string &code, const std::string &captcha) {
    JsonHelper json(JsonHelper::Variant::Netdisk);
    auto sharePage = [&] {
        return WebRequest(shareAddress, {.cookies = &m_cookies, .formTypeAlways = true});
    };
    std::string page = sharePage();
    // A "page not found" answer is fetched a second time, once.
    if (page.find(Gbk("页面不存在")) != std::string::npos) {
        page = sharePage();
    }
    if (page.find(Gbk("链接不存在")) != std::string::npos) {
        return kLinkGone;
    }
    // After a successful verification, the page is fetched again with the new cookies and the
    // rewritten share address. A nonzero errno is returned as is.
    if (page.find(Gbk("请输入提取密码")) != std::string::npos) {
        const int verified = VerifyShare(shareAddress, code, captcha);
        if (verified != 0) {
            return verified;
        }
        page = sharePage();
    }
    // The BDCLND cookie value becomes the sekey of the download requests' extra field. Without
    // that cookie, extra is empty.
    const std::string sekey = TextBetweenPlain(m_cookies, "BDCLND=", ";", 0);
    const std::string extra = sekey.empty() ? "" : "{\"sekey\":\"" + sekey + "\"}";
    // The page data is the text passed to yunData.setData(...).
    if (!json.Parse(TextBetweenPlain(page, "yunData.setData(", ");", 0))) {
        return kNoData;
    }
    const std::string sign = json.GetMemberText("sign");
    const std::string timestamp = json.GetMemberText("timestamp");
    const std::string bdstoken = json.GetMemberText("bdstoken");
    const std::string uk = json.GetMemberText("uk");
    const std::string shareId = json.GetMemberText("shareid");
    // One log id serves every download request of this call.
    const std::string logId = MakeLogId();
    const int count = TextToInt(json.GetMemberText("file_list.list.length"));
    if (json.ReplyTimedOut()) {
        return kNoData;
    }

    // A list that is already filled is reused, which is how a later call resumes at next without
    // listing again.
    if (entries.empty() && count >= 1) {
        if (FittingCount(count, entries) < 0) {
            return kNoData;
        }
        // The recursion guard is reset for each new listing.
        m_listedFolders.clear();
        m_depth = 0;
        // Top-level slots are made first, so ListDirectory appends folder contents after all
        // top-level entries.
        entries.resize(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            const std::string item = "file_list.list[" + std::to_string(i) + "]";
            ShareFileEntry &entry = entries[static_cast<size_t>(i)];
            entry.size = Member(json, item, "size");
            entry.path = Member(json, item, "path");
            entry.fs_id = json.GetMemberText(item + ".fs_id", true);
            entry.isdir = Member(json, item, "isdir");
            entry.app_id = Member(json, item, "app_id");
            entry.parent_path = Member(json, item, "parent_path");
            entry.parent_name = UrlDecode(entry.parent_path, true);
            entry.server_filename = Member(json, item, "server_filename");
            if (json.ReplyTimedOut()) {
                return kNoData; // a listing that takes longer to read is none
            }
            if (entry.isdir == "1") {
                const std::string folder = entry.path; // entries may grow meanwhile
                if (ListDirectory(uk, shareId, folder, entries) == kNoData) {
                    return kNoData;
                }
            }
        }
    }

    // The total includes the entries found inside folders.
    const int total = static_cast<int>(entries.size());
    if (next < 1) {
        next = 1;
    }
    for (; next <= total; ++next) {
        ShareFileEntry &entry = entries[static_cast<size_t>(next - 1)];
        // Only entries marked "0" are files. Folders, and any other isdir value, are skipped.
        if (entry.isdir != "0") {
            continue;
        }
        const std::string path = "/api/sharedownload?sign=" + sign + "&timestamp=" + timestamp +
                                 "&bdstoken=" + bdstoken +
                                 "&channel=chunlei&clienttype=0&web=1&app_id=" + entry.app_id +
                                 "&logid=" + logId;
        const std::string body = "encrypt=0&product=share&uk=" + uk + "&primaryid=" + shareId +
                                 "&vcode_input=" + captcha + "&vcode_str=" + m_captchaKey +
                                 "&extra=" + extra + "&fid_list=%5B" + entry.fs_id + "%5D";
        const std::string reply = WebRequest(address(path), {.method = 1,
                                                             .postText = body,
                                                             .cookies = &m_cookies,
                                                             .headers = "Referer:" + shareAddress,
                                                             .formTypeAlways = true});
        const int errnoValue = ReadErrno(reply);
        m_captchaKey.clear();
        // Returning here leaves next on the failing entry.
        if (errnoValue != 0) {
            return errnoValue;
        }
        entry.dlink = StripSlashes(TextBetweenPlain(reply, kLinkMarker, "\"", 0));
    }
    return 0;
}

std::string NetdiskShare::ErrnoMessage(int code) {
    // Besides the service's codes, the table holds the object's own -997, -998 and -999.
    static const std::map<int, const char *> kMessages{
        {0, "成功"},
        {-1, "由于您分享了违反相关法律法规的文件，分享功能已被禁用，之前分享出去的文件不受影响。"},
        {-2, "用户不存在,请刷新页面后重试"},
        {-3, "文件不存在,请刷新页面后重试"},
        {-4, "登录信息有误，请重新登录试试"},
        {-5, "host_key和user_key无效"},
        {-6, "请重新登录"},
        {-7, "该分享已删除或已取消"},
        {-8, "该分享已经过期"},
        {-9, "访问密码错误"},
        {-10, "分享外链已经达到最大上限100000条，不能再次分享"},
        {-11, "验证cookie无效"},
        {-12, "访问密码错误"},
        {-14, "对不起，短信分享每天限制20条，你今天已经分享完，请明天再来分享吧！"},
        {-15, "对不起，邮件分享每天限制20封，你今天已经分享完，请明天再来分享吧！"},
        {-16, "对不起，该文件已经限制分享！"},
        {-17, "文件分享超过限制"},
        {-20, "下载验证码错误"},
        {-30, "文件已存在"},
        {-31, "文件保存失败"},
        {-33, "一次支持操作999个，减点试试吧"},
        {-62, "访问验证码错误"},
        {-70, "你分享的文件中包含病毒或疑似病毒，为了你和他人的数据安全，换个文件分享吧"},
        {-997, "自定义错误代码,该链接已失效"},
        {-998, "自定义错误代码,JSON解析失败"},
        {-999, "自定义错误代码,常量设置不正确"},
        {2, "参数错误"},
        {3, "未登录或帐号无效"},
        {4, "存储好像出问题了，请稍候再试"},
        {108, "文件名有敏感词，优化一下吧"},
        {110, "分享次数超出限制，可以到[我的分享]中查看已分享的文件链接"},
        {112, "页面已过期，请刷新后重试"},
        {114, "当前任务不存在，保存失败"},
        {115, "该文件禁止分享"},
    };
    const auto it = kMessages.find(code);
    // Known codes give their GBK message. Any other code gives the unknown-error text followed by
    // the number.
    return it != kMessages.end() ? Gbk(it->second) : Gbk("未知错误ID:") + std::to_string(code);
}
