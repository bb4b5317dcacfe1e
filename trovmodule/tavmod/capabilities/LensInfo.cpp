#include "LensInfo.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "HvClassFactory.h"
#include "HvComPtr.h"

namespace {

using Dc = IHvQK2DeviceControl;

constexpr uint32_t kLensStatusNoLens = 0x30000;
constexpr uint32_t kBlankTextId = 16802;
constexpr uint32_t kApertureTextBase = 21000;
// The aperture texts are loaded into a field of this size.
constexpr uint32_t kApertureTextBytes = 8;

// "4.0" is written 4.
std::string shortened(std::string text)
{
    if (text.size() >= 3 && text.find('.') != std::string::npos && text.back() == '0') {
        text.resize(text.size() - 2);
    }
    return text;
}

std::string format(const char* pattern, auto... arguments)
{
    char buffer[128] = {};
    std::snprintf(buffer, sizeof buffer, pattern, arguments...);
    return buffer;
}

} // namespace

CHvCapLensInfo::CHvCapLensInfo()
    : CHvVendorCapability(kHvClassCHvCapLensInfo)
{
}

int32_t CHvCapLensInfo::QueryInterface(uint32_t iid, void** out)
{
    if (iid == hv::kIID_TransInteger && out != nullptr) {
        *out = static_cast<IHvTransInteger*>(this);
        AddRef();
        return hv::kHvOk;
    }
    return CHvVendorCapability::QueryInterface(iid, out);
}

bool CHvCapLensInfo::initialize()
{
    auto manager = bindForInitialize();
    if (!manager) {
        return false;
    }
    if (!m_links.configured()) {
        if (!m_links.bindEventSink(manager.get(), m_error)) {
            return false;
        }
        applyIdentity();
    }
    return readLensStatus() && notifySelf(false);
}

bool CHvCapLensInfo::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    return !m_links.configured() || configuredOperationsUpdate(capabilityId, eventCall);
}

bool CHvCapLensInfo::readLensStatus()
{
    DevCommand command {};
    if (!m_links.call(
            &Dc::GetLensAttributes, command, m_error, "ReadLensStatus", hvvendor::here(), " Error in  GetLensStatus(). ")) {
        return false;
    }
    m_ulLensStatus = static_cast<uint32_t>(command.lValue);
    return true;
}

bool CHvCapLensInfo::SetValue(uint32_t)
{
    readLensStatus();
    return notifySelf(true);
}

std::string CHvCapLensInfo::compose(const HvLensFigures& figures, std::string shortText, std::string longText)
{
    std::string prefix;
    std::string suffix;
    if ((figures.typeBits & 0x4) != 0) {
        prefix = "QS ";
    }
    if ((figures.typeBits & 0x80) != 0) {
        suffix = "E";
    } else if ((figures.typeBits & 0x2) != 0) {
        suffix = "G";
    } else if ((figures.typeBits & 0x3001) != 0) {
        suffix = "D";
    }
    shortText = shortened(std::move(shortText));
    longText = shortened(std::move(longText));
    const double shortest = figures.shortestFocal / 100.0;
    const double longest = figures.longestFocal / 100.0;
    if (figures.shortestFocal == 0 || figures.shortestFocal == figures.longestFocal) {
        return format("%s%g/F%s%s", prefix.c_str(), longest, longText.c_str(), suffix.c_str());
    }
    if (figures.apertureAtShortest != 0 && figures.apertureAtShortest != figures.apertureAtLongest) {
        return format("%s%g-%g/F%s-%s%s", prefix.c_str(), shortest, longest, shortText.c_str(), longText.c_str(),
            suffix.c_str());
    }
    return format("%s%g-%g/F%s%s", prefix.c_str(), shortest, longest, longText.c_str(), suffix.c_str());
}

int32_t CHvCapLensInfo::buildText(std::string& text, bool& built)
{
    HvComPtr<IHvResourceManager> resources;
    if (HvCoCreateInstance(0x8003, hv::kIID_ResourceManager, resources.out()) != hv::kHvOk) {
        return failWith(hv::kErrOutOfMemory, hvvendor::here(), "Operation", nullptr);
    }
    readLensStatus();
    if (m_ulLensStatus == kLensStatusNoLens) {
        char blank[kApertureTextBytes] = {};
        if (!resources->LoadResourceString(kBlankTextId, blank, sizeof blank)) {
            m_error.CopyError(resources.get());
            return hv::kOpFailed;
        }
        text.assign(blank, strnlen(blank, sizeof blank));
        built = true;
        return hv::kOpDone;
    }
    if (!bindParent()) {
        return hv::kOpFailed;
    }
    // Both ranges as lower and upper bound; a camera still busy answers
    // done without a text.
    HvLensFigures figures;
    const std::pair<HvVendorLinks::FacadeOp, const char*> ranges[2] = {
        {&Dc::GetLensFocalRange, " Error in  GetLensFocalRange(). "},
        {&Dc::GetLensApertureRange, " Error in  GetLensApertureRange(). "},
    };
    int32_t* bounds[2][2] = {{&figures.shortestFocal, &figures.longestFocal},
        {&figures.apertureAtShortest, &figures.apertureAtLongest}};
    for (int i = 0; i < 2; ++i) {
        DevCommand range {};
        if (!m_links.call(ranges[i].first, range, m_error, "Operation", hvvendor::here(), ranges[i].second)) {
            return m_error.GetErrorKind() == hv::kErrBusy ? hv::kOpDone : hv::kOpFailed;
        }
        *bounds[i][0] = range.lMinimum;
        *bounds[i][1] = range.lMaximum;
    }
    std::string texts[2];
    const int32_t apertures[2] = {figures.apertureAtShortest, figures.apertureAtLongest};
    for (int i = 0; i < 2; ++i) {
        char loaded[kApertureTextBytes] = {};
        if (!resources->LoadResourceString(kApertureTextBase + static_cast<uint32_t>(apertures[i]), loaded,
                sizeof loaded)) {
            m_error.CopyError(resources.get());
            return hv::kOpFailed;
        }
        texts[i].assign(loaded, strnlen(loaded, sizeof loaded));
    }
    DevCommand type {};
    CHvError ignored;
    if (m_links.call(&Dc::GetLensInfo_D0E2, type, ignored, "Operation", hvvendor::here(), nullptr)) {
        figures.typeBits = static_cast<uint32_t>(type.lValue);
    }
    text = compose(figures, texts[0], texts[1]);
    built = true;
    return hv::kOpDone;
}

int32_t CHvCapLensInfo::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task)
{
    if (dataType != hv::kDataText) {
        return failWith(hv::kErrDataType, hvvendor::here(), "Operation", nullptr);
    }
    if (command != hv::kCmdGet) {
        return failWith(hv::kErrNotSupported, hvvendor::here(), "Operation", nullptr);
    }
    std::string text;
    bool built = false;
    const int32_t answer = buildText(text, built);
    if (!built) {
        return answer;
    }
    if (text != m_szText && !SetText(text.c_str())) {
        return failWith(hv::kErrUnexpected, hvvendor::here(), "Operation", nullptr);
    }
    return CHvVendorCapability::Operation(hv::kCmdGet, hv::kDataText, data, task);
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/LensInfo.def"
#undef HV_CLASS
#undef HV_CAPABILITY
