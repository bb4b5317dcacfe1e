#include "Copyright.h"

#include <algorithm>
#include <cstring>

#include "HvTROVCapabilities.h"

namespace {

using Dc = IHvQK2DeviceControl;

const HvCopyrightTextRow kArtist {kHvClassCHvCapArtistName, &Dc::GetArtistName, &Dc::SetArtistName, 36};
const HvCopyrightTextRow kCopyright {kHvClassCHvCapCopyrightInfo, &Dc::GetCopyrightInfo, &Dc::SetCopyrightInfo, 54};

} // namespace

// ---- the switch ----

CHvCapEnableCopyright::CHvCapEnableCopyright()
    : CHvIdleRule(kHvClassCHvCapEnableCopyright)
{
}

bool CHvCapEnableCopyright::initialize()
{
    auto manager = bindParent();
    if (!manager || !bindIdleWatch(manager.get(), true)) {
        return false;
    }
    applyIdentity();
    m_value = m_defaultValue = false;
    return updateObserver(kHvTROVCapability_MovRecInCardStatus, 0);
}

bool CHvCapEnableCopyright::ReadValue(IHvUnknown**)
{
    DevCommand command {};
    if (!m_links.call(&Dc::GetEnableCopyright, command, m_error, "ReadValue", hvvendor::here(), nullptr)) {
        return false;
    }
    m_value = command.lValue != 0;
    return true;
}

bool CHvCapEnableCopyright::WriteValue(IHvUnknown**)
{
    return writeUnsigned(&Dc::SetEnableCopyright, m_value ? 1 : 0, hvvendor::here());
}

// ---- the texts ----

CHvCapArtistName::CHvCapArtistName()
    : CHvCopyrightText(kArtist)
{
}
CHvCapCopyrightInfo::CHvCapCopyrightInfo()
    : CHvCopyrightText(kCopyright)
{
}

bool CHvCopyrightText::initialize()
{
    auto manager = bindParent();
    if (!manager || !bindIdleWatch(manager.get(), true)) {
        return false;
    }
    applyIdentity();
    m_szText.clear();
    return updateObserver(kHvTROVCapability_MovRecInCardStatus, 0);
}

bool CHvCopyrightText::ReadValue(IHvUnknown**)
{
    DevCommand command {};
    if (!m_links.call(m_text.read, command, m_error, "ReadValue", hvvendor::here(), nullptr)) {
        return false;
    }
    const auto length = static_cast<size_t>(std::clamp(command.lTextLength, 0, kDevCommandMaxText));
    std::string text(command.achText, strnlen(command.achText, length));
    text.erase(text.find_last_not_of(' ') + 1);
    return SetText(text.c_str());
}

bool CHvCopyrightText::WriteValue(IHvUnknown**)
{
    const size_t length = m_text.cameraLength;
    std::string text = m_szText.substr(0, std::min(length, strnlen(m_szText.c_str(), length)));
    for (char c : text) {
        if (!IsPrintableChar(static_cast<unsigned char>(c))) {
            return failAtSlot(hv::kErrRange, hvvendor::kSlotOutOfRange, hvvendor::here(), "WriteValue", nullptr)
                == hv::kOpDone;
        }
    }
    text.resize(length, ' ');
    DevCommand command {};
    command.lValue = static_cast<int32_t>(length);
    command.lTextLength = static_cast<int32_t>(length);
    std::memcpy(command.achText, text.data(), length);
    return m_links.call(m_text.write, command, m_error, "WriteValue", hvvendor::here(), nullptr);
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/Copyright.def"
#undef HV_CLASS
#undef HV_CAPABILITY
