#include "ImageComment.h"

#include <algorithm>
#include <cstring>

#include "HvHoldRules.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

constexpr size_t kCommentLength = 36;

constexpr SiblingSpec kIdleSiblings[] = {
    {kHvTROVCapability_SpotWBMode, SiblingKind::Integer, true, true},
    {kHvTROVCapability_MovRecInCardStatus, SiblingKind::Integer, true, true},
};

} // namespace

CHvCapUserComment::CHvCapUserComment()
    : CHvVendorCapability(kHvClassCHvCapUserComment)
{
}

// No read here: the first get reads the camera.
bool CHvCapUserComment::initialize()
{
    auto manager = bindParent();
    if (!manager || !bindSiblingsAndSink(manager.get(), {kIdleSiblings[0], kIdleSiblings[1]})) {
        return false;
    }
    m_szText.clear();
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_MovRecInCardStatus, false);
}

// The camera's length counts, blanks included; the record carries at most
// its text field.
bool CHvCapUserComment::ReadValue(IHvUnknown**)
{
    DevCommand command {};
    if (!m_links.call(&Dc::GetUserComment, command, m_error, "ReadValue", hvvendor::here(), nullptr)) {
        return false;
    }
    const size_t length = std::clamp<int32_t>(command.lTextLength, 0, sizeof command.achText);
    return SetText(std::string(command.achText, length).c_str());
}

bool CHvCapUserComment::WriteValue(IHvUnknown**)
{
    std::string comment = m_szText.substr(0, kCommentLength);
    for (char each : comment) {
        if (!IsPrintableChar(static_cast<unsigned char>(each))) {
            return failWith(hv::kErrRange, hvvendor::here(), "WriteValue", nullptr) == hv::kOpDone;
        }
    }
    comment.resize(kCommentLength, ' ');
    DevCommand command {};
    command.lTextLength = static_cast<int32_t>(kCommentLength);
    std::memcpy(command.achText, comment.data(), kCommentLength);
    return m_links.call(&Dc::SetUserComment, command, m_error, "WriteValue", hvvendor::here(), nullptr);
}

bool CHvCapUserComment::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    return builtInSetBitRule(capabilityId, eventCall, kRecordingSpotTriggers, [this] { return recordingOrSpot(); });
}

CHvCapEnableComment::CHvCapEnableComment()
    : CHvVendorCapability(kHvClassCHvCapEnableComment)
{
}

bool CHvCapEnableComment::initialize()
{
    auto manager = bindParent();
    if (!manager || !bindSiblingsAndSink(manager.get(), {kIdleSiblings[0], kIdleSiblings[1]})) {
        return false;
    }
    m_value = m_defaultValue = false;
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_MovRecInCardStatus, false);
}

// Any camera value but 0 is on.
bool CHvCapEnableComment::ReadValue(IHvUnknown**)
{
    uint32_t on = 0;
    if (!readUnsigned(&Dc::GetEnableComment, on, hvvendor::here())) {
        return false;
    }
    m_value = on != 0;
    return true;
}

bool CHvCapEnableComment::WriteValue(IHvUnknown**)
{
    return writeUnsigned(&Dc::SetEnableComment, m_value ? 1 : 0, hvvendor::here());
}

bool CHvCapEnableComment::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    return builtInSetBitRule(capabilityId, eventCall, kRecordingSpotTriggers, [this] { return recordingOrSpot(); });
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/ImageComment.def"
#undef HV_CLASS
#undef HV_CAPABILITY
