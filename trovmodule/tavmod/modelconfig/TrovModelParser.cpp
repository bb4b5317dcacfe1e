#include "TrovModelParser.h"

#include "HvModuleLog.h"
#include "ModelNameToModelBit.h"

#include <cctype>
#include <string>

namespace trovconfig {

namespace {

constexpr const char* kSourceFile = "trovmodule/tavmod/modelconfig/CHVTrovConfigFileReadWrite.cpp";
constexpr size_t npos = std::string_view::npos;

template <class... Args>
void logText(int line, const char* message, Args... args)
{
    const std::string format = std::string("%d %d %s %s %d, ") + message;
    hvlog::write(format.c_str(), hvlog::kLevelInfo, 6, kSourceFile, "model_Parser", line, args...);
}

bool blank(std::string_view text)
{
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// A reading position over one model block.
class Cursor {
public:
    explicit Cursor(std::string_view text) : m_text(text) {}

    // Discards the text before the next '<' (nothing when there is none).
    void skip()
    {
        const size_t next = m_text.find('<');
        if (next != npos)
            m_text.remove_prefix(next);
    }
    bool expect(std::string_view tag)
    {
        if (m_text.substr(0, tag.size()) != tag)
            return false;
        m_text.remove_prefix(tag.size());
        return true;
    }
    bool startsWith(std::string_view tag) const { return m_text.substr(0, tag.size()) == tag; }
    // The text up to `delimiter`, which is consumed too; nullopt when the
    // delimiter does not come before `stop` (npos: anywhere).
    std::optional<std::string_view> until(char delimiter, char stop = 0)
    {
        const size_t at = m_text.find(delimiter);
        if (at == npos)
            return std::nullopt;
        if (stop != 0) {
            const size_t stopAt = m_text.find(stop);
            if (stopAt != npos && stopAt < at)
                return std::nullopt;
        }
        const std::string_view value = m_text.substr(0, at);
        m_text.remove_prefix(at + 1);
        return value;
    }
    // The text up to `tag` (not consumed).
    std::optional<std::string_view> before(std::string_view tag)
    {
        const size_t at = m_text.find(tag);
        if (at == npos)
            return std::nullopt;
        const std::string_view value = m_text.substr(0, at);
        m_text.remove_prefix(at);
        return value;
    }
    void drop(size_t count) { m_text.remove_prefix(std::min(count, m_text.size())); }
    // True when a '(' comes before the next '<'.
    bool tupleNext() const
    {
        const size_t open = m_text.find('(');
        return open != npos && open < m_text.find('<');
    }
    bool contains(std::string_view tag) const { return m_text.find(tag) != npos; }

private:
    std::string_view m_text;
};

uint32_t u32(std::string_view text)
{
    return static_cast<uint32_t>(leadingNumber(text));
}

int32_t i32(std::string_view text)
{
    return static_cast<int32_t>(static_cast<uint32_t>(leadingNumber(text)));
}

// "NAME-ID>" after a start tag: the id; nullopt (with `nameMissing` telling
// which part) when a delimiter is absent.
std::optional<uint32_t> nameAndId(Cursor& cur, bool& nameMissing)
{
    nameMissing = !cur.until('-', '>');
    if (nameMissing)
        return std::nullopt;
    const auto id = cur.until('>');
    if (!id)
        return std::nullopt;
    return u32(*id);
}

// "<tag:" N ">" "</tag>" with the end tag following directly.
enum class FlagResult { Ok, NoStart, NoValue, NoEnd };
FlagResult readFlag(Cursor& cur, std::string_view start, std::string_view end, bool& flag)
{
    cur.skip();
    if (!cur.expect(start))
        return FlagResult::NoStart;
    const auto value = cur.until('>', '<');
    if (!value)
        return FlagResult::NoValue;
    if (!cur.expect(end))
        return FlagResult::NoEnd;
    flag = leadingNumber(*value) != 0;
    return FlagResult::Ok;
}

// "(" n numbers each followed by "," then a last number ")"; no part empty.
std::optional<std::vector<int32_t>> readTuple(Cursor& cur, size_t commaNumbers)
{
    if (!cur.until('('))
        return std::nullopt;
    std::vector<int32_t> numbers;
    for (size_t i = 0; i < commaNumbers; ++i) {
        const auto part = cur.until(',', ')');
        if (!part || blank(*part))
            return std::nullopt;
        numbers.push_back(i32(*part));
    }
    const auto last = cur.until(')', '<');
    if (!last || blank(*last))
        return std::nullopt;
    numbers.push_back(i32(*last));
    return numbers;
}

// Pairs (VALUE, FLAG) between a list's start tag and its end tag.
bool readValueFlags(Cursor& cur, std::vector<TrovValueFlag>& out)
{
    while (cur.tupleNext()) {
        const auto tuple = readTuple(cur, 1);
        if (!tuple)
            return false;
        out.push_back({(*tuple)[0], (*tuple)[1] != 0});
    }
    return true;
}

// Messages of the three rule flags, by failure and then by flag.
struct FlagTexts {
    const char* noStart[3];
    const char* noValue[3];
    const char* noEnd[3];  // the model name follows the ids
};

class ModelParser {
public:
    ModelParser(std::string_view block, TrovModelEntry& model) : cur(block), model(model) {}

    bool run();

private:
    bool capability(TrovCapabilityEntry& cap);
    bool description(TrovCapabilityEntry& cap);
    bool resourceStrings(TrovCapabilityEntry& cap);
    bool operations(TrovCapabilityEntry& cap);
    bool interval(TrovCapabilityEntry& cap);
    bool observerCaps(TrovCapabilityEntry& cap);
    bool observerEnumCaps(TrovCapabilityEntry& cap);
    bool idList(TrovCapabilityEntry& cap, bool update);
    bool combineCaps(TrovCapabilityEntry& cap);
    bool deviceCommand(TrovCapabilityEntry& cap);
    // The applicable, enumchanged and operationcheck elements of a rule.
    template <class... Ids>
    bool threeFlags(bool& applicable, bool& enumChange, bool& operationCheck, const FlagTexts& texts, Ids... ids);
    bool valueFlagMap(std::string_view start, std::string_view end, std::vector<TrovValueFlag>& out, uint32_t capId,
                      const char* startMissing, const char* endMissing, const char* endTagMissing, uint32_t mainId);
    bool tupleMap(std::string_view start, std::string_view end, size_t ids, std::vector<TrovValueCombination>& out,
                  uint32_t capId, const char* startMissing, const char* endMissing, const char* endTagMissing);

    Cursor cur;
    TrovModelEntry& model;
};

template <class... Ids>
bool ModelParser::threeFlags(bool& applicable, bool& enumChange, bool& operationCheck, const FlagTexts& texts,
                             Ids... ids)
{
    static constexpr std::string_view kStart[3] = {"<applicable:", "<enumchanged:", "<operationcheck:"};
    static constexpr std::string_view kEnd[3] = {"</applicable>", "</enumchanged>", "</operationcheck>"};
    bool* fields[3] = {&applicable, &enumChange, &operationCheck};
    for (size_t i = 0; i < 3; ++i) {
        switch (readFlag(cur, kStart[i], kEnd[i], *fields[i])) {
        case FlagResult::Ok:
            continue;
        case FlagResult::NoStart:
            logText(__LINE__, texts.noStart[i], ids...);
            return false;
        case FlagResult::NoValue:
            logText(__LINE__, texts.noValue[i], ids...);
            return false;
        case FlagResult::NoEnd:
            logText(__LINE__, texts.noEnd[i], ids..., model.name.c_str());
            return false;
        }
    }
    return true;
}

bool ModelParser::run()
{
    if (!cur.expect("<model:")) {
        logText(__LINE__, "Invalid Model.");
        return false;
    }
    const auto name = cur.until('>');
    if (!name || name->empty()) {
        logText(__LINE__, "Invalid Model.");
        return false;
    }
    model.name = std::string(*name);
    const char* modelName = model.name.c_str();
    cur.skip();
    if (cur.expect("<version>")) {
        const auto version = cur.before("<");
        if (!version) {
            logText(__LINE__, "version end start tag not found model name = %s", modelName);
            return false;
        }
        model.version = std::string(*version);
        if (!cur.expect("</version>")) {
            logText(__LINE__, "version end tag not found model name = %s", modelName);
            cur.drop(std::string_view("</version>").size());
        }
    }
    model.modelBit = ModelNameToModelBit(model.name, model.version);

    cur.skip();
    if (!cur.expect("<support>")) {
        logText(__LINE__, "<support> not found.");
        return false;
    }
    const auto support = cur.before("<");
    if (!support) {
        logText(__LINE__, "support end start tag not found model name = %s", modelName);
        return false;
    }
    model.support = i32(*support);
    if (!cur.expect("</support>")) {
        logText(__LINE__, "support end tag not found model name = %s", modelName);
        cur.drop(std::string_view("</support>").size());
    }

    cur.skip();
    if (!cur.expect("<lvheader>")) {
        logText(__LINE__, "<lvheader> not found.");
        return false;
    }
    const auto header = cur.before("<");
    if (!header) {
        logText(__LINE__, "lvheader end start tag not found model name = %s", modelName);
        return false;
    }
    model.liveViewHeaderSize = u32(*header);
    if (model.liveViewHeaderSize == 0) {
        logText(__LINE__, "lvheader size is 0 for model name = %s", modelName);
        return false;
    }
    if (!cur.expect("</lvheader>")) {
        logText(__LINE__, "lvheader end tag not found model name = %s", modelName);
        cur.drop(std::string_view("</lvheader>").size());
    }

    cur.skip();
    if (!cur.expect("<caplist>")) {
        logText(__LINE__, "caplist not found.");
        return false;
    }
    if (!cur.contains("</caplist>")) {
        logText(__LINE__, "caplist end not found.");
        return false;
    }
    for (;;) {
        cur.skip();
        if (cur.expect("</caplist>"))
            break;
        TrovCapabilityEntry cap;
        if (!capability(cap))
            return false;
        model.capabilities.push_back(std::move(cap));
    }
    cur.skip();
    if (!cur.expect("</model>")) {
        logText(__LINE__, "end Model not found.");
        return false;
    }
    return true;
}

bool ModelParser::capability(TrovCapabilityEntry& cap)
{
    if (!cur.expect("<capability:")) {
        logText(__LINE__, "capability start not found.");
        return false;
    }
    bool nameMissing = false;
    const auto id = nameAndId(cur, nameMissing);
    if (!id) {
        logText(__LINE__, nameMissing ? "capability name not found." : "capability id not found.");
        return false;
    }
    cap.capId = *id;
    if (!description(cap) || !resourceStrings(cap) || !operations(cap) || !interval(cap) || !observerCaps(cap) ||
        !observerEnumCaps(cap) || !idList(cap, true) || !idList(cap, false) || !combineCaps(cap) ||
        !deviceCommand(cap))
        return false;
    cur.skip();
    if (!cur.expect("</capability>")) {
        logText(__LINE__, "capability end not found.");
        return false;
    }
    return true;
}

bool ModelParser::description(TrovCapabilityEntry& cap)
{
    cur.skip();
    if (!cur.expect("<description>")) {
        logText(__LINE__, "description tag not found for CapId %d", cap.capId);
        return false;
    }
    const auto value = cur.until(',', '<');
    if (!value) {
        logText(__LINE__, "description value not found for CapId %d", cap.capId);
        return false;
    }
    const auto resourceId = cur.until(',', '<');
    if (!resourceId) {
        logText(__LINE__, "description id not found for CapId %d", cap.capId);
        return false;
    }
    cap.descriptionValue = u32(*value);
    cap.descriptionId = u32(*resourceId);
    if (!cur.until('"', '<')) {
        logText(__LINE__, "description end tag not found for CapId %d", cap.capId);
        return false;
    }
    const auto text = cur.until('"');
    if (!text || !cur.expect("</description>")) {
        logText(__LINE__, "description end tag not found for CapId %d", cap.capId);
        return false;
    }
    cap.description = std::string(*text);
    return true;
}

bool ModelParser::resourceStrings(TrovCapabilityEntry& cap)
{
    cur.skip();
    if (!cur.expect("<resourcestringList>"))
        return true;  // optional
    for (;;) {
        cur.skip();
        if (cur.expect("</resourcestringList>"))
            return true;
        if (!cur.expect("<resourcestring>")) {
            logText(__LINE__, "<resourcestring> start not found.");
            return false;
        }
        TrovResourceString entry;
        const auto value = cur.until(',', '<');
        if (!value) {
            logText(__LINE__, "resourcestring value not found for CapId %d", cap.capId);
            return false;
        }
        const auto id = cur.until(',', '<');
        if (!id) {
            logText(__LINE__, "resourcestring id not found for CapId %d", cap.capId);
            return false;
        }
        entry.resourceValue = u32(*value);
        entry.marker = i32(*id);
        const auto text = cur.until('"', '<') ? cur.until('"') : std::nullopt;
        if (!text) {
            logText(__LINE__, "resourcestring end tag not found for CapId %d", cap.capId);
            return false;
        }
        entry.text = std::string(*text);
        constexpr std::string_view kEnd = "</resourcestring>";
        if (!cur.startsWith(kEnd) && cur.until(',', '<')) {
            const auto condition = cur.until(',', '<');
            if (!condition) {
                logText(__LINE__, "resourcestring capid not found for CapId %d", cap.capId);
                return false;
            }
            const auto conditionValue = cur.before(kEnd);
            if (!conditionValue) {
                logText(__LINE__, "resourcestring cap value not found for CapId %d", cap.capId);
                return false;
            }
            entry.conditionCapId = u32(*condition);
            entry.conditionValue = i32(*conditionValue);
        }
        if (!cur.expect(kEnd)) {
            logText(__LINE__, "resourcestring end tag not found for CapId %d", cap.capId);
            return false;
        }
        cap.resourceStrings.push_back(std::move(entry));
    }
}

bool ModelParser::operations(TrovCapabilityEntry& cap)
{
    struct Operation {
        std::string_view start, end;
        uint32_t* field;
        const char *noStart, *noValue, *noEnd;
    };
    const Operation ops[] = {
        {"<defoperation:", "</defoperation>", &cap.defaultOperation, "defoperation start tag not found for CapId %d",
         "defoperation not found for CapId %d", "defoperation end tag not found for CapId %d"},
        {"<allowedoperation:", "</allowedoperation>", &cap.allowedOperation,
         "allowedoperation start tag not found for CapId %d", "allowedoperation not found for CapId %d",
         "allowedoperation end tag not found for CapId %d"},
    };
    for (const Operation& op : ops) {
        cur.skip();
        if (!cur.expect(op.start)) {
            logText(__LINE__, op.noStart, cap.capId);
            return false;
        }
        const auto value = cur.until('>', '<');
        if (!value) {
            logText(__LINE__, op.noValue, cap.capId);
            return false;
        }
        if (!cur.expect(op.end)) {
            logText(__LINE__, op.noEnd, cap.capId);
            return false;
        }
        *op.field = u32(*value);
    }
    return true;
}

bool ModelParser::interval(TrovCapabilityEntry& cap)
{
    cur.skip();
    if (!cur.expect("<interval:"))
        return true;  // optional
    bool nameMissing = false;
    const auto id = nameAndId(cur, nameMissing);
    if (!id) {
        logText(__LINE__, nameMissing ? "interval capability name not found." : "interval capability id not found.");
        return false;
    }
    cap.interval = *id;
    while (cur.tupleNext()) {
        const auto pair = readTuple(cur, 1);
        if (!pair) {
            logText(__LINE__, "interval end not found for CapId %d", cap.capId);
            return false;
        }
        cap.intervalPairs.push_back({static_cast<uint32_t>((*pair)[0]), (*pair)[1]});
    }
    cur.skip();
    if (!cur.expect("</interval>")) {
        logText(__LINE__, "interval end tag not found for CapId %d", cap.capId);
        return false;
    }
    return true;
}

bool ModelParser::valueFlagMap(std::string_view start, std::string_view end, std::vector<TrovValueFlag>& out,
                               uint32_t capId, const char* startMissing, const char* endMissing,
                               const char* endTagMissing, uint32_t mainId)
{
    cur.skip();
    if (!cur.expect(start)) {
        logText(__LINE__, startMissing, capId, mainId);
        return false;
    }
    if (!readValueFlags(cur, out)) {
        logText(__LINE__, endMissing, capId, mainId);
        return false;
    }
    cur.skip();
    if (!cur.expect(end)) {
        logText(__LINE__, endTagMissing, capId, mainId);
        return false;
    }
    return true;
}

bool ModelParser::observerCaps(TrovCapabilityEntry& cap)
{
    cur.skip();
    if (!cur.expect("<observercapList>")) {
        logText(__LINE__, "observercapList start tag not found for CapId %d", cap.capId);
        return false;
    }
    for (;;) {
        cur.skip();
        if (cur.expect("</observercapList>"))
            return true;
        if (!cur.expect("<observercapability:")) {
            logText(__LINE__, "observercapability start not found.");
            return false;
        }
        TrovObserverRule rule;
        bool nameMissing = false;
        const auto id = nameAndId(cur, nameMissing);
        if (!id) {
            logText(__LINE__, nameMissing ? "observer capability name not found." : "observer capability id not found.");
            return false;
        }
        rule.observedCapId = *id;
        const FlagTexts texts = {
            {"applicable start tag not found for observer CapId %d, Main CapId = %d",
             "enumchanged start tag not found for observer CapId %d, Main CapId = %d",
             "operationcheck start tag not found for observer CapId %d, Main CapId = %d"},
            {"applicability not found for observer CapId %d, Main CapId = %d",
             "enumchanged not found for observer CapId %d, Main CapId = %d",
             "operationcheck not found for observer CapId %d, Main CapId = %d"},
            {"applicability end tag not found for observer CapId %d, Main CapId = %d",
             "enumchanged end tag not found for observer CapId %d, Main CapId = %d",
             "operationcheck end tag not found for observer CapId %d, Main CapId = %d ModelName %s"},
        };
        if (!threeFlags(rule.applicable, rule.enumChange, rule.operationCheck, texts, rule.observedCapId, cap.capId))
            return false;
        if (!valueFlagMap("<valueoperationmap>", "</valueoperationmap>", rule.valueOperationMap, cap.capId,
                          "valueoperationmap start tag not found for CapId %d",
                          "valueoperationmap end not found for CapId %d",
                          "valueoperationmap end tag not found for CapId %d", 0) ||
            !valueFlagMap("<enumchangedvaluemap>", "</enumchangedvaluemap>", rule.enumChangeMap, cap.capId,
                          "enumchangedvaluemap start tag not found for CapId %d",
                          "enumchangedvaluemap end not found for CapId %d",
                          "enumchangedvaluemap end tag not found for CapId %d", 0))
            return false;
        cur.skip();
        if (!cur.expect("</observercapability>")) {
            logText(__LINE__, "observercapability end not found.");
            return false;
        }
        cap.observerRules.push_back(std::move(rule));
    }
}

bool ModelParser::observerEnumCaps(TrovCapabilityEntry& cap)
{
    cur.skip();
    if (!cur.expect("<observerenumcapList>")) {
        logText(__LINE__, "observerenumcapList start tag not found for CapId %d", cap.capId);
        return false;
    }
    for (;;) {
        cur.skip();
        if (cur.expect("</observerenumcapList>"))
            return true;
        if (!cur.expect("<observerenumcap:")) {
            logText(__LINE__, "observerenumcap start not found.");
            return false;
        }
        TrovEnumObserverRule rule;
        bool nameMissing = false;
        const auto id = nameAndId(cur, nameMissing);
        if (!id) {
            if (nameMissing)
                logText(__LINE__, "observerenumcap capability name not found.");
            else
                logText(__LINE__, "observerenumcap capability id not found for Main capability %d", cap.capId);
            return false;
        }
        rule.capId = *id;
        if (!valueFlagMap("<valueoperationmap>", "</valueoperationmap>", rule.valueOperationMap, rule.capId,
                          "valueoperationmap start tag not found for ObserverEnumCapability %d Main CapId %d",
                          "valueoperationmap end not found for ObserverEnumCapability %d Main CapId %d",
                          "valueoperationmap end tag not found for ObserverEnumCapability %d Main CapId %d",
                          cap.capId))
            return false;
        cur.skip();
        if (!cur.expect("</observerenumcap>")) {
            logText(__LINE__, "observerenumcap end tag not found for ObserverEnumCapability %d Main CapId %d",
                    rule.capId, cap.capId);
            return false;
        }
        cap.enumObserverRules.push_back(std::move(rule));
    }
}

bool ModelParser::idList(TrovCapabilityEntry& cap, bool update)
{
    const std::string_view listStart = update ? "<updateCapList>" : "<detachobservercaplist>";
    const std::string_view listEnd = update ? "</updateCapList>" : "</detachobservercaplist>";
    const std::string_view itemStart = update ? "<updatecapability:" : "<detachcapability:";
    const std::string_view itemEnd = update ? "</updatecapability>" : "</detachcapability>";
    const char* word = update ? "updatecapability" : "detachcapability";
    std::vector<uint32_t>& out = update ? cap.updateCapIds : cap.detachCapIds;

    cur.skip();
    if (!cur.expect(listStart)) {
        logText(__LINE__, update ? "updateCapList not found for capability %d"
                                 : "detachobservercaplist not found for capability %d",
                cap.capId);
        return false;
    }
    if (!cur.contains(listEnd)) {
        logText(__LINE__, update ? "updateCapList end not found for capability %d"
                                 : "detachobservercaplist end not found for capability %d",
                cap.capId);
        return false;
    }
    for (;;) {
        cur.skip();
        if (cur.expect(listEnd))
            return true;
        if (!cur.expect(itemStart)) {
            logText(__LINE__, (std::string(word) + " start not found  for capability %d").c_str(), cap.capId);
            return false;
        }
        bool nameMissing = false;
        const auto id = nameAndId(cur, nameMissing);
        if (!id) {
            logText(__LINE__,
                    (std::string(word) + (nameMissing ? " name not found  for capability %d"
                                                      : " id not found  for capability %d"))
                        .c_str(),
                    cap.capId);
            return false;
        }
        if (!cur.expect(itemEnd)) {
            logText(__LINE__, (std::string(word) + " end tag not found for " + word + " %d Main capability %d").c_str(),
                    *id, cap.capId);
            return false;
        }
        out.push_back(*id);
    }
}

bool ModelParser::tupleMap(std::string_view start, std::string_view end, size_t ids,
                           std::vector<TrovValueCombination>& out, uint32_t capId, const char* startMissing,
                           const char* endMissing, const char* endTagMissing)
{
    cur.skip();
    if (!cur.expect(start)) {
        logText(__LINE__, startMissing, capId);
        return false;
    }
    while (cur.tupleNext()) {
        auto tuple = readTuple(cur, ids);
        if (!tuple) {
            logText(__LINE__, endMissing, capId);
            return false;
        }
        const bool flag = tuple->back() != 0;
        tuple->pop_back();
        out.push_back({std::move(*tuple), flag});
    }
    cur.skip();
    if (!cur.expect(end)) {
        logText(__LINE__, endTagMissing, capId);
        return false;
    }
    return true;
}

bool ModelParser::combineCaps(TrovCapabilityEntry& cap)
{
    cur.skip();
    if (!cur.expect("<observercombinecapList>")) {
        logText(__LINE__, "observercombinecapList not found for capability %d", cap.capId);
        return false;
    }
    if (!cur.contains("</observercombinecapList>")) {
        logText(__LINE__, "observercombinecapList end not found for capability %d", cap.capId);
        return false;
    }
    for (;;) {
        cur.skip();
        if (cur.expect("</observercombinecapList>"))
            return true;
        if (!cur.expect("<observercombinecap:")) {
            logText(__LINE__, "observercombinecap start not found  for capability %d", cap.capId);
            return false;
        }
        const auto idsText = cur.until('>', '<');
        if (!idsText) {
            logText(__LINE__, "observercombinecap end not found for capability %d", cap.capId);
            return false;
        }
        TrovCombineRule rule;
        std::string_view items = *idsText;
        bool invalid = false;
        while (!items.empty()) {
            const size_t comma = items.find(',');
            const std::string_view item = items.substr(0, comma);
            const size_t dash = item.find('-');
            if (dash == npos)
                invalid = true;
            else
                rule.capIds.push_back(u32(item.substr(dash + 1)));
            items = comma == npos ? std::string_view() : items.substr(comma + 1);
        }
        if (invalid || rule.capIds.size() < 2) {
            logText(__LINE__, "Invalid entry in observercombinecap Main CapId = %d", cap.capId);
            return false;
        }
        const FlagTexts texts = {
            {"applicable start tag not found for observercombined CapId, Main CapId = %d",
             "enumchanged start tag not found for observercombined CapId, Main CapId = %d",
             "operationcheck start tag not found for observercombined CapId, Main CapId = %d"},
            {"applicability not found for observercombined CapId, Main CapId = %d",
             "enumchanged not found for observercombined CapId, Main CapId = %d",
             "operationcheck not found for observercombined CapId, Main CapId = %d"},
            {"applicability end tag not found for observercombined CapId, Main CapId = %d",
             "enumchanged end tag not found for observercombined CapId, Main CapId = %d",
             "operationcheck end tag not found for observercombined CapId, Main CapId = %d chModelName %s"},
        };
        if (!threeFlags(rule.applicable, rule.enumChange, rule.operationCheck, texts, cap.capId))
            return false;
        const size_t k = rule.capIds.size();
        if (!tupleMap("<valueoperationmap>", "</valueoperationmap>", k, rule.valueOperationMap, cap.capId,
                      "valueoperationmap start tag not found for CapId %d", "valueoperationmap end not found for CapId %d",
                      "valueoperationmap end tag not found for CapId %d") ||
            !tupleMap("<enumchangedvaluemap>", "</enumchangedvaluemap>", k, rule.enumChangeMap, cap.capId,
                      "enumchangedvaluemap start tag not found for CapId %d",
                      "enumchangedvaluemap end not found for CapId %d",
                      "enumchangedvaluemap end tag not found for CapId %d"))
            return false;
        cur.skip();
        if (cur.expect("<resourceconversion>")) {
            while (cur.tupleNext()) {
                const auto tuple = readTuple(cur, k + 1);
                if (!tuple) {
                    logText(__LINE__, "resourceconversion end not found for CapId %d", cap.capId);
                    return false;
                }
                rule.resourceConversion.push_back({*tuple, false});
            }
            if (!cur.expect("</resourceconversion>")) {
                logText(__LINE__, "resourceconversion end not found.");
                return false;
            }
        }
        cur.skip();
        if (!cur.expect("</observercombinecap>")) {
            logText(__LINE__, "observercombinecap end not found.");
            return false;
        }
        cap.combineRules.push_back(std::move(rule));
    }
}

bool ModelParser::deviceCommand(TrovCapabilityEntry& cap)
{
    cur.skip();
    if (!cur.expect("<DeviceCommand>")) {
        logText(__LINE__, "DeviceCommand not found for capability %d", cap.capId);
        return false;
    }
    struct Part {
        uint32_t* field;
        const char* missing;
    };
    const Part parts[] = {
        {&cap.deviceCommand, "DeviceCommand command not found for capability %d"},
        {&cap.deviceParam1, "DeviceCommand param1 not found for capability %d"},
        {&cap.deviceParam2, "DeviceCommand param2 not found for capability %d"},
        {&cap.deviceParam3, "DeviceCommand param3 not found for capability %d"},
    };
    for (const Part& part : parts) {
        const auto value = cur.until(',', '<');
        if (!value) {
            logText(__LINE__, part.missing, cap.capId);
            return false;
        }
        *part.field = u32(*value);
    }
    const auto type = cur.before("</DeviceCommand>");
    if (!type) {
        logText(__LINE__, "DeviceCommand type not found for capability %d", cap.capId);
        return false;
    }
    cap.deviceType = u32(*type);
    if (!cur.expect("</DeviceCommand>")) {
        logText(__LINE__, "DeviceCommand end tag end not found for capability %d", cap.capId);
        return false;
    }
    return true;
}

} // namespace

int64_t leadingNumber(std::string_view text)
{
    size_t p = 0;
    while (p < text.size() && std::isspace(static_cast<unsigned char>(text[p])))
        ++p;
    bool negative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-'))
        negative = text[p++] == '-';
    uint64_t value = 0;
    for (; p < text.size() && text[p] >= '0' && text[p] <= '9'; ++p)
        value = (value * 10 + static_cast<uint64_t>(text[p] - '0')) & 0xFFFFFFFFull;
    const int64_t magnitude = static_cast<int64_t>(value);
    return negative ? -magnitude : magnitude;
}

bool parseModelBlock(std::string_view block, TrovModelEntry& model)
{
    return ModelParser(block, model).run();
}

} // namespace trovconfig
