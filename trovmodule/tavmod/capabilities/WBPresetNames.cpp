/*
 * Reads and writes the names of six white-balance presets as one array of 256-byte slots, for
 * still and movie presets alike. Two constant rows hold what differs between them: the identity,
 * the camera calls and the ids of the protection capabilities. A read fills m_lastRead and, if
 * there is one, the transfer buffer. A write takes its names from that buffer and skips those that
 * match m_lastRead. initialize comes first, because it lays out the array header and clears both
 * stores.
 */
#include "WBPresetNames.h"

#include <algorithm>
#include <cstring>

#include "HvTROVCapabilities.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

constexpr size_t kPresets = 6;
constexpr size_t kSlotBytes = 256;
constexpr size_t kNameLength = 36; // what the camera keeps of a name
constexpr uint32_t kArrayOfTexts = 8;

// m_names is a reference to the row, so a row has to outlive the capabilities built on it, as
// these namespace constants do. protectIds is indexed from zero: entry 0 belongs to preset 1.
const HvWBPresetNameRow kStill{kHvClassCHvCapWBPresetName,
                               &Dc::GetWBPresetName,
                               &Dc::SetWBPresetName,
                               {kHvTROVCapability_WBPresetProtect1, kHvTROVCapability_WBPresetProtect2,
                                kHvTROVCapability_WBPresetProtect3, kHvTROVCapability_WBPresetProtect4,
                                kHvTROVCapability_WBPresetProtect5, kHvTROVCapability_WBPresetProtect6}};
const HvWBPresetNameRow kMovie{kHvClassCHvCapMovieWBPresetName,
                               &Dc::GetMovieWBPresetName,
                               &Dc::SetMovieWBPresetName,
                               {kHvTROVCapability_MovieWBPresetProtect1, kHvTROVCapability_MovieWBPresetProtect2,
                                kHvTROVCapability_MovieWBPresetProtect3, kHvTROVCapability_MovieWBPresetProtect4,
                                kHvTROVCapability_MovieWBPresetProtect5, kHvTROVCapability_MovieWBPresetProtect6}};

// What the camera accepts in a name.
bool nameCharacter(unsigned char c)
{
    // The upper bound shuts out '~' (126) and the bytes of multi-byte UTF-8 text. The space has to
    // pass, because names read back from the camera may carry their padding.
    return c >= 32 && c <= 125 && c != '\\' && c != '^' && c != '`' && c != '|';
}

} // namespace

CHvCapWBPresetName::CHvCapWBPresetName() : CHvCapWBPresetNames(kStill) {}
CHvCapMovieWBPresetName::CHvCapMovieWBPresetName() : CHvCapWBPresetNames(kMovie) {}
HV_DEFINE_CAPABILITY_CREATOR(CHvCapWBPresetName)
HV_DEFINE_CAPABILITY_CREATOR(CHvCapMovieWBPresetName)

// Nothing is read from the camera here: the names come with a get array.
bool CHvCapWBPresetNames::initialize()
{
    auto manager = bindParent();
    if (!manager || !initConfigured(manager.get())) {
        return false;
    }
    m_header = {};
    // Six elements of 256 bytes make 1536 bytes. ReadValue and WriteValue step through the buffer
    // by the same constants, so header and loops must change together.
    m_header.ulType = kArrayOfTexts;
    m_header.ulCount = kPresets;
    m_header.ulDimension1 = kSlotBytes;
    m_header.ulDimension2 = kPresets;
    m_header.wPhysicalBytes = kSlotBytes;
    m_header.wLogicalBits = 8;
    m_pTransferBuffer = nullptr;
    // An empty string never equals a padded 36-character name, so a write before the first read
    // skips none of the presets as unchanged.
    for (std::string& name : m_lastRead) {
        name.clear();
    }
    return applyConfiguredRules(true);
}

// The first failure ends the read; the presets before it are read.
bool CHvCapWBPresetNames::ReadValue(IHvUnknown**)
{
    IHvQK2DeviceControl* facade = m_links.facade();
    if (facade == nullptr) {
        return failWith(hv::kErrUnexpected, hvvendor::here(), "ReadValue", nullptr) == hv::kOpDone;
    }
    for (size_t n = 0; n < kPresets; ++n) {
        DevCommand command{};
        command.lSourceID = static_cast<int32_t>(m_links.sourceId());
        // The camera counts presets from 1: index 0 asks for preset 1, index 5 for preset 6.
        if (!(facade->*m_names.read)(&command, static_cast<uint32_t>(n + 1))) {
            m_error.CopyError(facade);
            return false;
        }
        // A length beyond the record's text is cut to what it holds.
        const auto length = static_cast<size_t>(std::clamp<int32_t>(command.lTextLength, 0, kDevCommandMaxText));
        // The name ends at the first zero byte or at length, whichever comes first. Trailing
        // spaces are kept, since WriteValue compares the padded form.
        m_lastRead[n].assign(command.achText, strnlen(command.achText, length));
        // Without a buffer the read still refreshes m_lastRead, which WriteValue depends on.
        if (m_pTransferBuffer != nullptr) {
            uint8_t* slot = m_pTransferBuffer + n * kSlotBytes;
            // Clearing the whole slot keeps the tail of a longer earlier name from showing behind
            // a shorter one.
            std::memset(slot, 0, kSlotBytes);
            std::memcpy(slot, m_lastRead[n].data(), m_lastRead[n].size());
        }
    }
    return true;
}

bool CHvCapWBPresetNames::isProtected(size_t preset)
{
    // Only a value of exactly 1 protects. A value that cannot be queried counts as unprotected.
    int32_t value = 0;
    return m_config.QueryObserverValue(m_names.protectIds[preset], &value) && value == 1;
}

// Preset by preset; a refusal ends the write with the presets before it
// written. A name the last read returned is not sent again.
bool CHvCapWBPresetNames::WriteValue(IHvUnknown**)
{
    IHvQK2DeviceControl* facade = m_links.facade();
    if (facade == nullptr || m_pTransferBuffer == nullptr) {
        return failWith(hv::kErrUnexpected, hvvendor::here(), "WriteValue", nullptr) == hv::kOpDone;
    }
    for (size_t n = 0; n < kPresets; ++n) {
        const auto* slot = reinterpret_cast<const char*>(m_pTransferBuffer + n * kSlotBytes);
        // The search stays inside the slot, so a client may fill all 256 bytes without a closing
        // zero. A name of 40 characters is cut to 36, and the characters cut off are not checked.
        std::string name(slot, std::min(strnlen(slot, kSlotBytes), kNameLength));
        if (!std::all_of(name.begin(), name.end(), [](char c) { return nameCharacter(static_cast<unsigned char>(c)); })) {
            return failWith(hv::kErrRange, hvvendor::here(), "WriteValue", nullptr) == hv::kOpDone;
        }
        // "Beach" becomes five letters and 31 spaces, so the comparison and the copy below both
        // work on exactly 36 characters.
        name.resize(kNameLength, ' ');
        if (m_lastRead[n].compare(0, kNameLength, name) == 0) {
            continue;
        }
        // Asked only after the comparison: the client hands over all six slots at once, and a
        // protected preset whose name is unchanged must not fail the write.
        if (isProtected(n)) {
            return failWith(hv::kErrNotSupported, hvvendor::here(), "WriteValue", nullptr) == hv::kOpDone;
        }
        DevCommand command{};
        command.lSourceID = static_cast<int32_t>(m_links.sourceId());
        command.lTextLength = static_cast<int32_t>(kNameLength);
        std::memcpy(command.achText, name.data(), kNameLength);
        if (!(facade->*m_names.write)(&command, static_cast<uint32_t>(n + 1))) {
            m_error.CopyError(facade);
            return false;
        }
    }
    return true;
}

bool CHvCapWBPresetNames::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    return configuredOperationsUpdate(capabilityId, eventCall);
}
