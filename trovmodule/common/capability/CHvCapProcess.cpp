#include "CHvCapProcess.h"

CHvCapProcess::CHvCapProcess() : CHvCapCommon(static_cast<IHvCapability*>(this), 0x1A00) {}

int32_t CHvCapProcess::QueryInterface(uint32_t iid, void** out)
{
    return answerCommon(iid, out, this, this, false);
}

bool CHvCapProcess::GetInfo(tagHvTROVCapInfo* info)
{
    return fillInfo(info, hv::kCapTypeProcess, false, {});
}

int32_t CHvCapProcess::checkStart(uint32_t command)
{
    if (command != hv::kCmdStart || (m_ulOperations & hv::kOpStart) == 0) {
        return fail(hv::kErrNotSupported, __LINE__);
    }
    return 0;
}
