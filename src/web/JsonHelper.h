// Reading and editing JSON documents through a JavaScript engine. The document lives in
// the engine's global variable "da"; paths are script member expressions ('list[0].name')
// pasted into the scripts as they are. Texts are GBK. Script errors change nothing and
// read as "", 0 or false.
#pragma once

#include <memory>
#include <string>
#include <vector>

class ScriptEngine;

class JsonHelper {
public:
    // Full: every Parse starts a fresh engine, numbers read as text through the number
    // path, MemberType knows booleans. Netdisk: one engine for all parses, members read as
    // the engine's text, booleans are type -1.
    enum class Variant { Full, Netdisk };

    explicit JsonHelper(Variant variant = Variant::Full);
    ~JsonHelper();
    // A copy shares the engine, and so the document.
    JsonHelper(const JsonHelper &) = default;
    JsonHelper &operator=(const JsonHelper &) = default;

    void CreateEngine();
    // Evaluates `text` as a script expression into the document; true when it is not null.
    // A script running longer than 2 s is stopped and counts as a failed parse.
    bool Parse(const std::string &text);
    // Our addition: whether a question asked since the last Parse found the reply's time
    // budget (ScriptEngine::kLimit for a reply and all questions asked of it) spent, so the
    // answers read are not the reply's.
    bool ReplyTimedOut() const;
    std::string ToJson();
    void SetMember(const std::string &path, std::string &value, bool isJson = false);
    void SetMemberJson(const std::string &path, const std::string &json);
    void SetMemberNumber(const std::string &path, double number);
    double GetMemberNumber(const std::string &path);
    std::string GetMemberJson(const std::string &path);
    std::string GetMemberText(const std::string &path, bool asJson = false);
    std::unique_ptr<JsonHelper> GetMemberObject(const std::string &path);
    int MemberCount(const std::string &path = "");
    void AppendToArray(const std::string &value, const std::string &path = "", bool raw = false);
    std::unique_ptr<JsonHelper> GetItemObject(int index, const std::string &path = "");
    std::string GetItemText(int index, const std::string &path = "", bool asJson = false);
    void SetItem(int index, const std::string &value, bool raw = false);
    void RemoveItem(int index);
    // Full variant only; the netdisk variant does nothing.
    void RemoveByPath(const std::string &path);
    void Reset(int type);
    void SetRoot(const std::string &value, bool raw = false);
    bool HasMember(const std::string &path);
    int GetKeys(std::vector<std::string> &keys, const std::string &path = "");
    // 0 null or missing, 1 boolean, 2 number, 4 object, 5 array, 6 string, -1 other.
    int MemberType(const std::string &path = "");
    void Clear();

private:
    struct Run;
    Run eval(const std::string &script);
    std::string base(const std::string &path) const;
    std::string baseOrRoot(const std::string &path) const;
    std::string baseBracketAware(const std::string &path) const;
    std::unique_ptr<JsonHelper> parsedCopy(const std::string &json) const;

    Variant m_variant;
    std::string m_name = "da";
    std::shared_ptr<ScriptEngine> m_engine;
};
