// The capabilities that read a block of camera data (storages, look
// profiles, preset white balance, skin tone, special shooting, lens data,
// the flash units' attributes) on the bytes a camera could answer. The first
// byte picks the capability; the rest is what every data operation of the
// camera answers with. Each is made ready (its first read), read, and read
// again after the camera reported a change.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "HvClassRows.h"
#include "HvTrovConstants.h"
#include "VendorTestWorld.h"

namespace {

const HvCapabilityIdentity* const kDataSets[] = {
    &kHvClassCHvCapGetStorageIDS,
    &kHvClassCHvCapGetStorageInfoDataSet,
    &kHvClassCHvCapSpecialShootingSettingInfo,
    &kHvClassCHvCapSkinToneBalanceDataSet,
    &kHvClassCHvCapGetLookPrfInfo,
    &kHvClassCHvCapGetMovieLookPrfInfo,
    &kHvClassCHvCapLookProfileDataEx2,
    &kHvClassCHvCapMovieLookProfileDataEx2,
    &kHvClassCHvCapGetManualSettingLensData,
    &kHvClassCHvCapGetXFAttrDesc,
    &kHvClassCHvCapGetXFGroupAttrDesc,
    &kHvClassCHvCapGetXFHandles,
    &kHvClassCHvCapXFGroupAttrValue,
    &kHvClassCHvCapMovieWBPresetData,
    &kHvClassCHvCapWBPresetData,
    &kHvClassCHvCapLensInfo,
    &kHvClassCHvCapTimeCodeOrigin,
};

// Every operation of the facade that fills a caller's buffer.
std::vector<std::string> dataOperations()
{
    std::vector<std::string> names;
#define HV_FACADE_OP(operation, device, mode, form, extra)                                                           \
    if (std::string_view(#form) == "Data")                                                                             \
        names.emplace_back(#operation);
#include "HvFacadeOperations.def"
#undef HV_FACADE_OP
    return names;
}

// Any record a capability of these fills, with room to spare; pointers in
// the records stay null, as a caller that asks for a size first sends them.
struct alignas(16) Record {
    std::uint8_t bytes[64 * 1024];
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static vendortest::FakeSource world;
    static const std::vector<std::string> operations = dataOperations();
    static Record record;
    if (size < 1)
        return 0;
    const HvCapabilityIdentity& row = *kDataSets[data[0] % std::size(kDataSets)];
    const std::vector<std::uint8_t> reply(data + 1, data + size);

    world.releaseAll();
    vendortest::clearModelEntries();
    world.facade.calls.clear();
    world.facade.lastCommands.clear();
    world.facade.dataReplies.clear();
    for (const std::string& operation : operations)
        world.facade.dataReplies[operation] = reply;
    vendortest::useModelEntries({{row.capabilityId, 0xFF}});

    IHvCapability* capability = world.ready(row);
    if (capability == nullptr)
        return 0;
    tagHvTROVCapInfo info {};
    capability->GetInfo(&info);
    std::memset(&record, 0, sizeof record);
    capability->Operation(hv::kCmdGet, hv::kDataGeneric, record.bytes, nullptr);
    capability->Operation(hv::kCmdGetDefault, hv::kDataGeneric, record.bytes, nullptr);
    // The camera changed the value: it is read again.
    if (auto* refreshed = dynamic_cast<IHvTransGenericEx*>(capability))
        refreshed->RefreshValue();
    std::memset(&record, 0, sizeof record);
    capability->Operation(hv::kCmdGet, hv::kDataGeneric, record.bytes, nullptr);
    return 0;
}
