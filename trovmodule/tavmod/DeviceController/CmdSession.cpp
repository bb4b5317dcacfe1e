// Commands 3 and 4: claim a camera, open its session and accept it only when
// its firmware version matches an entry of its model; release it again.

#include <unistd.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "DcConfig.h"
#include "DcInternal.h"
#include "DcLog.h"
#include "ptp/ByteReader.h"

namespace {

constexpr const char* kUnit = "Dc_Selector";

void logVersion(const char* format, int line, auto... values)
{
    dclog::format(format, dclog::kInfo, dclog::kCatConfig, kUnit, "CmdOpenSession", line, values...);
}

// The default of the property that names the camera's version; nullopt when
// it cannot be read.
std::optional<int32_t> versionDefault(DcSession* session, const DcModelConfig& entry, bool preOpen)
{
    DcPropParam param{};
    param.ulDeviceNo = 1;
    param.stProp.usPropSel = entry.defaultCodeSelector;
    const DcResult result = getSetPropOn(session, param);
    logVersion(preOpen ? "%d %d %s %s %d Preopen VersionCheck  required for DefaultVersion map. "
                         "stParam.stProp.usPropSel = %d, ulRetVal = %d"
                       : "%d %d %s %s %d VersionCheck required for DefaultVersion map. stParam.stProp.usPropSel = %d, "
                         "ulRetVal = %d",
               __LINE__, entry.defaultCodeSelector, result);
    if (!dcSucceeded(result))
        return std::nullopt;
    logVersion(preOpen ? "%d %d %s %s %d Preopen VersionCheck DefaultVersion map stParam.stProp.lDefault = %d"
                       : "%d %d %s %s %d VersionCheck DefaultVersion map stParam.stProp.lDefault = %d",
               __LINE__, param.stProp.lDefault);
    return param.stProp.lDefault;
}

// The version text the default map gives a default; nullopt when the default
// is not a key. A key's text may be empty: it is still found.
std::optional<std::string> versionOfDefault(const DcModelConfig& entry, int32_t value)
{
    const auto it = entry.DCCodeDefaultMap.find(value);
    if (it == entry.DCCodeDefaultMap.end())
        return std::nullopt;
    return it->second;
}

// The camera's vendor operation codes; nullopt when they cannot be read.
std::optional<std::vector<uint32_t>> vendorCodes(DcSession* session, bool preOpen)
{
    std::vector<uint8_t> data(4096);
    DcPtpCommand command = makeCommand(PtpOp::VUC_GetVendorCodes, data.data(), static_cast<uint32_t>(data.size()));
    command.aulParam[0] = 13;
    const DcResult result = SendSyncCmd(session, command);
    logVersion(preOpen ? "%d %d %s %s %d Preopen VersionCheck VendorPTPCmdVersionMap ulRet = %d"
                       : "%d %d %s %s %d VersionCheck VendorPTPCmdVersionMap ulRet = %d",
               __LINE__, result);
    if (!dcSucceeded(result))
        return std::nullopt;
    solvane::ptp::ByteReader reader(receivedData(command, data.size()));
    std::vector<uint32_t> codes;
    uint32_t count = 0;
    if (!reader.read(count))
        return codes;
    // The count comes from the camera: the codes that arrived are kept.
    for (uint32_t code = 0; codes.size() < count && reader.read(code);)
        codes.push_back(code);
    return codes;
}

std::optional<std::string> versionByVendorCodes(const std::vector<uint32_t>& codes, const DcModelConfig& entry,
                                                bool preOpen)
{
    const char* compared = preOpen ? "%d %d %s %s %d Preopen VersionCheck VendorPTPCmdVersionMap ulCodeCount = %d, "
                                     "aulVendorCodes[%d] = %d, it->first = %d"
                                   : "%d %d %s %s %d VersionCheck VendorPTPCmdVersionMap ulCodeCount = %d, "
                                     "aulVendorCodes[%d] = %d, it->first = %d";
    const int count = static_cast<int>(codes.size());
    for (const auto& [key, text] : entry.PTPVendorCmdVersionMap) {
        // The codes follow the count in the camera's answer: the first is number 1.
        for (int i = 0; i < count; ++i) {
            const uint32_t code = codes[static_cast<size_t>(i)];
            logVersion(compared, __LINE__, count, i + 1, static_cast<int>(code), key);
            if (static_cast<int32_t>(code) == key)
                return text;
        }
    }
    return std::nullopt;
}

void recordPreOpenVersion(DcSession& session, uint32_t deviceID)
{
    const auto& list = DcModelConfigList();
    if (list.empty())
        return;
    std::shared_ptr<DcModelConfig> entry;
    for (const auto& candidate : list) {
        if (candidate->ulCameraModel == session.ulCameraModel &&
            (session.ulCameraModel != 64 || candidate->chModelName == session.chModelName)) {
            entry = candidate;
            break;
        }
    }
    // Without an entry of its model the first entry stands in, unread.
    const bool matched = entry != nullptr;
    if (!matched)
        entry = list.front();
    if (matched && entry->defaultCodeSelector != 0 && !entry->DCCodeDefaultMap.empty()) {
        // Read on the pre-open session itself: it is the camera being asked.
        if (const auto value = versionDefault(&session, *entry, true))
            if (const auto text = versionOfDefault(*entry, *value))
                DRV_SetCameraVersion(deviceID, text->c_str());
    } else if (matched && !entry->PTPVendorCmdVersionMap.empty()) {
        if (const auto codes = vendorCodes(&session, true))
            if (const auto text = versionByVendorCodes(*codes, *entry, true))
                DRV_SetCameraVersion(deviceID, text->c_str());
    } else {
        logVersion("%d %d %s %s %d Preopen Version check not required.", __LINE__);
        DRV_SetCameraVersion(deviceID, entry->chModelVersion.c_str());
    }
}

// The version check of a normal open: 0 when accepted.
DcResult checkVersion(DcSession& session, uint32_t deviceID)
{
    std::shared_ptr<DcModelConfig> entry = CurrentDcModelConfig();
    if (!entry) {
        logVersion("%d %d %s %s %d VersionCheck Camera not supported ", __LINE__);
        return 0x12F50290u;
    }
    bool refused = false;
    bool accepted = false;
    // An entry whose version a map confirmed goes straight to the final test;
    // one taken without a map is still refused when a map read another version.
    bool confirmed = false;
    while (entry) {
        std::optional<std::string> text;
        bool checked = true;
        const char* supported = nullptr;
        if (entry->defaultCodeSelector != 0 && !entry->DCCodeDefaultMap.empty()) {
            if (const auto value = versionDefault(&session, *entry, false)) {
                refused = true;
                text = versionOfDefault(*entry, *value);
            }
            supported = "%d %d %s %s %d Preopen VersionCheck DefaultVersion map bSupported = true";
        } else if (!entry->PTPVendorCmdVersionMap.empty()) {
            if (const auto codes = vendorCodes(&session, false)) {
                refused = true;
                text = versionByVendorCodes(*codes, *entry, false);
            }
            supported = "%d %d %s %s %d VersionCheck VendorPTPCmdVersionMap bSupported = true";
        } else {
            logVersion("%d %d %s %s %d Version check not required.", __LINE__);
            DRV_SetCameraVersion(deviceID, entry->chModelVersion.c_str());
            checked = false;
            accepted = true;
        }
        if (checked && text) {
            logVersion("%d %d %s %s %d VersionCheck Device Version = %s", __LINE__, text->c_str());
            if (*text == entry->chModelVersion) {
                logVersion(supported, __LINE__);
                DRV_SetCameraVersion(deviceID, entry->chModelVersion.c_str());
                accepted = true;
                confirmed = true;
            }
        }
        if (accepted)
            break;
        const uint32_t next = CurrentDcModelConfigIndex() + 1;
        if (!SelectDcModelConfig(session.ulCameraModel, session.chModelName, &session, next, false))
            break;
        entry = CurrentDcModelConfig();
    }
    if (!confirmed && refused) {
        logVersion("%d %d %s %s %d VersionCheck Camera version not supported ", __LINE__);
        return 0x21F5029Du;
    }
    entry = CurrentDcModelConfig();
    const bool read = DRV_GetCameraVersion(deviceID, session.cCameraVersion);
    if (entry && read && entry->chModelVersion == session.cCameraVersion)
        return 0;
    logVersion("%d %d %s %s %d VersionCheck Camera not supported bRes = %d,cCameraVersion = %s,Config "
               "chModelVersion = %s",
               __LINE__, read ? 1 : 0, session.cCameraVersion, entry ? entry->chModelVersion.c_str() : "");
    return 0x21F502ADu;
}

void logSession(const char* text, int line)
{
    dclog::text(dclog::kInfo, dclog::kCatSession, kUnit, "CmdOpenSession", line, text);
}

} // namespace

DcResult CmdOpenSession(void* record)
{
    auto* open = static_cast<DcOpenSession*>(record);
    if (open == nullptr)
        return dcResult(DC_ERR_INVALID_PARAM, Dc_Selector, __LINE__);
    DcControllerState& state = dcState();
    const bool preOpen = open->bPreOpen != 0;
    const uint32_t id = open->ulDcDevID;
    // Test and claim are one step under the inter-process lock.
    if (!preOpen && !ClaimSharedDevice(id)) {
        dclog::error(kUnit, "CmdOpenSession", __LINE__, "DC_ERR_DEVICE_NOT_AVAILABLE");
        return 0x1EF50165u;
    }
    dclog::format("%d %d %s %s %d OpenSession called. Device %d is Available", dclog::kInfo, dclog::kCatSession, kUnit,
                  "CmdOpenSession", __LINE__, id);
    auto giveBack = [&] {
        if (!preOpen)
            ReleaseSharedDevice(id);
    };
    DcDevInfo info{};
    info.ulDcDevID = id;
    if (!DRV_GetCameraData(info)) {
        giveBack();
        dclog::error(kUnit, "CmdOpenSession", __LINE__, "DC_ERR_INVALID_PARAM");
        return 0x02F50176u;
    }
    logSession("Device data found", __LINE__);
    std::unique_ptr<DcSession>& slot = preOpen ? state.PreOpenSession : state.NormalSession;
    replaceSession(slot, std::make_unique<DcSession>());
    DcSession& session = *slot;
    const DcResult opened = DS_Open(session, id, preOpen);
    if (!dcSucceeded(opened)) {
        replaceSession(slot);
        dclog::error(kUnit, "CmdOpenSession", __LINE__, "DS_Open fail.");
        giveBack();
        return opened;
    }
    open->ulSession = 1;
    open->ulModelBit = session.ulCameraModel;
    SelectDcModelConfig(session.ulCameraModel, session.chModelName, &session, 0, preOpen);

    const uint32_t bit = session.ulCameraModel;
    const bool fixedVersion = bit == 2 || bit == 16 || bit == 4 || bit == 32;
    if (fixedVersion) {
        const char* fixed = (bit == 2 || bit == 16) ? "FU1" : "FU2";
        std::strncpy(session.cCameraVersion, fixed, sizeof session.cCameraVersion - 1);
        DRV_SetCameraVersion(id, fixed);
    } else if (preOpen) {
        recordPreOpenVersion(session, id);
    } else {
        const DcResult checked = checkVersion(session, id);
        if (!dcSucceeded(checked)) {
            DS_Close(session, false);
            replaceSession(slot);
            giveBack();
            return checked;
        }
    }
    if (preOpen) {
        logSession("Session open success. Preopen true", __LINE__);
        return opened;
    }
    PreReadInitialize();
    state.connectedDeviceID = id;
    // Only the models with a fixed version name the connected camera.
    if (fixedVersion)
        dclog::format("%d %d %s %s %d Session open success. Preopen false ulConnectDeviceID = %u", dclog::kInfo,
                      dclog::kCatSession, kUnit, "CmdOpenSession", __LINE__, id);
    else
        logSession("Session open success. Preopen false", __LINE__);
    return opened;
}

void ReleaseConnectedDevice()
{
    DcControllerState& state = dcState();
    if (state.connectedDeviceID == 0)
        return;
    ReleaseSharedDevice(state.connectedDeviceID);
    state.connectedDeviceID = 0;
}

DcResult CmdCloseSession(void* record)
{
    auto* close = static_cast<DcCloseSession*>(record);
    if (close == nullptr || close->ulSession != 1) {
        dclog::error(kUnit, "CmdCloseSession", __LINE__, "DC_ERR_INVALID_PARAM");
        return 0x02F5044Au;
    }
    DcControllerState& state = dcState();
    const bool preOpen = close->bPreOpen != 0;
    if (!preOpen)
        PreReadStop();
    std::unique_ptr<DcSession>& slot = preOpen ? state.PreOpenSession : state.NormalSession;
    if (slot) {
        DS_Close(*slot, preOpen);
        replaceSession(slot);
    }
    if (!preOpen)
        ReleaseConnectedDevice();
    dclog::text(dclog::kInfo, dclog::kCatSession, kUnit, "CmdCloseSession", __LINE__,
                preOpen ? "Session close success. bPreOpen true" : "Session close success. bPreOpen false");
    return 0;
}
