// The client-side capability and device lists, the enumerations that fill
// them, and the layer's typed capability reads.
#include "CHVControlService.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "CHVControlServiceUtility.h"
#include "CSLConstants.h"
#include "CSLog.h"
#include "SdkInternal.h"
#include "ShootingRules.h"

using namespace csl;

namespace {

constexpr const char* kFile = cslog::kFileService;

// Pairs the data type number the SDK uses with the size in bytes of one value, for one capability
// type.
struct CapTypeRow {
    uint32_t sdkDataType;
    uint32_t valueBytes;
};
// The position in the table is the capability type itself, so rows cannot be sorted or inserted in
// the middle. Type 2 gives data type 5 with 4 bytes, type 13 gives 14 with 48 bytes, and types 1
// and 15 both give 4 with 1 byte.
constexpr std::array<CapTypeRow, 17> kCapTypeTable = {{
    {0, 0}, {4, 1}, {5, 4}, {6, 4}, {7, 8}, {8, 8}, {9, 8}, {10, 16}, {11, 256},
    {12, 16}, {13, 16}, {15, 32}, {16, 32}, {14, 48}, {19, 65535}, {4, 1}, {20, 524},
}};

// Looked up with FindSortedIndex over the whole array, so a new id belongs at its numeric place
// and not simply at the end.
constexpr uint32_t kHiddenModule[] = {kHvTROVCapability_EventProc, kCapUIRequestProc, kHvTROVCapability_IsAlive,
    kHvTROVCapability_Children, kHvTROVCapability_Name, 0x35};
// Kept in id order for the same search, which is why the white balance entries are not all next to
// each other.
constexpr uint32_t kHiddenSource[] = {kHvTROVCapability_ProgressProc, kHvTROVCapability_EventProc,
    kHvTROVCapability_Children, kHvTROVCapability_Capture, kHvTROVCapability_AFCapture,
    kHvTROVCapability_MovRecInCardStatus, kHvTROVCapability_WBPresetProtect1, kHvTROVCapability_WBPresetProtect2,
    kHvTROVCapability_WBPresetProtect3, kHvTROVCapability_WBPresetProtect4, kHvTROVCapability_MovieReleaseButton,
    kHvTROVCapability_WBPresetProtect5, kHvTROVCapability_WBPresetProtect6, kHvTROVCapability_MovieWBPresetProtect1,
    kHvTROVCapability_MovieWBPresetProtect2, kHvTROVCapability_MovieWBPresetProtect3,
    kHvTROVCapability_MovieWBPresetProtect4, kHvTROVCapability_MovieWBPresetProtect5,
    kHvTROVCapability_MovieWBPresetProtect6, kHvTROVCapability_CaptureAsync, kHvTROVCapability_AFCaptureAsync};

} // namespace

// Translates by plain indexing. On false neither output is written, so a caller has to test the
// result before using them.
bool sdkTypeForCapabilityType(uint32_t capabilityType, uint32_t* sdkDataType, uint32_t* valueBytes)
{
    // With 17 rows, type 16 is the last one accepted and 17 is refused.
    if (capabilityType >= kCapTypeTable.size()) {
        return false;
    }
    *sdkDataType = kCapTypeTable[capabilityType].sdkDataType;
    *valueBytes = kCapTypeTable[capabilityType].valueBytes;
    return true;
}

// The answer depends on the owner: the same id can be hidden for the module and listed for a
// source. Owners of another kind, including the 0 used for a null object, hide nothing.
bool IsHiddenCapability(uint32_t ownerKind, uint32_t capabilityId)
{
    if (ownerKind == kHvTROVObjectKind_Module) {
        // The search takes the last index, not the length, as its upper bound, and 0xFFFFFFFF is
        // its answer for an absent id.
        return FindSortedIndex(kHiddenModule, 0, std::size(kHiddenModule) - 1, capabilityId) != 0xFFFFFFFFu;
    }
    if (ownerKind == kHvTROVObjectKind_Source) {
        return FindSortedIndex(kHiddenSource, 0, std::size(kHiddenSource) - 1, capabilityId) != 0xFFFFFFFFu;
    }
    return false;
}

// --- enumerations -------------------------------------------------------------

int32_t CHVControlService::enumerate(bool devices, tagHvTROVObject* object, void** header)
{
    *header = nullptr;
    // Both enumerations run the same count-and-fill steps. The member pointers tell the template
    // which input field takes the list and which list fields hold the count and the entries.
    return devices ? enumerateInto(kGwCmdEnumDevices, object, &tagHvTROVEnumDevicesInput::pDeviceList,
                                   &tagHvTROVEnumDevices::ulCount, &tagHvTROVEnumDevices::pDevices,
                                   reinterpret_cast<tagHvTROVEnumDevices**>(header))
                   : enumerateInto(kGwCmdEnumCapabilities, object, &tagHvTROVEnumCapInput::pCapList,
                                   &tagHvTROVEnumCapInfo::ulCapCount, &tagHvTROVEnumCapInfo::pCapInfo,
                                   reinterpret_cast<tagHvTROVEnumCapInfo**>(header));
}

// On 0 the caller owns two blocks, the list and its entries, and releases both with mem_free. On
// failure nothing is left allocated and *out is not written.
template <class Input, class List, class Entry>
int32_t CHVControlService::enumerateInto(uint32_t gatewayCommand, tagHvTROVObject* object, List* Input::*listField,
                                         uint32_t List::*countField, Entry* List::*entriesField, List** out)
{
    // Count first, then the entries; again while the count changes between
    // the two, but not for ever.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // A new zeroed list for each attempt keeps a count or entry pointer of the previous
        // attempt from reaching the gateway again.
        auto* list = static_cast<List*>(mem_calloc(sizeof(List)));
        if (list == nullptr) {
            return kHvTROVResult_OutOfMemory;
        }
        Input input{};
        input.pObject = object;
        // The input only points to the list, so the second command below sees the entries array
        // without the input being filled again.
        input.*listField = list;
        int32_t result = executeCommand(gatewayCommand, &input);
        // A count of 0 is a success: the second command is skipped and the list goes out with a
        // null entries pointer.
        if (result == 0 && list->*countField != 0) {
            list->*entriesField =
                static_cast<Entry*>(mem_calloc(static_cast<size_t>(list->*countField) * sizeof(Entry)));
            if (list->*entriesField == nullptr) {
                mem_free(list);
                return kHvTROVResult_OutOfMemory;
            }
            result = executeCommand(gatewayCommand, &input);
            if (result != 0) {
                // Only the entries are released here; the list itself is released by the common
                // failure path below, which also decides whether to try again.
                mem_free(list->*entriesField);
                list->*entriesField = nullptr;
                cslog::writer("%d %d %s %s %d", csl::kLogLevelError, csl::kLogCategoryError, kFile, __func__, __LINE__);
            }
        }
        if (result == 0) {
            *out = list;
            return 0;
        }
        mem_free(list);
        // A count mismatch means the number changed between the two commands, for example 3
        // counted and 4 present at the fill. Another code ends the loop at once.
        if (result != kHvTROVResult_CountMismatch) {
            return result;
        }
    }
    return kHvTROVResult_CountMismatch;
}

// Refreshes the cached device list and, if the caller passes out, also hands over the raw list,
// which the caller then has to free with its entries. When the enumeration fails, the cached
// devices stay as they were and *out is null.
int32_t CHVControlService::enumerateDevices(tagHvTROVObject* module, tagHvTROVEnumDevices** out)
{
    void* header = nullptr;
    int32_t result = enumerate(true, module, &header);
    auto* list = static_cast<tagHvTROVEnumDevices*>(header);
    if (out != nullptr) {
        *out = nullptr;
    }
    if (result != 0) {
        return result;
    }
    // The cache takes copies, so this has to happen before the list is released or given away.
    replaceDeviceList(list->pDevices, list->ulCount);
    if (out != nullptr) {
        *out = list;
    } else {
        mem_free(list->pDevices);
        mem_free(list);
    }
    return 0;
}

// Replaces the whole cache in one step under the lock, so a reader holding m_deviceMutex sees
// either the old or the new list.
void CHVControlService::replaceDeviceList(const tagHvTROVDeviceInfo* devices, uint32_t count)
{
    std::lock_guard lock(m_deviceMutex);
    // A null array is treated as empty whatever the count says, and an empty list clears the
    // cache.
    m_devices.assign(devices, devices + (devices != nullptr ? count : 0));
}

// Merges what this object reports into the shared list, then returns the whole merged list, not
// just the object's own part. A result of 0 can come with a null *out, when the list is empty or
// its copy could not be allocated.
int32_t CHVControlService::enumerateCapabilities(tagHvTROVObject* object, tagHvTROVEnumCapInfo** out)
{
    if (out != nullptr) {
        *out = nullptr;
    }
    void* header = nullptr;
    int32_t result = enumerate(false, object, &header);
    if (result != 0) {
        return result;
    }
    auto* list = static_cast<tagHvTROVEnumCapInfo*>(header);
    // A missing array is merged as zero entries, and a null object gives owner kind 0.
    mergeCapabilities(list->pCapInfo, list->pCapInfo != nullptr ? list->ulCapCount : 0,
                      object != nullptr ? object->ulKind : 0);
    // The merge has copied what it keeps, so the raw list can go before the client's copy is
    // built.
    mem_free(list->pCapInfo);
    mem_free(list);
    if (out != nullptr) {
        *out = buildCapabilityList();
    }
    return 0;
}

// Adds or refreshes entries by capability id alone. Capabilities absent from this enumeration stay
// in the list; removal is left to removeSourceCapabilities and clearCapabilityList.
void CHVControlService::mergeCapabilities(const tagHvTROVCapInfo* infos, uint32_t count, uint32_t ownerKind)
{
    std::lock_guard lock(m_capabilityMutex);
    for (uint32_t i = 0; i < count; ++i) {
        const tagHvTROVCapInfo& info = infos[i];
        uint32_t sdkType = 0;
        uint32_t bytes = 0;
        // A type outside the table or an id hidden for this owner is passed over without an error,
        // so the client never gets it from this list.
        if (!sdkTypeForCapabilityType(info.ulType, &sdkType, &bytes) || IsHiddenCapability(ownerKind, info.ulID)) {
            continue;
        }
        auto it = std::find_if(m_capabilities.begin(), m_capabilities.end(),
                               [&](const CapabilityListEntry& e) { return e.info.ulID == info.ulID; });
        if (it != m_capabilities.end()) {
            // A known id gets new visibility and operations only. Its type, description and owner
            // kind stay from the first report, so an id first seen on the module still counts as
            // the module's after a source reports it too.
            it->info.ulVisibility = info.ulVisibility;
            it->info.ulOperations = info.ulOperations;
            continue;
        }
        CapabilityListEntry entry;
        entry.info = info;
        // Ends the copied description inside its array, even if the reported text filled all of
        // it.
        entry.info.szDescription[sizeof entry.info.szDescription - 1] = '\0';
        entry.sdkDataType = sdkType;
        // Kept so that removeSourceCapabilities can later tell module entries from the rest.
        entry.ownerKind = ownerKind;
        entry.valueBytes = bytes;
        m_capabilities.push_back(entry);
    }
}

// Changes the operations of an entry already listed; an unknown id is ignored, not added. The
// merge lists an id once, so at most one of its entries matches.
void CHVControlService::updateCapabilityOperations(const tagHvTROVCapInfo& info)
{
    std::lock_guard lock(m_capabilityMutex);
    for (auto& entry : m_capabilities) {
        if (entry.info.ulID == info.ulID) {
            entry.info.ulOperations = info.ulOperations;
        }
    }
}

// Makes an independent copy under the lock, which later merges do not touch. The caller frees
// pCapInfo first and then the list.
tagHvTROVEnumCapInfo* CHVControlService::buildCapabilityList()
{
    std::lock_guard lock(m_capabilityMutex);
    if (m_capabilities.empty()) {
        return nullptr;
    }
    auto* list = static_cast<tagHvTROVEnumCapInfo*>(mem_calloc(sizeof(tagHvTROVEnumCapInfo)));
    if (list == nullptr) {
        return nullptr;
    }
    // The recorded allocation size covers the entries array only, without the list header.
    size_t bytes = m_capabilities.size() * sizeof(tagHvTROVCapInfo);
    list->pCapInfo = static_cast<tagHvTROVCapInfo*>(mem_calloc(bytes));
    if (list->pCapInfo == nullptr) {
        mem_free(list);
        return nullptr;
    }
    list->ulCapCount = static_cast<uint32_t>(m_capabilities.size());
    list->ulAllocationSize = static_cast<uint32_t>(bytes);
    for (size_t i = 0; i < m_capabilities.size(); ++i) {
        list->pCapInfo[i] = m_capabilities[i].info;
    }
    return list;
}

void CHVControlService::clearCapabilityList()
{
    std::lock_guard lock(m_capabilityMutex);
    m_capabilities.clear();
}

// Leaves the module's own capabilities in place when the source goes, so they need no new
// enumeration.
void CHVControlService::removeSourceCapabilities()
{
    std::lock_guard lock(m_capabilityMutex);
    m_capabilities.erase(std::remove_if(m_capabilities.begin(), m_capabilities.end(),
                                        [](const CapabilityListEntry& e) {
                                            // Everything not owned by the module goes, including
                                            // entries merged with owner kind 0.
                                            return e.ownerKind != kHvTROVObjectKind_Module;
                                        }),
                         m_capabilities.end());
}

// Copies the entry out while the lock is held, so the caller keeps a snapshot and no pointer into
// the vector, which a merge could reallocate. On false *entry is untouched.
bool CHVControlService::findCapability(uint32_t capabilityId, CapabilityListEntry* entry)
{
    std::lock_guard lock(m_capabilityMutex);
    auto it = std::find_if(m_capabilities.begin(), m_capabilities.end(),
                           [capabilityId](const CapabilityListEntry& e) { return e.info.ulID == capabilityId; });
    if (it == m_capabilities.end()) {
        return false;
    }
    *entry = *it;
    return true;
}

// --- typed reads ------------------------------------------------------------

namespace {

// Reads a value of one data type through GetCapability, hands it to `take`
// and releases it; 0, the read's code, or -126 for another data type.
template <class Take>
int32_t readTyped(uint32_t capabilityId, uint32_t request, uint32_t expectedType, Take take,
                  uint32_t* receivedType = nullptr)
{
    CHVControlService* service = controlService();
    if (service == nullptr) {
        return kHvTROVResult_Unexpected;
    }
    void* raw = nullptr;
    uint32_t dataType = 0;
    int32_t result = sdk::getCapability(*service, capabilityId, request, &raw, &dataType);
    // Reported even when the read fails or the type does not match, so the caller can see what
    // arrived.
    if (receivedType != nullptr) {
        *receivedType = dataType;
    }
    // A success without a value would leave nothing to hand over, so it becomes an error of its
    // own.
    if (result != 0 || raw == nullptr) {
        return result != 0 ? result : kHvTROVResult_Unexpected;
    }
    if (dataType != expectedType) {
        // The value is released by the type it really has, not by the expected one.
        FreeValue(raw, dataType);
        return kHvTROVResult_DataTypeMismatch;
    }
    // The value is gone right after this call, so `take` has to copy what it needs and may not
    // keep the pointer.
    take(raw);
    FreeValue(raw, dataType);
    return 0;
}

} // namespace

// *value is written only on success; on an error it keeps what the caller put there.
int32_t readUnsignedCapability(uint32_t capabilityId, uint32_t* value)
{
    return readTyped(capabilityId, kHvSDKGetSetting_Current, kHvTROVDataType_UnsignedIntegerPtr,
                     [value](void* raw) { *value = *static_cast<uint32_t*>(raw); });
}

int32_t readBooleanCapability(uint32_t capabilityId, bool* value)
{
    // The value is read as one byte, and a nonzero byte gives true.
    return readTyped(capabilityId, kHvSDKGetSetting_Current, kHvTROVDataType_BooleanPtr,
                     [value](void* raw) { *value = *static_cast<uint8_t*>(raw) != 0; });
}

// Asks for the list form, which brings the elements together with the current index. Element type,
// index and count are filled for each enum read; values or texts only for the layouts handled
// below.
int32_t readEnumCapability(uint32_t capabilityId, EnumValue* value, uint32_t* dataType)
{
    return readTyped(capabilityId, kHvSDKGetSetting_List, kHvTROVDataType_Enum, [value](void* raw) {
        const auto* record = static_cast<const tagHvTROVEnum*>(raw);
        *value = EnumValue{};
        value->elementType = record->ulType;
        value->index = record->ulIndex;
        value->count = record->ulCount;
        const auto* bytes = static_cast<const uint8_t*>(record->pData);
        if (bytes != nullptr && record->ulType == kHvTROVEnumType_Unsigned &&
            record->wElementBytes == sizeof(uint32_t)) {
            // Only four-byte unsigned elements are copied. With another width, values stays empty
            // although count is set, so the size of values has to be checked before indexing.
            value->values.resize(record->ulCount);
            std::memcpy(value->values.data(), bytes, record->ulCount * sizeof(uint32_t));
        } else if (bytes != nullptr && record->ulType == kHvTROVEnumType_PackedString) {
            // Consecutive NUL-terminated texts; ulCount is their byte count.
            size_t length = std::min<size_t>(record->ulCount, 1024);
            size_t start = 0;
            for (size_t i = 0; i < length; ++i) {
                // With the five bytes "A", NUL, "B", "C", NUL the loop adds "A" at i = 1 and "BC"
                // at i = 4. A last text whose NUL does not come within the length is not added.
                if (bytes[i] == '\0') {
                    value->texts.emplace_back(reinterpret_cast<const char*>(bytes + start), i - start);
                    start = i + 1;
                }
            }
        }
    }, dataType);
}

int32_t readContinuousShotCount(uint32_t* count, const char* wrongTypeText, const char* function)
{
    uint32_t hdr = 0;
    // A failed HDR read counts as HDR off and goes on to the two counters. With HDR on, the count
    // comes from continuousShotCount alone and the counters are not asked.
    if (readUnsignedCapability(kHvTROVCapability_HDRMode, &hdr) == 0 && hdr != 0) {
        *count = continuousShotCount(0, true, nullptr, 0);
        return 0;
    }
    uint32_t remain = 0;
    uint32_t number = 0;
    if (int32_t read = readUnsignedCapability(kHvTROVCapability_RemainContinuousShooting, &remain); read != 0) {
        cslog::failure(kFile, function, __LINE__, "RemainContinuousShooting command failed");
        return read;
    }
    // Both counters are needed for the minimum: 12 remaining with a burst of 5 gives 5, and 3
    // remaining with a burst of 5 gives 3.
    if (int32_t read = readUnsignedCapability(kHvTROVCapability_ContinuousShootingNum, &number); read != 0) {
        cslog::failure(kFile, function, __LINE__,
                       read == kHvTROVResult_DataTypeMismatch ? wrongTypeText : "error in getting ContinuousShootingNum ");
        return read;
    }
    // The release counts what the camera still takes, an empty burst included
    // (StartShooting's lowering of the requested count treats 0 as no limit).
    *count = std::min(remain, number);
    return 0;
}

// Finds out whether the next release is the first or second step of a mirror-up shooting. The
// caller looks at result first; the two flags mean something only when it is 0.
ReleaseStage readReleaseStage(const char* function)
{
    ReleaseStage stage;
    EnumValue mode;
    if (int32_t read = readEnumCapability(kHvTROVCapability_ShootingMode, &mode); read != 0) {
        cslog::failure(kFile, function, __LINE__, "Error in getting shooting mode");
        stage.result = read;
        return stage;
    }
    if (mode.elementType != kHvTROVEnumType_Unsigned) {
        stage.result = kHvTROVResult_DataTypeMismatch;
        return stage;
    }
    // Other modes have no stages, so the stage goes back as constructed.
    if (mode.current() != kMirrorUpReleaseMode) {
        return stage;
    }
    uint32_t count = 0;
    if (int32_t read = readUnsignedCapability(kHvTROVCapability_MirrorUpReleaseShootingCount, &count); read != 0) {
        stage.result = read;
        return stage;
    }
    // A count of 2 marks the first of two releases. Live view is then not asked for, as it matters
    // only to the later release.
    if (count == 2) {
        stage.firstStage = true;
        return stage;
    }
    uint32_t liveView = 0;
    stage.result = readUnsignedCapability(kHvTROVCapability_LiveViewStatus, &liveView);
    // Set only when live view was really read as off; a failed read leaves it false and is
    // reported in result.
    stage.liveViewOff = stage.result == 0 && liveView == 0;
    return stage;
}

// Gathers the camera's limits for a requested count. Failed reads are not reported: each one just
// drops its limit from the calculation.
uint32_t continuousCountFromCamera(uint32_t requested)
{
    uint32_t hdr = 0;
    bool hdrOn = readUnsignedCapability(kHvTROVCapability_HDRMode, &hdr) == 0 && hdr != 0;
    tagHvTROVRange limit{};
    // With HDR on the range is not read at all, because continuousShotCount gets the HDR flag and
    // no limits.
    bool limited = !hdrOn && readRangeCapability(kHvTROVCapability_ShootingLimit, &limit) == 0;
    uint32_t remain = 0;
    // A failed read may not leave a partial value behind, so remain goes back to 0, which counts
    // as no limit.
    if (hdrOn || readUnsignedCapability(kHvTROVCapability_RemainContinuousShooting, &remain) != 0) {
        remain = 0;
    }
    return continuousShotCount(requested, hdrOn, limited ? &limit : nullptr, remain);
}

int32_t readRangeCapability(uint32_t capabilityId, tagHvTROVRange* value)
{
    return readTyped(capabilityId, kHvSDKGetSetting_Current, kHvTROVDataType_Range,
                     [value](void* raw) { *value = *static_cast<const tagHvTROVRange*>(raw); });
}
