// Item and data objects that the layer opens for images and movies the
// camera announces.
#include "CHVControlService.h"

#include <utility>

#include "CSLConstants.h"
#include "CSLog.h"

using namespace csl;

namespace {

constexpr const char* kFile = cslog::kFileService;

void itemEventProc(void*, uint32_t, uint64_t) {}

} // namespace

// --- items -------------------------------------------------------------------

bool CHVControlService::resetProcedures(tagHvTROVObject* object, const ProcedureResetTexts& texts)
{
    const std::pair<uint32_t, const char*> resets[] = {
        {kHvTROVCapability_EventProc, texts.event},
        {kCapDataProc, texts.data},
        {kHvTROVCapability_ProgressProc, texts.progress},
    };
    bool eventReset = true;
    for (const auto& [capability, failure] : resets) {
        if (setProcedure(object, capability, nullptr, nullptr) == 0) {
            continue;
        }
        eventReset = eventReset && capability != kHvTROVCapability_EventProc;
        if (failure != nullptr) {
            CSL_FAIL(kFile, failure);
        }
    }
    return eventReset;
}

void CHVControlService::dropItemServiceHold(uint32_t itemId)
{
    {
        std::lock_guard lock(m_itemHoldMutex);
        if (m_itemsHoldingService.erase(itemId) == 0) {
            return;
        }
    }
    Release();
}

int32_t CHVControlService::openItemObject(uint32_t itemId)
{
    TrovObjectNode* source = m_interface->sourceNodeUnlocked();
    if (source == nullptr) {
        return kHvTROVResult_Unexpected;
    }
    auto node = TrovObjectNode::make(kHvTROVObjectKind_Item, itemId, source);
    if (!node) {
        CSL_FAIL(kFile, "CHVControlService:Unable to get memory");
        return kHvTROVResult_OutOfMemory;
    }
    int32_t result = executeCommand(kGwCmdOpen, node.get());
    if (result != 0) {
        CSL_FAIL(kFile, "CHVControlService:Unable to open");
        return result;
    }
    tagHvTROVObject* record = node->pRecord;
    // The item's event procedure does nothing: an item that refuses it is
    // open all the same, only without the service hold the procedure takes.
    const bool procedure =
        setProcedure(record, kHvTROVCapability_EventProc, reinterpret_cast<HvTROVGenericProc>(&itemEventProc), this) == 0;
    if (procedure) {
        AddRef();
        std::lock_guard lock(m_itemHoldMutex);
        m_itemsHoldingService.insert(itemId);
    }
    if (m_interface->setItemObject(node) != kGwOk) {
        if (procedure) {
            setProcedure(record, kHvTROVCapability_EventProc, nullptr, nullptr);
        }
        tagHvTROVCloseInput close{record};
        TrovCloseObjectEntryPoint(&close);
        dropItemServiceHold(itemId);
        return kHvTROVResult_Unexpected;
    }
    return result;
}

tagHvTROVObject* CHVControlService::useItem(uint32_t itemId)
{
    tagHvTROVObject* item = nullptr;
    if (m_interface->getItemObject(&item, itemId) == kGwOk) {
        return item;
    }
    openItemObject(itemId);
    return m_interface->getItemObject(&item, itemId) == kGwOk ? item : nullptr;
}

std::unique_ptr<TrovObjectNode> CHVControlService::openDataObject(tagHvTROVObject* item, uint32_t childId)
{
    auto data = TrovObjectNode::make(kHvTROVObjectKind_Data, childId, nullptr);
    if (!data || openDataNode(item, *data) != 0) {
        return nullptr;
    }
    return data;
}

int32_t CHVControlService::openDataNode(tagHvTROVObject* item, TrovObjectNode& data)
{
    tagHvTROVObject* parent = item;
    tagHvTROVOpenInput open{};
    open.pNewObject = data.pRecord;
    open.ulChildID = data.ulId;
    open.ppParent = &parent;
    lockEntry();
    int32_t result = TrovOpenCommandEntryPoint(&open);
    unlockEntry();
    return result;
}

int32_t CHVControlService::closeDataObject(TrovObjectNode& data)
{
    tagHvTROVCloseInput close{data.pRecord};
    lockEntry();
    int32_t result = TrovCloseObjectEntryPoint(&close);
    unlockEntry();
    return result;
}

int32_t CHVControlService::closeItemObject(uint32_t itemId, ItemCloseCause cause)
{
    tagHvTROVObject* module = nullptr;
    if (m_interface->getModuleObject(&module) != kGwOk) {
        CSL_FAIL(kFile, "Unable to module object ");
        return kHvTROVResult_Unexpected;
    }
    int32_t result = closeItemOfModule(itemId, cause);
    m_interface->releaseModuleObject();
    return result;
}

int32_t CHVControlService::closeItemOfModule(uint32_t itemId, ItemCloseCause cause)
{
    bool disconnecting = cause == ItemCloseCause::Disconnect;
    if (!m_interface->hasSource()) {
        CSL_FAIL(kFile, "Ref child not found");
        return kHvTROVResult_Unexpected;
    }
    tagHvTROVObject* item = nullptr;
    int32_t found = m_interface->getUnusedItemObject(&item, itemId);
    if (found == kGwInUse) {
        // Someone still works with the item (a transfer): it stays open.
        if (disconnecting) {
            CSL_FAIL(kFile, "Unexpected Error in closing object. ");
        }
        return kHvTROVResult_InvalidState;
    }
    if (found != kGwOk) {
        return 0;
    }
    if (disconnecting) {
        // The item's procedures go with it, also from a camera that is gone
        // and can no longer be told; so does the hold its event procedure had.
        resetProcedures(item, {"Unexpected Error in resetting event proc. ", "Unexpected Error in resetting data proc. ",
                                  "Unexpected Error in resetting progress proc. "});
    } else if (setProcedure(item, kHvTROVCapability_EventProc, nullptr, nullptr) != 0) {
        // The procedure still names the service: the item stays open with it.
        CSL_FAIL(kFile, "Unable to set event proc");
        m_interface->releaseItemObject(itemId);
        return kHvTROVResult_Unexpected;
    }
    dropItemServiceHold(itemId);
    tagHvTROVCloseInput close{item};
    lockEntry();
    int32_t result = TrovCloseObjectEntryPoint(&close);
    unlockEntry();
    m_interface->releaseItemObject(itemId);
    // A disconnection passes on the close's own code.
    if (result != 0) {
        if (disconnecting) {
            CSL_FAIL(kFile, "Unexpected Error in closing object. ");
            return result;
        }
        CSL_FAIL(kFile, "Unable to close item object ");
        return kHvTROVResult_Unexpected;
    }
    if (m_interface->freeItemObject(itemId) != kGwOk) {
        if (!disconnecting) {
            CSL_FAIL(kFile, "Unable to free item object ");
        }
        return kHvTROVResult_Unexpected;
    }
    return 0;
}
