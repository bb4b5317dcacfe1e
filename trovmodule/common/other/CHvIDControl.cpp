#include "CHvIDControl.h"

#include "HvComPtr.h"
#include "HvTrovConstants.h"

bool CHvIDControl::CopyFrom(IHvUnknown* object)
{
    auto other = hvQuery<IHvIDControl>(object, hv::kIID_IDControl);
    if (!other) {
        m_pErrorSink->SetError(hv::kErrUnexpected, 0x102C9, 0);
        return false;
    }
    m_moduleKey = other->GetModuleKey();
    m_sourceId = other->GetSourceID();
    m_spareId = other->GetSpareID();
    m_itemId = other->GetItemID();
    m_dataId = other->GetDataID();
    m_objectType = other->GetObjectType();
    return true;
}
