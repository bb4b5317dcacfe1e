/*
 * Answers capability text lookups by passing them to the one shared CapNameTable; the object
 * itself adds only a reference count and an error part.
 */
#include "CHvResourceManager.h"

#include "CapNameTable.h"
#include "HvClassCreators.h"

int32_t CHvResourceManager::QueryInterface(uint32_t iid, void** out)
{
    switch (iid) {
    case hv::kIID_Self:
    case hv::kIID_ResourceManager:
        return hvAnswer(static_cast<IHvResourceManager*>(this), this, out);
    case hv::kIID_Error:
        return hvAnswer(static_cast<IHvError*>(&m_error), this, out);
    default:
        return hvRefuse(out);
    }
}

bool CHvResourceManager::LoadResourceString(uint32_t resourceId, char* buffer, uint32_t size)
{
    return CapNameTable::shared().loadString(resourceId, buffer, size);
}

void CHvResourceManager::LoadResourceTable(int16_t)
{
    // The fill goes to the shared table, so one manager's load serves lookups made through the
    // others.
    CapNameTable::shared().fill();
}

IHvUnknown* createCHvResourceManager()
{
    return hvNewInstance<CHvResourceManager, IHvResourceManager>();
}
