#include "CHvCapEnumString.h"

#include "HvClassFactory.h"
#include "HvComPtr.h"

namespace {

CHvCapCommon::LogTexts enumStringLogs()
{
    return {" Error : NO INTERFACE Found.", nullptr, " Error in loading resource string ",
            " Error : UnexpectedDataType ", " Error : Invalid Value "};
}

} // namespace

CHvCapEnumString::CHvCapEnumString() : CHvCapEnumeration(0x0E00, enumStringLogs()) {}

int32_t CHvCapEnumString::fillArray(tagHvTROVEnum* record)
{
    HvComPtr<IHvResourceManager> resources;
    if (HvCoCreateInstance(0x8003, hv::kIID_ResourceManager, resources.out()) != hv::kHvOk) {
        return fail(hv::kErrOutOfMemory, __LINE__);
    }
    auto* labels = static_cast<char*>(record->pData);
    for (size_t i = 0; i < m_entries.size(); ++i) {
        char* label = labels + 256 * i;
        label[0] = '\0';
        if (!resources->LoadResourceString(m_entries[i].resourceId, label, 256)) {
            m_error.CopyError(resources.get());
            return hv::kOpFailed;
        }
        label[255] = '\0';
    }
    return hv::kOpDone;
}
