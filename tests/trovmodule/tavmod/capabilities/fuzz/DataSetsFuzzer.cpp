// The capabilities that read a block of camera data (storages, look
// profiles, preset white balance, skin tone, special shooting, lens data,
// the flash units' attributes) on the bytes a camera could answer. The first
// byte picks the capability, the next 16 are the client's record (which
// profile, unit or storage it asks about, and how much room it gives); the
// rest is what every data operation of the camera answers with. Each is made
// ready (its first read), read, and read again after the camera reported a
// change.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "CameraDataSets.h"
#include "FlashUnits.h"
#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "LookProfile.h"
#include "VendorTestWorld.h"

namespace {

// How the client's record of each carries its buffer, if it does.
enum class Shape { Plain, LookData, LookInfo, Units, Lens };

struct DataSet {
    const HvCapabilityIdentity* row;
    Shape shape;
};

const DataSet kDataSets[] = {
    {&kHvClassCHvCapGetStorageIDS, Shape::Plain},
    {&kHvClassCHvCapGetStorageInfoDataSet, Shape::Plain},
    {&kHvClassCHvCapSpecialShootingSettingInfo, Shape::Plain},
    {&kHvClassCHvCapSkinToneBalanceDataSet, Shape::Plain},
    {&kHvClassCHvCapGetLookPrfInfo, Shape::LookInfo},
    {&kHvClassCHvCapGetMovieLookPrfInfo, Shape::LookInfo},
    {&kHvClassCHvCapLookProfileDataEx2, Shape::LookData},
    {&kHvClassCHvCapMovieLookProfileDataEx2, Shape::LookData},
    {&kHvClassCHvCapGetManualSettingLensData, Shape::Lens},
    {&kHvClassCHvCapGetXFAttrDesc, Shape::Units},
    {&kHvClassCHvCapGetXFGroupAttrDesc, Shape::Units},
    {&kHvClassCHvCapGetXFHandles, Shape::Units},
    {&kHvClassCHvCapXFGroupAttrValue, Shape::Units},
    {&kHvClassCHvCapMovieWBPresetData, Shape::Plain},
    {&kHvClassCHvCapWBPresetData, Shape::Plain},
    {&kHvClassCHvCapLensInfo, Shape::Plain},
    {&kHvClassCHvCapTimeCodeOrigin, Shape::Plain},
};

constexpr std::size_t kRecordBytes = 16;

constexpr std::uint32_t kWatched[] = {kHvTROVCapability_SpotWBMode, kHvTROVCapability_MovRecInCardStatus,
                                      kHvTROVCapability_RecordTimeCodes};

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

// Any record a capability of these fills, with room to spare, and the
// client's buffer its record points to.
struct alignas(16) Block {
    std::uint8_t bytes[64 * 1024];
};

std::uint32_t word(const std::uint8_t* at)
{
    std::uint32_t v = 0;
    std::memcpy(&v, at, sizeof v);
    return v;
}

std::uint32_t room(std::uint32_t asked)
{
    return std::min<std::uint32_t>(asked, sizeof(Block));
}

// The client's record as the input gives it, its buffer (when it has one)
// the client's own.
void prepareRecord(Shape shape, const std::uint8_t* input, Block& record, Block& buffer)
{
    std::memset(&record, 0, sizeof record);
    switch (shape) {
    case Shape::Plain:
        std::memcpy(record.bytes, input, kRecordBytes);
        break;
    case Shape::LookData: {
        HvLookPrfDataRecord r {word(input), room(word(input + 4)), word(input + 8), buffer.bytes};
        std::memcpy(record.bytes, &r, sizeof r);
        break;
    }
    case Shape::LookInfo: {
        HvLookPrfInfoRecord r {word(input), room(word(input + 4)), buffer.bytes};
        std::memcpy(record.bytes, &r, sizeof r);
        break;
    }
    case Shape::Units: {
        HvXFRecord r {word(input), word(input + 4), room(word(input + 8)), buffer.bytes};
        std::memcpy(record.bytes, &r, sizeof r);
        break;
    }
    case Shape::Lens: {
        // The size question first; the buffer comes with the second read.
        HvLensDataRequest r {static_cast<int32_t>(word(input)), 0, nullptr};
        std::memcpy(record.bytes, &r, sizeof r);
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static vendortest::FakeSource world;
    static const std::vector<std::string> operations = dataOperations();
    static Block record;
    static Block buffer;
    if (size < 1 + kRecordBytes)
        return 0;
    const DataSet& set = kDataSets[data[0] % std::size(kDataSets)];
    const std::uint8_t* asked = data + 1;
    const std::vector<std::uint8_t> reply(data + 1 + kRecordBytes, data + size);

    world.releaseAll();
    vendortest::clearModelEntries();
    world.facade.calls.clear();
    world.facade.lastCommands.clear();
    world.facade.dataReplies.clear();
    for (const std::string& operation : operations)
        world.facade.dataReplies[operation] = reply;
    vendortest::useModelEntries({{set.row->capabilityId, 0xFF}});
    // The plain capabilities the time-code origin and the preset data sets
    // watch; their values come from the record bytes.
    for (std::uint32_t i = 0; i < 3; ++i)
        world.sibling(kWatched[i], asked[12 + i] % 3);

    IHvCapability* capability = world.ready(*set.row);
    if (capability == nullptr)
        return 0;
    tagHvTROVCapInfo info {};
    capability->GetInfo(&info);
    for (int pass = 0; pass < 2; ++pass) {
        prepareRecord(set.shape, asked, record, buffer);
        capability->Operation(hv::kCmdGet, hv::kDataGeneric, record.bytes, nullptr);
        if (set.shape == Shape::Lens) {
            // The size the camera's block was given, into a buffer of it.
            auto* lens = reinterpret_cast<HvLensDataRequest*>(record.bytes);
            lens->ulSize = room(lens->ulSize);
            lens->pBuffer = buffer.bytes;
            capability->Operation(hv::kCmdGet, hv::kDataGeneric, record.bytes, nullptr);
        }
        prepareRecord(set.shape, asked, record, buffer);
        capability->Operation(hv::kCmdGetDefault, hv::kDataGeneric, record.bytes, nullptr);
        // The camera changed the value: it is read again.
        if (auto* refreshed = dynamic_cast<IHvTransGenericEx*>(capability))
            refreshed->RefreshValue();
    }
    return 0;
}
