#include "CameraMemory.h"

#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"

using namespace hvvendor;

namespace {

constexpr uint32_t kSaveToCardAndMemory = 2;

} // namespace

CHvCapCurrentItemID::CHvCapCurrentItemID()
    : CHvVendorCapability(kHvClassCHvCapCurrentItemID)
{
}

bool CHvCapCurrentItemID::initialize()
{
    auto manager = bindParent();
    if (!manager || !m_links.bindEventSink(manager.get(), m_error)) {
        return false;
    }
    m_value = m_defaultValue = 0;
    applyIdentity();
    return notifySelf(false);
}

bool CHvCapCurrentItemID::WriteValue(IHvUnknown**)
{
    ItemInfoRequest request {};
    request.sourceId = m_links.sourceId();
    request.itemId = m_value;
    if (m_links.facade() != nullptr && m_links.facade()->CheckItemID(&request)) {
        return true;
    }
    m_links.logFailure("WriteValue", hvvendor::here(), " Error in  CheckItemID(). ");
    m_error.CopyError(m_links.facade());
    return false;
}

int32_t CHvCapCurrentItemID::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task)
{
    if (command == hv::kCmdSet && (m_ulOperations & hv::kOpSet) != 0) {
        uint32_t requested = 0;
        if (!unsignedArgument(dataType, data, &requested)) {
            return failWith(hv::kErrDataType, hvvendor::here(), "Operation", nullptr);
        }
        if (auto failed = storeAndWrite(m_value, requested, task)) {
            return *failed;
        }
        return notifySelf(true) ? hv::kOpDone : hv::kOpFailed;
    }
    if (command == hv::kCmdGet && (m_ulOperations & hv::kOpGet) != 0) {
        if (dataType != hv::kDataUInt32Ptr || data == nullptr) {
            return failWith(hv::kErrDataType, hvvendor::here(), "Operation", nullptr);
        }
        *static_cast<uint32_t*>(data) = m_value;
        return hv::kOpDone;
    }
    return failWith(hv::kErrNotSupported, hvvendor::here(), "Operation", nullptr);
}

CHvCapDeleteDramImage::CHvCapDeleteDramImage()
    : CHvVendorCapability(kHvClassCHvCapDeleteDramImage)
{
}

bool CHvCapDeleteDramImage::initialize()
{
    auto manager = bindForInitialize();
    if (!manager) {
        return false;
    }
    if (m_links.configured()) {
        return applyConfiguredRules(true);
    }
    struct Required {
        uint32_t id;
        bool observe;
        const char* missingText;
    };
    const Required required[] = {
        {kHvTROVCapability_CurrentItemID, false, " Error in  getting Capability  kHvTROVCapability_CurrentItemID"},
        {kHvTROVCapability_MovRecInCardStatus, true, " Error in  getting  kHvTROVCapability_MovRecInCardStatus"},
        {kHvTROVCapability_SaveMedia, true, " Error in  getting  kHvTROVCapability_SaveMedia"},
    };
    for (const Required& r : required) {
        if (!m_links.bindSiblings(
                manager.get(), {{r.id, SiblingKind::Integer, r.observe, true, r.missingText}}, this, m_error)) {
            return false;
        }
    }
    if (!m_links.bindEventSink(manager.get(), m_error, " Error in  getting  kHvTROVCapability_EventProc")) {
        return false;
    }
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_MovRecInCardStatus, false);
}

int32_t CHvCapDeleteDramImage::Operation(uint32_t command, uint32_t, void*, IHvUnknown**)
{
    if (command != hv::kCmdStart || (m_ulOperations & hv::kOpStart) == 0) {
        return failWith(hv::kErrNotSupported, hvvendor::here(), "Operation", nullptr);
    }
    const auto item = siblingInteger(kHvTROVCapability_CurrentItemID);
    if (!item) {
        return failWith(hv::kErrNotSupported, hvvendor::here(), "Operation",
            "kHvTROVCapability_CurrentItemID not found in observer cap list.");
    }
    DevCommand erase {};
    erase.dwParam1 = *item;
    if (!m_links.call(&IHvQK2DeviceControl::DeleteDramImage, erase, m_error, "Operation", hvvendor::here(),
            " Error in  DeleteDramImage(). ")) {
        return hv::kOpFailed;
    }
    // The camera no longer has it: neither does the module.
    ItemInfoRequest request {};
    request.sourceId = m_links.sourceId();
    request.itemId = *item;
    if (!m_links.facade()->RemoveDRAMObject(&request)) {
        m_links.logFailure("Operation", hvvendor::here(), " Error in  RemoveDRAMObject(). ");
        m_error.CopyError(m_links.facade());
        return hv::kOpFailed;
    }
    return hv::kOpDone;
}

bool CHvCapDeleteDramImage::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    const uint32_t operations = m_ulOperations;
    if (m_links.configured()) {
        if (!configuredUpdate(capabilityId, eventCall != 0, hv::kOpStart)) {
            return false;
        }
    } else if (capabilityId == kHvTROVCapability_SaveMedia || capabilityId == kHvTROVCapability_MovRecInCardStatus) {
        const bool blocked = m_links.integerIs(kHvTROVCapability_MovRecInCardStatus, 1)
            || m_links.integerIs(kHvTROVCapability_SaveMedia, kSaveToCardAndMemory);
        allowOperation(hv::kOpStart, !blocked);
    }
    // Only a change of the operations counts.
    reportOperations(operations, m_ulVisibility, eventCall != 0);
    return true;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/CameraMemory.def"
#undef HV_CLASS
#undef HV_CAPABILITY
