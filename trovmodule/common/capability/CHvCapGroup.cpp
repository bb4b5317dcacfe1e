#include "CHvCapGroup.h"

#include <cstring>

#include "HvClassFactory.h"
#include "HvComPtr.h"

namespace {

int32_t answerPlain(CHvCapCommon&, IHvCapability* capability, IHvInitialize* init, uint32_t iid, void** out,
                    IHvError* error)
{
    switch (iid) {
    case hv::kIID_Self:
    case hv::kIID_Capability:
        return hvAnswer(capability, capability, out);
    case hv::kIID_Error:
        return hvAnswer(error, capability, out);
    case hv::kIID_Initialize:
        return hvAnswer(init, capability, out);
    default:
        return hvRefuse(out);
    }
}

} // namespace

CHvCapGroup::CHvCapGroup() : CHvCapCommon(static_cast<IHvCapability*>(this), 0x1E00) {}

int32_t CHvCapGroup::QueryInterface(uint32_t iid, void** out)
{
    return answerPlain(*this, this, this, iid, out, &m_error);
}

bool CHvCapGroup::GetInfo(tagHvTROVCapInfo* info)
{
    return fillInfo(info, hv::kCapTypeArray, false, {});
}

int32_t CHvCapGroup::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown**)
{
    auto* record = static_cast<tagHvTROVArray*>(data);
    if (dataType != hv::kDataArray || record == nullptr) {
        return fail(hv::kErrDataType, __LINE__);
    }
    auto count = static_cast<uint32_t>(m_members.size());
    if (command == hv::kCmdGet && (m_ulOperations & hv::kOpGet) != 0) {
        record->ulType = 2;
        record->ulCount = count;
        record->ulDimension1 = count;
        record->ulDimension2 = 0;
        record->ulDimension3 = 0;
        record->wPhysicalBytes = 4;
        record->wLogicalBits = 32;
        return hv::kOpDone;
    }
    if (command == hv::kCmdGetArray && (m_ulOperations & hv::kOpGetArray) != 0) {
        if (record->ulCount != count || record->ulDimension1 != count || record->ulDimension2 != 0 ||
            record->ulDimension3 != 0 || record->wPhysicalBytes != 4 || record->wLogicalBits != 32) {
            return fail(hv::kErrBufferSize, __LINE__);
        }
        if (count != 0) {
            if (record->pData == nullptr) {
                return fail(hv::kErrDataType, __LINE__);
            }
            std::memcpy(record->pData, m_members.data(), count * sizeof(uint32_t));
        }
        return hv::kOpDone;
    }
    return fail(hv::kErrNotSupported, __LINE__);
}

CHvCapHelp::CHvCapHelp() : CHvCapCommon(static_cast<IHvCapability*>(this), 0x1F00) {}

int32_t CHvCapHelp::QueryInterface(uint32_t iid, void** out)
{
    return answerPlain(*this, this, this, iid, out, &m_error);
}

bool CHvCapHelp::GetInfo(tagHvTROVCapInfo* info)
{
    return fillInfo(info, hv::kCapTypeProcess, false, {}, hv::kOpStart);
}

int32_t CHvCapHelp::Operation(uint32_t command, uint32_t, void*, IHvUnknown**)
{
    if (command != hv::kCmdStart) {
        return fail(hv::kErrNotSupported, __LINE__);
    }
    HvComPtr<IHvUIRequestMediator> mediator;
    if (HvCoCreateInstance(0x8200, hv::kIID_UIRequestMediator, mediator.out()) != hv::kHvOk) {
        return fail(hv::kErrUnexpected, __LINE__);
    }
    HvComPtr<IHvResourceManager> resources;
    if (HvCoCreateInstance(0x8003, hv::kIID_ResourceManager, resources.out()) != hv::kHvOk) {
        return fail(hv::kErrOutOfMemory, __LINE__);
    }
    char text[512] = {};
    if (!resources->LoadResourceString(m_ulHelpResource1, text, 256)) {
        m_error.CopyError(resources.get());
        return hv::kOpFailed;
    }
    text[255] = '\0';
    size_t first = std::strlen(text);
    if (!resources->LoadResourceString(m_ulHelpResource2, text + first, 256)) {
        m_error.CopyError(resources.get());
        return hv::kOpFailed;
    }
    text[first + 255] = '\0';
    mediator->CallUIRequest(text, nullptr, 0, 1);
    return hv::kOpDone;
}
