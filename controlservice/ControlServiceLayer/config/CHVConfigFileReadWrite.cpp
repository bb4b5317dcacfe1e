#include "CHVConfigFileReadWrite.h"

#include "ConfigText.h"
#include "ConfigFileText.h"
#include "WriteLogMessage.h"

#include <cstring>
#include <map>

using csl::configtext::NumberReader;

namespace {

constexpr const char* kSourceFile = "controlservice/ControlServiceLayer/config/CHVConfigFileReadWrite.cpp";
constexpr std::string_view kModelOpen = "<model";
constexpr std::string_view kModelClose = "</model>";
constexpr std::string_view kVersionOpen = "<version";
constexpr std::string_view kVersionClose = "</version>";
constexpr std::string_view kCapabilityOpen = "<capability";
constexpr std::string_view kCapabilityClose = "</capability>";
constexpr std::string_view kValueClose = "</value>";
constexpr std::string_view kDefaultOpen = "<default:";

constexpr size_t npos = std::string_view::npos;

int32_t keywordKind(std::string_view keyword)
{
    static const std::map<std::string_view, int32_t> kKeywords = {
        {"Model", 1},  {"Version", 2}, {"Capability", 3}, {"Type", 4},          {"range", 5},
        {"enum", 6},   {"string", 7},  {"float", 8},      {"enumEV", 9},        {"namedEnumEV", 10},
        {"namedEnum", 11}, {"enumSpotWB", 12}, {"int", 13},
    };
    const auto found = kKeywords.find(keyword);
    return found == kKeywords.end() ? 0 : found->second;
}

// The text between the first ':' and the first '>' after `from`; empty when
// they are missing or out of order.
std::string_view tagName(std::string_view text, size_t from)
{
    const size_t colon = text.find(':', from);
    const size_t close = text.find('>', from);
    if (colon == npos || close == npos || colon > close)
        return {};
    return text.substr(colon + 1, close - colon - 1);
}

RangeValueIntList readInts(std::string_view text)
{
    RangeValueIntList values;
    NumberReader reader(text);
    while (const auto value = reader.readInt())
        values.push_back(*value);
    return values;
}

// "{a,b}" groups, one after another; numbers after the second are ignored.
template <typename Pair, typename Make>
std::vector<Pair> readGroups(std::string_view text, Make make)
{
    std::vector<Pair> pairs;
    size_t pos = 0;
    while ((pos = text.find('{', pos)) != npos) {
        const size_t close = text.find('}', pos);
        if (close == npos)
            break;
        NumberReader reader(text.substr(pos + 1, close - pos - 1));
        const auto first = reader.readInt();
        const auto second = first ? reader.readInt() : std::nullopt;
        if (!second)
            break;
        pairs.push_back(make(*first, *second));
        pos = close + 1;
    }
    return pairs;
}

RangeValueEvList readEvGroups(std::string_view text)
{
    return readGroups<RangeValueEV>(text, [](int32_t a, int32_t b) { return RangeValueEV {a, b}; });
}

std::unique_ptr<RangeValueData> parseValueText(int32_t kind, std::string_view text, bool asDefault)
{
    auto data = std::make_unique<RangeValueData>();
    switch (kind) {
    case kRangeValueRange: {
        RangeValueRange range;
        if (asDefault) {
            const RangeValueIntList numbers = readInts(text);
            if (!numbers.empty())
                range.third = numbers.back();
        } else {
            NumberReader reader(text);
            RangeValueIntList numbers;
            while (numbers.size() < 3)
                if (const auto value = reader.readInt())
                    numbers.push_back(*value);
                else
                    break;
            if (numbers.size() >= 2) {
                range.lowest = numbers[0];
                range.highest = numbers[1];
                range.third = numbers.size() == 3 ? numbers[2] : 15;
            }
        }
        *data = range;
        break;
    }
    case kRangeValueEnum:
    case kRangeValueInt:
        *data = readInts(text);
        break;
    case kRangeValueString: {
        RangeValueStringList strings;
        const std::string_view cut = text.substr(0, text.find('<'));
        size_t start = 0;
        for (;;) {
            const size_t comma = cut.find(',', start);
            strings.emplace_back(cut.substr(start, comma == npos ? npos : comma - start));
            if (comma == npos)
                break;
            start = comma + 1;
        }
        *data = std::move(strings);
        break;
    }
    case kRangeValueFloat: {
        RangeValueFloatList values;
        NumberReader reader(text);
        while (const auto value = reader.readFloat())
            values.push_back(*value);
        *data = std::move(values);
        break;
    }
    case kRangeValueEnumEV:
        *data = readEvGroups(text);
        break;
    case kRangeValueNamedEnumEV:
    case kRangeValueNamedEnum: {
        const size_t comma = text.find(',');
        const std::string name(text.substr(0, comma));
        const std::string_view rest = comma == npos ? std::string_view() : text.substr(comma + 1);
        if (kind == kRangeValueNamedEnumEV)
            *data = RangeValueNamedEnumEV {name, readEvGroups(rest)};
        else
            *data = RangeValueNamedEnum {name, readInts(rest)};
        break;
    }
    case kRangeValueEnumSpotWB:
        *data = readGroups<RangeValueSpotWB>(text, [](int32_t a, int32_t b) {
            return RangeValueSpotWB {a, static_cast<uint8_t>(b)};
        });
        break;
    default:
        return nullptr;
    }
    return data;
}

const void* dataAddress(const RangeValueData* data)
{
    if (data == nullptr)
        return nullptr;
    return std::visit(
        [](const auto& held) -> const void* {
            if constexpr (std::is_same_v<std::decay_t<decltype(held)>, std::monostate>)
                return nullptr;
            else
                return &held;
        },
        *data);
}

void logIssue(const char* function, int line, const char* issue, const std::string& model,
              const std::string* version)
{
    if (version)
        WriteLogMessage("%d %d %s %s %d %s %s %s", csl::kLogLevelError, csl::kLogCategoryError, kSourceFile,
                        function, line, issue, model.c_str(), version->c_str());
    else
        WriteLogMessage("%d %d %s %s %d %s", csl::kLogLevelError, csl::kLogCategoryError, kSourceFile, function,
                        line, issue);
}

// One capability element's text, from just after "<capability" to its end tag.
RangeValueEntry parseCapability(std::string_view element, const RangeValueSection& section)
{
    RangeValueEntry entry;
    const size_t tagEnd = element.find('>');
    const size_t dash = element.find('-');
    if (dash != npos && tagEnd != npos && dash < tagEnd) {
        NumberReader reader(element.substr(dash + 1, tagEnd - dash - 1));
        entry.capabilityId = reader.readInt().value_or(0);
    }
    if (tagEnd == npos)
        return entry;
    const size_t colon = element.find(':', tagEnd + 1);
    const size_t kindEnd = colon == npos ? npos : element.find('>', colon + 1);
    if (kindEnd == npos)
        return entry;
    entry.kind = keywordKind(element.substr(colon + 1, kindEnd - colon - 1));
    const size_t valueEnd = element.find(kValueClose, kindEnd + 1);
    const std::string_view valueText =
        element.substr(kindEnd + 1, (valueEnd == npos ? element.size() : valueEnd) - kindEnd - 1);
    entry.values = parseValueText(entry.kind, valueText, false);
    if (!entry.values)
        return entry;

    const size_t defaultTag = element.find(kDefaultOpen, valueEnd == npos ? kindEnd : valueEnd);
    if (defaultTag == npos)
        return entry;
    const size_t open = element.find('>', defaultTag + kDefaultOpen.size());
    if (open == npos)
        return entry;
    const size_t close = element.find('<', open + 1);
    const std::string_view defaultText = element.substr(open + 1, (close == npos ? element.size() : close) - open - 1);
    if (defaultText.find('>') != npos)
        logIssue("parse_CapabiltyDefaultValue", __LINE__, "Issue in Default Capability Tag", section.modelName,
                 &section.versionName);
    entry.defaultValue = parseValueText(entry.kind, defaultText, true);
    return entry;
}

void parseCapabilities(std::string_view text, RangeValueSection& section)
{
    size_t pos = 0;
    while ((pos = text.find(kCapabilityOpen, pos)) != npos) {
        const size_t start = pos + kCapabilityOpen.size();
        const size_t end = text.find(kCapabilityClose, start);
        const size_t nested = text.find(kCapabilityOpen, start);
        if (end == npos || (nested != npos && nested < end)) {
            logIssue("parse_CapabilityType", __LINE__, "Issue in Capability Tag", section.modelName,
                     &section.versionName);
            return;
        }
        section.entries.push_back(parseCapability(text.substr(start, end - start), section));
        pos = end + kCapabilityClose.size();
    }
}

void parseVersions(std::string_view model, const std::string& modelName, std::vector<RangeValueSection>& sections)
{
    size_t pos = 0;
    while ((pos = model.find(kVersionOpen, pos)) != npos) {
        const size_t start = pos + kVersionOpen.size();
        const size_t end = model.find(kVersionClose, start);
        if (end == npos)
            return;
        RangeValueSection section;
        section.modelName = modelName;
        section.versionName = std::string(tagName(model.substr(0, end), pos));
        const size_t nested = model.find(kVersionOpen, start);
        if (nested != npos && nested < end)
            logIssue("parse_Version", __LINE__, "Issue in Version Tag", modelName, &section.versionName);
        const size_t tagEnd = model.find('>', start);
        if (tagEnd != npos && tagEnd < end)
            parseCapabilities(model.substr(tagEnd + 1, end - tagEnd - 1), section);
        sections.push_back(std::move(section));
        pos = end + kVersionClose.size();
    }
}

// 0 when the text is empty or every model element is whole; 1 otherwise.
int32_t parseModels(std::string_view text, std::vector<RangeValueSection>& sections)
{
    if (text.empty())
        return 0;
    size_t pos = text.find(kModelOpen);
    if (pos == npos)
        return 1;
    const std::string noVersion;
    for (; pos != npos; pos = text.find(kModelOpen, pos)) {
        const size_t start = pos + kModelOpen.size();
        const size_t end = text.find(kModelClose, start);
        const size_t nested = text.find(kModelOpen, start);
        if (end == npos || (nested != npos && nested < end)) {
            logIssue("parse_Model", __LINE__, "Issue in Model Tag", noVersion, nullptr);
            return 1;
        }
        const std::string modelName(tagName(text.substr(0, end), pos));
        // The rest of the model tag's line is skipped.
        const size_t lineEnd = text.find('\n', start);
        const size_t contentStart = lineEnd == npos || lineEnd > end ? end : lineEnd + 1;
        parseVersions(text.substr(contentStart, end - contentStart), modelName, sections);
        pos = std::min(text.size(), end + kModelClose.size() + 1);
    }
    return 0;
}

} // namespace

CHVConfigFileReadWrite::CHVConfigFileReadWrite()
{
    ResetRefCount();
}

CHVConfigFileReadWrite::~CHVConfigFileReadWrite()
{
    ClearModelEntries();
}

int32_t CHVConfigFileReadWrite::InitializeAllReferences()
{
    const trovconfig::ConfigFileText file = trovconfig::readConfigFileText(m_path, kFileName, kMaxFileSize);
    if (file.status == trovconfig::ConfigFileText::Status::NotFound) {
        WriteLogMessage("%d %d %s %s %d, Range Value config not found.", csl::kLogLevelInfo, csl::kLogCategoryInfo,
                        kSourceFile, "InitializeAllReferences", __LINE__);
        return 1;
    }
    if (file.status != trovconfig::ConfigFileText::Status::Ok)
        return 1;
    return ParseText(file.text);
}

int32_t CHVConfigFileReadWrite::ParseText(std::string_view text)
{
    ClearModelEntries();
    text = text.substr(0, text.find('\0'));
    return parseModels(text, m_sections);
}

bool CHVConfigFileReadWrite::isDeviceExistsInConfig(const char* modelName, const char* versionName) const
{
    if (modelName == nullptr || versionName == nullptr)
        return false;
    bool found = false;
    for (const RangeValueSection& section : m_sections)
        if (section.modelName == modelName && section.versionName == versionName) {
            found = true;
            break;
        }
    WriteLogMessage(found ? "%d %d %s %s %d Connected Camera %s version %s entry found in RangeValue.config by name"
                          : "%d %d %s %s %d Connected Camera %s version %s entry not found in RangeValue.config by name",
                    csl::kLogLevelInfo, csl::kLogCategoryInfo, kSourceFile, "isDeviceExistsInConfig", __LINE__,
                    modelName, versionName);
    return found;
}

std::unique_ptr<RangeValueResult> CHVConfigFileReadWrite::FindCapabilityValues(const char* modelName,
                                                                               const char* versionName,
                                                                               int32_t capabilityId) const
{
    if (modelName == nullptr || versionName == nullptr)
        return nullptr;
    const RangeValueEntry* answer = nullptr;
    for (const RangeValueSection& section : m_sections) {
        if (section.modelName != modelName || section.versionName != versionName)
            continue;
        const RangeValueEntry* inSection = nullptr;
        for (const RangeValueEntry& entry : section.entries) {
            if (entry.capabilityId != capabilityId)
                continue;
            inSection = &entry;
            if (entry.kind >= kRangeValueRange && entry.kind <= kRangeValueInt)
                break;
        }
        if (inSection)
            answer = inSection;
    }
    if (answer == nullptr)
        return nullptr;
    auto result = std::make_unique<RangeValueResult>();
    result->kind = answer->kind;
    if (answer->kind >= kRangeValueRange && answer->kind <= kRangeValueInt) {
        result->values = dataAddress(answer->values.get());
        result->defaultValue = dataAddress(answer->defaultValue.get());
    }
    return result;
}

void CHVConfigFileReadWrite::ClearModelEntries()
{
    m_sections.clear();
}
