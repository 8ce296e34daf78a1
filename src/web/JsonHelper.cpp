/*
 * Keeps a JSON document in a JavaScript engine's global variable m_name and reads or edits it by
 * building script text from the caller's path and value. The text is then run through eval, which
 * converts GBK to and from the engine's strings. A copy shares the engine through shared_ptr, but
 * GetMemberObject and GetItemObject return separate helpers that parse the member's stringified
 * JSON. The Full variant starts a fresh engine on each Parse; Netdisk keeps one.
 */
#include "web/JsonHelper.h"

#include "platform/TextCodec.h"
#include "web/JsNumberText.h"
#include "web/ScriptEngine.h"
#include "web/TextUtils.h"

namespace {

// Our own support script: a member counter that skips the two methods it adds to every
// object, and those two methods. The engine's native JSON does the rest.
constexpr const char *kSupportScript =
    "function get__count(c){var n=-2;for(var k in c){n++;}return n;}"
    "if(!Object.prototype.toJSONString){Object.prototype.toJSONString=function(f){"
    "return JSON.stringify(this,f);};}"
    "if(!Object.prototype.parseJSON){Object.prototype.parseJSON=function(f){"
    "return JSON.parse(this,f);};}";

// Raw values go into the script as code; the others are wrapped in single quotes as they stand,
// making them string literals.
std::string Quoted(const std::string &value, bool raw) {
    return raw ? value : "'" + value + "'";
}

} // namespace

// One script result after GBK conversion; without an engine it is {false, "", 0, false}, which
// callers read as empty text, 0 or false.
struct JsonHelper::Run {
    bool ok;
    std::string text;
    double number;
    bool boolean;
};

JsonHelper::JsonHelper(Variant variant) : m_variant(variant) {
    CreateEngine();
}

JsonHelper::~JsonHelper() = default;

void JsonHelper::CreateEngine() {
    m_engine = std::make_shared<ScriptEngine>();
    // The support script runs first, so get__count and the two prototype methods exist before any
    // document is set up.
    m_engine->runSetup(QString::fromLatin1(kSupportScript));
    m_engine->runSetup(platform::QStringFromGbk("var " + m_name + "={}"));
}

JsonHelper::Run JsonHelper::eval(const std::string &script) {
    if (!m_engine) {
        return {false, {}, 0, false};
    }
    const ScriptEngine::Result result = m_engine->run(platform::QStringFromGbk(script));
    return {result.ok, platform::GbkFromQString(result.text), result.number, result.boolean};
}

std::string JsonHelper::base(const std::string &path) const {
    return m_name + "." + path;
}

std::string JsonHelper::baseOrRoot(const std::string &path) const {
    return path.empty() ? m_name : base(path);
}

std::string JsonHelper::baseBracketAware(const std::string &path) const {
    return path.starts_with('[') ? m_name + path : baseOrRoot(path);
}

bool JsonHelper::Parse(const std::string &text) {
    if (m_variant == Variant::Full) {
        if (!m_engine) {
            return false;
        }
        // Creating a new engine also discards any earlier document's globals.
        CreateEngine(); // nothing of an earlier document survives
    }
    if (m_engine) {
        // Starts the time budget that ReplyTimedOut checks for this reply and the questions asked
        // after it.
        m_engine->startBudget();
    }
    // Setting the document to null first means a failed evaluation leaves null behind rather than
    // the previous document, which matters in Netdisk, where the engine is kept.
    eval("var " + m_name + "=null");
    // A script ended for its time leaves nothing to look at: the engine starts over.
    if (!eval("var " + m_name + "=eval(" + text + ")").ok) {
        return false;
    }
    return eval("null !=" + m_name).boolean;
}

bool JsonHelper::ReplyTimedOut() const {
    return m_engine && m_engine->budgetSpent();
}

std::string JsonHelper::ToJson() {
    return eval("JSON.stringify(" + m_name + ")").text;
}

void JsonHelper::SetMember(const std::string &path, std::string &value, bool isJson) {
    if (!isJson) {
        eval(base(path) + "='" + value + "'");
        return;
    }
    if (value.empty()) {
        // An empty JSON value becomes "{}", and the caller's string is rewritten to match.
        value = "{}";
    }
    eval(base(path) + "= eval(" + value + ")");
}

void JsonHelper::SetMemberJson(const std::string &path, const std::string &json) {
    eval(base(path) + "= eval(" + json + ")");
}

void JsonHelper::SetMemberNumber(const std::string &path, double number) {
    eval(base(path) + "=" + JsNumberText(number));
}

double JsonHelper::GetMemberNumber(const std::string &path) {
    const Run run = eval(base(path));
    // A failed evaluation reads as 0.
    return run.ok ? run.number : 0;
}

std::string JsonHelper::GetMemberJson(const std::string &path) {
    return eval("JSON.stringify(" + base(path) + ")").text;
}

std::string JsonHelper::GetMemberText(const std::string &path, bool asJson) {
    // A bracket path joins without a dot: "[0].name" becomes "da[0].name".
    const std::string joined = m_name + (path.starts_with('[') ? "" : ".") + path;
    if (asJson) {
        return eval("JSON.stringify(" + joined + ")").text;
    }
    if (m_variant == Variant::Full) {
        if (!m_engine) {
            return {};
        }
        // Full-variant numbers go through GetMemberNumber and JsNumberText instead of the engine's
        // own text.
        if (MemberType(path) == 2) {
            return JsNumberText(GetMemberNumber(path));
        }
    }
    return eval(joined).text;
}

std::unique_ptr<JsonHelper> JsonHelper::parsedCopy(const std::string &json) const {
    auto copy = std::make_unique<JsonHelper>(m_variant);
    copy->Parse(json);
    return copy;
}

std::unique_ptr<JsonHelper> JsonHelper::GetMemberObject(const std::string &path) {
    return parsedCopy(eval("JSON.stringify(" + baseBracketAware(path) + ")").text);
}

int JsonHelper::MemberCount(const std::string &path) {
    // get__count starts at -2 because for-in also lists the two prototype methods; an object {a:1}
    // counts -2+3 = 1. The engine's number is truncated to int.
    return static_cast<int>(eval("get__count(" + baseBracketAware(path) + ")").number);
}

void JsonHelper::AppendToArray(const std::string &value, const std::string &path, bool raw) {
    const std::string b = baseOrRoot(path);
    // A member that is not an array is replaced by a new empty one before the push, so a path
    // holding an object ends up as ["value"].
    eval("if (Object.prototype.toString.call(" + b + ") != '[object Array]') { " + b +
         "=new Array();} " + b + ".push(" + Quoted(value, raw) + ")");
}

std::unique_ptr<JsonHelper> JsonHelper::GetItemObject(int index, const std::string &path) {
    return parsedCopy(
        eval("JSON.stringify(" + baseOrRoot(path) + "[" + std::to_string(index) + "])").text);
}

std::string JsonHelper::GetItemText(int index, const std::string &path, bool asJson) {
    const std::string item = baseOrRoot(path) + "[" + std::to_string(index) + "]";
    return eval(asJson ? "JSON.stringify(" + item + ")" : item).text;
}

void JsonHelper::SetItem(int index, const std::string &value, bool raw) {
    // SetItem and RemoveItem act on the root only, so the document itself must be the array.
    eval(m_name + "[" + std::to_string(index) + "]=" + Quoted(value, raw));
}

void JsonHelper::RemoveItem(int index) {
    eval(m_name + ".splice(" + std::to_string(index) + ",1)");
}

void JsonHelper::RemoveByPath(const std::string &path) {
    if (m_variant != Variant::Full) {
        return;
    }
    // Example: "list[2]" gives the array path "list" and index "2". The array is parsed in a
    // separate Full helper, item 2 is spliced out, and the result is written back as JSON.
    const std::string arrayPath = TextBeforeFirst(path, "[");
    const std::string index = TextBetweenPlain(path, "[", "]", 0);
    JsonHelper array(Variant::Full);
    array.Parse(GetMemberText(arrayPath, true));
    array.RemoveItem(std::atoi(index.c_str()));
    SetMemberJson(arrayPath, array.ToJson());
}

void JsonHelper::Reset(int type) {
    // Types 0 and 4 reset to an empty object and 5 to an empty array; any other type leaves the
    // document unchanged.
    if (type == 0 || type == 4) {
        eval("var " + m_name + "={}");
    } else if (type == 5) {
        eval("var " + m_name + "=new Array()");
    }
}

void JsonHelper::SetRoot(const std::string &value, bool raw) {
    eval(m_name + "=" + Quoted(value, raw));
}

bool JsonHelper::HasMember(const std::string &path) {
    return eval(base(path) + " !=null").boolean;
}

int JsonHelper::GetKeys(std::vector<std::string> &keys, const std::string &path) {
    // The script's text is its last value, the key list with a comma after each key, in the global
    // ary.
    std::string listed =
        eval("var ary=''; for (var key in " + baseOrRoot(path) + ") {ary=ary+ key+','; }").text;
    for (const char *method : {"toJSONString,", "parseJSON,"}) {
        const std::string m = method;
        // Removes every listed name of the two prototype methods; at is not advanced after an
        // erase, so back-to-back copies are removed too.
        for (size_t at = listed.find(m); at != std::string::npos; at = listed.find(m, at)) {
            listed.erase(at, m.size());
        }
    }
    // Clears the helper global so the key text does not linger in the engine.
    eval("ary=null");
    keys = SplitText(listed, ",");
    return static_cast<int>(keys.size());
}

int JsonHelper::MemberType(const std::string &path) {
    const std::string b = baseOrRoot(path);
    // "==null" is also true for undefined, so a missing member reads as type 0.
    if (eval(b + "==null").boolean) {
        return 0;
    }
    const std::string type = eval("typeof (" + b + ")").text;
    if (type == "string") {
        return 6;
    }
    if (type == "object") {
        // The root too: an array document is an array.
        return eval("JSON.stringify(" + b + ")").text.starts_with('[') ? 5 : 4;
    }
    if (type == "number") {
        return 2;
    }
    // In Netdisk a boolean falls through to -1.
    if (type == "boolean" && m_variant == Variant::Full) {
        return 1;
    }
    return -1;
}

void JsonHelper::Clear() {
    // Assigns without var, replacing the document with an empty object in the same global.
    eval(m_name + "={}");
}
