#include "MovieWBPresetData.h"

#include "HvTROVCapabilities.h"

using namespace hvvendor;

namespace {

constexpr SiblingSpec kPresetWatch[] = {
    {kHvTROVCapability_MovRecInCardStatus, SiblingKind::Integer, true, true},
    {kHvTROVCapability_SpotWBMode, SiblingKind::Integer, true, true},
};
const HvWBPresetDataRow kMoviePreset{kHvClassCHvCapMovieWBPresetData, kPresetWatch,
                                     &IHvQK2DeviceControl::GetMovieWBGains,
                                     &IHvQK2DeviceControl::SetMovieWBPresetData};

} // namespace

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/MovieWBPresetData.def"
#undef HV_CLASS
#undef HV_CAPABILITY

CHvCapMovieWBPresetData::CHvCapMovieWBPresetData() : CHvCapWBPresetDataSet(kMoviePreset) {}

bool CHvCapWBPresetDataSet::initialize()
{
    auto manager = bindParent();
    if (!manager || !m_links.bindSiblings(manager.get(), m_preset.siblings, this, m_error)
        || !m_links.bindEventSink(manager.get(), m_error)) {
        return false;
    }
    applyIdentity();
    m_record = {};
    return UpdateObserver(kHvTROVCapability_MovRecInCardStatus, false);
}

// Other watched siblings (the still twin's gains) change nothing here.
bool CHvCapWBPresetDataSet::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    if (capabilityId != kHvTROVCapability_MovRecInCardStatus && capabilityId != kHvTROVCapability_SpotWBMode) {
        return true;
    }
    const uint32_t operations = m_ulOperations;
    const bool held = m_links.integerIs(kHvTROVCapability_MovRecInCardStatus, 1) ||
                      m_links.integerIs(kHvTROVCapability_SpotWBMode, 1);
    m_ulOperations = held ? (operations & ~hv::kOpSet) : (operations | hv::kOpSet);
    reportOperations(operations, m_ulVisibility, eventCall != 0);
    return true;
}

bool CHvCapWBPresetDataSet::GetValue(void* record, uint32_t* size)
{
    if (!CHvVendorDataSet::GetValue(record, size)) {
        return false;
    }
    if (record != nullptr) {
        static_cast<HvPresetWBData*>(record)->ulDataSize = 0;
        static_cast<HvPresetWBData*>(record)->pData = nullptr;
    }
    return true;
}

// A preset number outside 1 to 6 reads gains 0 without a camera transfer.
bool CHvCapWBPresetDataSet::ReadValue()
{
    if (m_preset.readGains == nullptr) {
        return true;
    }
    IHvQK2DeviceControl* facade = m_links.facade();
    if (facade == nullptr) {
        return failWith(hv::kErrUnexpected, hvvendor::here(), "ReadValue", nullptr) == hv::kOpDone;
    }
    DevCommand command{};
    command.lSourceID = static_cast<int32_t>(m_links.sourceId());
    if (!(facade->*m_preset.readGains)(&command, m_record.ulPresetNumber)) {
        m_error.CopyError(facade);
        return false;
    }
    m_record.ulPackedParam = static_cast<uint32_t>(command.lValue);
    m_record.ulDataSize = 0;
    m_record.pData = nullptr;
    return true;
}

bool CHvCapWBPresetDataSet::WriteValue()
{
    IHvQK2DeviceControl* facade = m_links.facade();
    if (facade == nullptr) {
        return failWith(hv::kErrUnexpected, hvvendor::here(), "WriteValue", nullptr) == hv::kOpDone;
    }
    if (!(facade->*m_preset.write)(static_cast<int32_t>(m_links.sourceId()), &m_record)) {
        m_error.CopyError(facade);
        return false;
    }
    return true;
}
