#include "CHvCapPoint.h"

namespace {

bool samePoint(const tagHvTROVPoint& a, const tagHvTROVPoint& b)
{
    return a.x == b.x && a.y == b.y;
}

} // namespace

CHvCapPoint::CHvCapPoint() : CHvCapValue(0x1400) {}

int32_t CHvCapPoint::QueryInterface(uint32_t iid, void** out)
{
    return answerValue(this, iid, out, hv::kIID_TransPoint, static_cast<IHvTransPoint*>(this), kAnswerValueClass);
}

bool CHvCapPoint::GetInfo(tagHvTROVCapInfo* info)
{
    return fillInfo(info, hv::kCapTypePoint, true, {});
}

int32_t CHvCapPoint::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task)
{
    auto* record = static_cast<tagHvTROVPoint*>(data);
    bool handled = command == hv::kCmdSet || command == hv::kCmdGet || command == hv::kCmdGetDefault;
    if (!handled || (m_ulOperations & bitOf(command)) == 0) {
        return fail(hv::kErrNotSupported, __LINE__);
    }
    if (dataType != hv::kDataPoint || record == nullptr) {
        return fail(hv::kErrDataType, __LINE__);
    }
    if (command == hv::kCmdSet) {
        return setProtocol(m_point, *record, &samePoint, *this, task);
    }
    if (command == hv::kCmdGet) {
        return getProtocol(m_point, &samePoint, *this, task, [record](const tagHvTROVPoint& p) { *record = p; });
    }
    *record = m_point;
    return hv::kOpDone;
}

bool CHvCapPoint::SetValue(int32_t x, int32_t y)
{
    tagHvTROVPoint next{x, y};
    if (samePoint(m_point, next)) {
        return true;
    }
    m_point = next;
    return notifyObservers() == hv::kOpDone;
}
