#include "DcConfig.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <mutex>
#include <utility>

#include "DcLog.h"
#include "DcOperations.h"

namespace {

constexpr const char* kUnit = "DcConfig";
constexpr size_t kTextField = 63;

struct ConfigStore {
    std::mutex lock;
    std::vector<std::shared_ptr<DcModelConfig>> list;
    std::shared_ptr<DcModelConfig> current;
    uint32_t currentIndex = 0;
};

ConfigStore& store()
{
    static ConfigStore s;
    return s;
}

constexpr std::array<std::pair<std::string_view, uint32_t>, 14> kModelNames{{
    {"Orvo0051", 1},      {"Orvo51R1", 2},      {"Orvo51R2", 4},      {"Orvo0052", 8},
    {"Orvo52R1", 16},     {"Orvo52R2", 32},     {"Orvo0053", 128},    {"Orvo0054", 256},
    {"Orvo0055", 512},    {"Orvo0056", 1024},   {"Orvo0057", 2048},   {"Orvo57K3", 4096},
    {"Orvo0058", 8192},   {"Orvo0059", 0x4000},
}};

int64_t atolView(std::string_view text)
{
    const std::string copy(text);
    return std::atoll(copy.c_str());
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Drops the text before the next "<"; false when there is none.
bool toNextTag(std::string_view& text)
{
    const size_t at = text.find('<');
    if (at == std::string_view::npos)
        return false;
    text.remove_prefix(at);
    return true;
}

// Reads "(" KEY "," TEXT ")" pairs until the next "(" is missing or lies after
// the next "<". Returns false on a pair that breaks the rules.
template <class Store>
bool readPairs(std::string_view& text, Store store)
{
    for (;;) {
        const size_t open = text.find('(');
        const size_t tag = text.find('<');
        if (open == std::string_view::npos || (tag != std::string_view::npos && open > tag))
            return tag != std::string_view::npos;
        const std::string_view rest = text.substr(open + 1);
        const size_t comma = rest.find(',');
        const size_t close = rest.find(')');
        const size_t nextTag = rest.find('<');
        if (comma == std::string_view::npos || close == std::string_view::npos || comma > close)
            return false;
        if (nextTag != std::string_view::npos && close > nextTag)
            return false;
        const std::string_view key = rest.substr(0, comma);
        const std::string_view value = rest.substr(comma + 1, close - comma - 1);
        if (key.empty() || value.empty())
            return false;
        if (!store(key, value))
            return false;
        text = rest.substr(close + 1);
    }
}

void logBlock(const char* message, uint32_t modelBit, const std::string& name, int line)
{
    dclog::format(message, dclog::kInfo, dclog::kCatConfig, kUnit, "ParseModelConfigFile", line, modelBit,
                  name.c_str());
}

bool readAttributes(std::string_view& text, std::array<std::string_view, 10>& attributes)
{
    const size_t end = text.find('>');
    if (end == std::string_view::npos)
        return false;
    std::string_view list = text.substr(0, end);
    for (size_t i = 0; i < attributes.size(); ++i) {
        const size_t comma = list.find(',');
        const bool last = i + 1 == attributes.size();
        // The last runs to the ">", commas and all; its number is read from its start.
        if (!last && comma == std::string_view::npos)
            return false;
        attributes[i] = last ? list : list.substr(0, comma);
        if (attributes[i].empty())
            return false;
        if (!last)
            list.remove_prefix(comma + 1);
    }
    text.remove_prefix(end + 1);
    return true;
}

bool readPropertyRecord(std::string_view& text, DcPropConfigRecord& record)
{
    text.remove_prefix(std::strlen("<usPropSel:"));
    std::array<std::string_view, 10> a;
    if (!readAttributes(text, a))
        return false;
    record.usPropSel = static_cast<uint16_t>(atolView(a[0]));
    record.ulPtpCode = static_cast<uint32_t>(atolView(a[1]));
    record.usPropKind = static_cast<uint16_t>(atolView(a[2]));
    record.lDefault = static_cast<int32_t>(atolView(a[3]));
    record.lMinimum = static_cast<int32_t>(atolView(a[4]));
    record.lMaximum = static_cast<int32_t>(atolView(a[5]));
    record.bSettable = static_cast<uint8_t>(atolView(a[6]));
    record.bReserved = static_cast<uint8_t>(atolView(a[7]));
    record.usDataTypeCode = static_cast<uint16_t>(atolView(a[8]));
    record.usOpCode = static_cast<uint16_t>(atolView(a[9]));
    if (!toNextTag(text))
        return false;
    if (startsWith(text, "<PropConv>")) {
        text.remove_prefix(std::strlen("<PropConv>"));
        const bool ok = readPairs(text, [&](std::string_view ptp, std::string_view dc) {
            size_t skip = 0;
            while (skip < ptp.size() && static_cast<unsigned char>(ptp[skip]) >= 0x80)
                ++skip;
            ptp.remove_prefix(skip);
            if (ptp.empty() || ptp.size() > kTextField || dc.size() > kTextField)
                return false;
            PropConvEntry entry;
            entry.ulDcValue = static_cast<uint32_t>(atolView(dc));
            entry.dcText = std::string(dc);
            entry.llPtpValue = atolView(ptp);
            entry.ptpText = std::string(ptp);
            record.conversions.push_back(std::move(entry));
            return true;
        });
        if (!ok || !toNextTag(text) || !startsWith(text, "</PropConv>"))
            return false;
        text.remove_prefix(std::strlen("</PropConv>"));
        if (!toNextTag(text))
            return false;
    }
    if (!startsWith(text, "</usPropSel>"))
        return false;
    text.remove_prefix(std::strlen("</usPropSel>"));
    return true;
}

bool readCommand(std::string_view& text, std::map<std::string, uint16_t>& map)
{
    text.remove_prefix(std::strlen("<PTPCommand:"));
    const size_t end = text.find('>');
    const size_t comma = text.find(',');
    if (end == std::string_view::npos || comma == std::string_view::npos || comma == 0 || comma > end)
        return false;
    const uint16_t code = static_cast<uint16_t>(atolView(text.substr(0, comma)));
    const size_t q1 = text.find('"', comma);
    if (q1 == std::string_view::npos)
        return false;
    const size_t q2 = text.find('"', q1 + 1);
    if (q2 == std::string_view::npos || q2 > text.find('>', q1))
        return false;
    map[std::string(text.substr(q1 + 1, q2 - q1 - 1))] = code;
    text.remove_prefix(text.find('>', q2) + 1);
    return true;
}

} // namespace

bool DcModelNameToBit(std::string_view name, uint32_t& modelBit, std::string& nameField)
{
    if (name.size() > kTextField)
        return false;
    for (const auto& [known, bit] : kModelNames) {
        if (known == name) {
            modelBit = bit;
            nameField.clear();
            return true;
        }
    }
    modelBit = 64;
    nameField = std::string(name);
    return true;
}

bool ParseModelConfigFile(std::string_view text)
{
    auto entry = std::make_shared<DcModelConfig>();
    DcModelConfig& model = *entry;
    text.remove_prefix(std::strlen("<model:"));
    const size_t nameEnd = text.find('>');
    if (nameEnd == std::string_view::npos)
        return false;
    if (!DcModelNameToBit(text.substr(0, nameEnd), model.ulCameraModel, model.chModelName))
        return false;
    text.remove_prefix(nameEnd + 1);
    if (text.find("</model>") == std::string_view::npos)
        return false;

    // The version opener: 13 characters from the first "<", not compared.
    const size_t opener = text.find('<');
    const size_t versionEnd = opener == std::string_view::npos || text.size() < opener + 13
                                  ? std::string_view::npos
                                  : text.find('>', opener + 13);
    if (versionEnd == std::string_view::npos) {
        logBlock("%d %d %s %s %d, versionInfo start not found for ulCameraModel = %d, chModelName %s",
                 model.ulCameraModel, model.chModelName, __LINE__);
        return false;
    }
    model.chModelVersion = std::string(text.substr(opener + 13, std::min<size_t>(versionEnd - opener - 13, kTextField)));
    text.remove_prefix(versionEnd + 1);

    if (!toNextTag(text) || !startsWith(text, "<DCCodeDefaultMap:")) {
        logBlock("%d %d %s %s %d, DCCodeDefaultMap: start not found for ulCameraModel = %d, chModelName %s",
                 model.ulCameraModel, model.chModelName, __LINE__);
        return false;
    }
    text.remove_prefix(std::strlen("<DCCodeDefaultMap:"));
    const size_t selectorEnd = text.find('>');
    if (selectorEnd == std::string_view::npos) {
        logBlock("%d %d %s %s %d, DCCodeDefaultMap start not found for ulCameraModel = %d, chModelName %s",
                 model.ulCameraModel, model.chModelName, __LINE__);
        return false;
    }
    model.defaultCodeSelector = static_cast<uint16_t>(atolView(text.substr(0, selectorEnd)));
    text.remove_prefix(selectorEnd + 1);
    const bool defaults = readPairs(text, [&](std::string_view key, std::string_view value) {
        model.DCCodeDefaultMap.emplace(atolView(key), std::string(value));
        return true;
    });
    if (!defaults || !toNextTag(text) || !startsWith(text, "</DCCodeDefaultMap>")) {
        logBlock("%d %d %s %s %d, DCCodeDefaultMap end not found for ulCameraModel = %d, chModelName %s",
                 model.ulCameraModel, model.chModelName, __LINE__);
        return false;
    }
    text.remove_prefix(std::strlen("</DCCodeDefaultMap>"));

    if (!toNextTag(text) || !startsWith(text, "<PTPVendorCmdVersionMap>")) {
        logBlock("%d %d %s %s %d, <PTPVendorCmdVersionMap> not found for ulCameraModel = %d, chModelName %s",
                 model.ulCameraModel, model.chModelName, __LINE__);
        return false;
    }
    text.remove_prefix(std::strlen("<PTPVendorCmdVersionMap>"));
    const bool vendor = readPairs(text, [&](std::string_view key, std::string_view value) {
        model.PTPVendorCmdVersionMap.emplace(static_cast<int32_t>(atolView(key)), std::string(value));
        return true;
    });
    if (!vendor || !toNextTag(text) || !startsWith(text, "</PTPVendorCmdVersionMap>")) {
        logBlock("%d %d %s %s %d, PTPVendorCmdVersionMap end not found for ulCameraModel = %d, chModelName %s",
                 model.ulCameraModel, model.chModelName, __LINE__);
        return false;
    }
    text.remove_prefix(std::strlen("</PTPVendorCmdVersionMap>"));
    if (!toNextTag(text) || !startsWith(text, "</versionInfo>")) {
        logBlock("%d %d %s %s %d, versionInfo end not found for ulCameraModel = %d, chModelName %s",
                 model.ulCameraModel, model.chModelName, __LINE__);
        return false;
    }
    text.remove_prefix(std::strlen("</versionInfo>"));

    for (;;) {
        if (!toNextTag(text))
            return false;
        if (startsWith(text, "<PTPCommandList>"))
            break;
        if (!startsWith(text, "<usPropSel:"))
            return false;
        DcPropConfigRecord record;
        if (!readPropertyRecord(text, record))
            return false;
        model.records.push_back(std::move(record));
    }
    text.remove_prefix(std::strlen("<PTPCommandList>"));
    for (;;) {
        if (!toNextTag(text))
            return false;
        if (startsWith(text, "</PTPCommandList>"))
            break;
        if (!startsWith(text, "<PTPCommand:") || !readCommand(text, model.commandMap))
            return false;
    }
    text.remove_prefix(std::strlen("</PTPCommandList>"));
    {
        std::lock_guard lock(store().lock);
        store().list.push_back(entry);
    }
    return toNextTag(text) && startsWith(text, "</model>");
}

bool ParseConfigFile(std::string text)
{
    for (;;) {
        const size_t first = text.find('<');
        if (first == std::string::npos)
            return true;
        if (text.compare(first, 7, "<model:") != 0) {
            dclog::text(dclog::kInfo, dclog::kCatConfig, kUnit, "ParseConfigFile", __LINE__, "Model Start not found.");
            return false;
        }
        const size_t end = text.find("</model>");
        if (text.size() < 8 || end == std::string::npos || end < first) {
            dclog::text(dclog::kInfo, dclog::kCatConfig, kUnit, "ParseConfigFile", __LINE__, "Model End not found.");
            return false;
        }
        const size_t blockEnd = end + 8;
        const std::string block = text.substr(first, blockEnd - first);
        text.erase(first, blockEnd - first);
        if (!ParseModelConfigFile(block)) {
            dclog::text(dclog::kInfo, dclog::kCatConfig, kUnit, "ParseConfigFile", __LINE__,
                        "ParseModelConfigFile failed.");
            return false;
        }
    }
}

bool LoadConfigFile(const char* path)
{
    const size_t length = path ? std::strlen(path) : 0;
    if (length <= 7 || std::strcmp(path + length - 7, ".config") != 0) {
        dclog::error(kUnit, "LoadConfigFile", __LINE__, "Invalid ConfigFileNamePath");
        return false;
    }
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path, "rb"), &std::fclose);
    if (!file) {
        dclog::error(kUnit, "LoadConfigFile", __LINE__, "Config file not found");
        return false;
    }
    ClearDcModelConfigs();
    std::string text;
    char buffer[8192];
    size_t got = 0;
    try {
        while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
            text.append(buffer, got);
    } catch (const std::bad_alloc&) {
        dclog::error(kUnit, "LoadConfigFile", __LINE__, "Memory allocation fail.");
        return false;
    }
    if (text.empty()) {
        dclog::error(kUnit, "LoadConfigFile", __LINE__, "Empty config file.");
        return false;
    }
    const size_t nul = text.find('\0');
    if (nul != std::string::npos)
        text.resize(nul);
    if (!ParseConfigFile(std::move(text))) {
        dclog::error(kUnit, "LoadConfigFile", __LINE__, " Failed during parsing config file.");
        return false;
    }
    return true;
}

void ClearDcModelConfigs()
{
    std::lock_guard lock(store().lock);
    store().list.clear();
    // The selection goes with the list it points into.
    store().current.reset();
    store().currentIndex = 0;
}

bool SelectDcModelConfig(uint32_t modelBit, const char* modelName, DcSession* session, uint32_t startIndex,
                         bool preOpen)
{
    if (preOpen)
        return false;
    std::shared_ptr<DcModelConfig> found;
    uint32_t index = 0;
    {
        std::lock_guard lock(store().lock);
        store().current.reset();
        store().currentIndex = 0;
        for (uint32_t i = startIndex; i < store().list.size(); ++i) {
            const auto& entry = store().list[i];
            if (entry->ulCameraModel != modelBit)
                continue;
            if (modelBit == 64 && entry->chModelName != (modelName ? modelName : ""))
                continue;
            found = entry;
            index = i;
            break;
        }
    }
    if (!found)
        return false;
    // Every selection starts from the default codes, so a model never
    // inherits the overrides of the model that was connected before it.
    ResetPtpCommandCodes();
    if (session != nullptr) {
        ApplyPtpCommandMap(found->commandMap);
    } else {
        // Without a session only the six property operations follow the model.
        std::map<std::string, uint16_t> propertyCodes;
        for (const char* name : {"STC_GetDevicePropDesc", "STC_GetDevicePropValue", "STC_SetDevicePropValue",
                                 "VUC_GetDevicePropDescEx", "VUC_GetDevicePropValueEx", "VUC_SetDevicePropValueEx"}) {
            const auto it = found->commandMap.find(name);
            if (it != found->commandMap.end())
                propertyCodes.insert(*it);
        }
        ApplyPtpCommandMap(propertyCodes);
    }
    std::lock_guard lock(store().lock);
    store().current = found;
    store().currentIndex = index;
    return true;
}

const std::vector<std::shared_ptr<DcModelConfig>>& DcModelConfigList() { return store().list; }

std::shared_ptr<DcModelConfig> CurrentDcModelConfig()
{
    std::lock_guard lock(store().lock);
    return store().current;
}

uint32_t CurrentDcModelConfigIndex()
{
    std::lock_guard lock(store().lock);
    return store().currentIndex;
}
