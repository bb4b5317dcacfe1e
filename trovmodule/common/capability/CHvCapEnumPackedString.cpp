#include "CHvCapEnumPackedString.h"

#include <algorithm>
#include <cstring>

#include "CHvReadOnlyCommonConfig.h"
#include "HvClassFactory.h"
#include "HvComPtr.h"
#include "HvModuleLog.h"

namespace {

constexpr const char* kNotFound = "Resource String not found";

CHvCapCommon::LogTexts packedLogs()
{
    CHvCapCommon::LogTexts t;
    t.noInterface = " Error : NO Interface Found. ";
    t.resourceNotLoaded = " Error in loading resource string  ";
    return t;
}

bool conditionHolds(const TrovResourceString& text, CHvReadOnlyCommonConfig* mixin)
{
    return text.conditionCapId == 0 || mixin == nullptr ||
           CHvCapEnumPackedString::CheckVal(mixin, text.conditionCapId, text.conditionValue);
}

} // namespace

CHvCapEnumPackedString::CHvCapEnumPackedString() : CHvCapEnumeration(0x1000, packedLogs()) {}

uint32_t CHvCapEnumPackedString::totalLabelBytes() const
{
    uint64_t total = 0;
    for (const Entry& e : m_entries) {
        total += e.label.size() + 1;
    }
    return total > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(total);
}

uint32_t CHvCapEnumPackedString::GetPackedStringSize()
{
    HvComPtr<IHvResourceManager> resources;
    if (HvCoCreateInstance(0x8003, hv::kIID_ResourceManager, resources.out()) != hv::kHvOk) {
        fail(hv::kErrOutOfMemory, __LINE__);
        return 0;
    }
    uint32_t total = 0;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        char label[256] = {};
        if (!resources->LoadResourceString(m_entries[i].resourceId, label, sizeof label)) {
            hvlog::write("%d %d %s %s %d %s %d %d", hvlog::kLevelError, hvlog::kCategoryFailure,
                         hvlog::kUnitCapabilityBasic, "GetPackedStringSize", __LINE__,
                         "Error in Load string (index, Resource)", static_cast<int>(i),
                         static_cast<int>(m_entries[i].resourceId));
            m_error.CopyError(resources.get());
            return 0;
        }
        label[sizeof label - 1] = '\0';
        total += static_cast<uint32_t>(std::strlen(label)) + 1;
    }
    m_ulPackedSize = total;
    return total;
}

uint32_t CHvCapEnumPackedString::GetPackedStringSizeConfig(const std::vector<TrovResourceString>& texts,
                                                          CHvReadOnlyCommonConfig* mixin)
{
    for (Entry& entry : m_entries) {
        entry.label = kNotFound;
        for (const TrovResourceString& text : texts) {
            if (static_cast<uint32_t>(text.resourceValue) == entry.value && conditionHolds(text, mixin)) {
                entry.label = text.text;
                break;
            }
        }
    }
    m_ulPackedSize = totalLabelBytes();
    return m_ulPackedSize;
}

uint32_t CHvCapEnumPackedString::GetPackedStringSizeConfigMovie(const std::vector<TrovResourceString>& texts,
                                                               CHvReadOnlyCommonConfig* mixin)
{
    for (Entry& entry : m_entries) {
        entry.label = kNotFound;
        bool found = false;
        for (const TrovResourceString& text : texts) {
            if (text.marker == -1 && text.resourceValue == entry.value && conditionHolds(text, mixin)) {
                entry.label = text.text;
                found = true;
                break;
            }
        }
        if (found) {
            continue;
        }
        for (const TrovResourceString& text : texts) {
            hvlog::write("%d %d %s %s %d ISOControl ulResourceValue = %d, it1->ulCapId = %d,it1->val = %d",
                         hvlog::kLevelError, hvlog::kCategoryFailure, hvlog::kUnitCapabilityBasic,
                         "GetPackedStringSizeConfigMovie", __LINE__, text.resourceValue, text.conditionCapId,
                         text.conditionValue);
            if (text.resourceValue == entry.value && conditionHolds(text, mixin)) {
                entry.label = text.text;
                break;
            }
        }
    }
    m_ulPackedSize = totalLabelBytes();
    return m_ulPackedSize;
}

bool CHvCapEnumPackedString::CheckVal(CHvReadOnlyCommonConfig* mixin, uint32_t capId, int32_t wanted)
{
    if (capId == 0 || mixin == nullptr) {
        return false;
    }
    return mixin->conditionHolds(capId, wanted, true);
}

int32_t CHvCapEnumPackedString::fillArray(tagHvTROVEnum* record)
{
    HvComPtr<IHvResourceManager> resources;
    if (HvCoCreateInstance(0x8003, hv::kIID_ResourceManager, resources.out()) != hv::kHvOk) {
        return fail(hv::kErrOutOfMemory, __LINE__);
    }
    auto* out = static_cast<char*>(record->pData);
    uint32_t capacity = record->ulCount;
    uint32_t used = 0;
    for (const Entry& entry : m_entries) {
        if (used >= capacity) {
            break;
        }
        uint32_t room = capacity - used;
        char* at = out + used;
        if (!entry.label.empty()) {
            size_t length = std::min<size_t>(entry.label.size(), room - 1);
            std::memcpy(at, entry.label.data(), length);
            at[length] = '\0';
            used += static_cast<uint32_t>(length) + 1;
            continue;
        }
        if (entry.resourceId == 0) {
            return hv::kOpFailed; // an entry with neither label nor resource
        }
        at[0] = '\0';
        if (!resources->LoadResourceString(entry.resourceId, at, room)) {
            m_error.CopyError(resources.get());
            return hv::kOpFailed;
        }
        at[room - 1] = '\0';
        used += static_cast<uint32_t>(std::strlen(at)) + 1;
    }
    return hv::kOpDone;
}

uint32_t CHvCapEnumPackedStringEx::LoadEntryString(uint32_t resourceId, char* buffer, uint32_t size)
{
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    if (!loadResource(resourceId, buffer, size)) {
        return 0;
    }
    return static_cast<uint32_t>(std::strlen(buffer));
}
