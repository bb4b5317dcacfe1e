/*
 * Backs the capability classes with the shared state in world(), so a test sets camera values and
 * failures there and later finds the reads, writes and starts recorded. The value kinds keep the
 * module's current value in their base class and exchange it with the camera through FakeProperty,
 * which also applies the injected failures. Block, image and movie kinds take their bytes from the
 * world instead, images and movies by the item id that the parent object reports. Configured kinds
 * are built by createConfiguredCapability, and Initialize has to run before use because it sets
 * the identity and copies lists, labels or bounds from the configuration or the world.
 */
#include "FakeCapabilities.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "CHvCapProcedures.h"
#include "CHvObjectDataBase.h"
#include "HvClassCreators.h"
#include "HvComPtr.h"

namespace fakemodule {

// Counts the read, runs the one-time hook, then applies an injected failure or delivers the
// property. A capability without a property leaves *value as the caller set it and still succeeds,
// which is why callers pass in their current value.
bool FakeProperty::read(CHvError& error, uint32_t* value)
{
    ++world().reads;
    // The hook is taken out of the map before it runs, so it fires once and may itself change
    // onNextRead or the property that is about to be read.
    if (auto hook = world().onNextRead.extract(m_capabilityId)) {
        hook.mapped()();
    }
    FakeFailure failure;
    auto it = world().failNextRead.find(m_capabilityId);
    // With succeedFirst at 2, two reads pass and count it down to 0, and the third fails and
    // removes the entry.
    if (it != world().failNextRead.end() && it->second.succeedFirst > 0) {
        --it->second.succeedFirst;
    } else if (it != world().failNextRead.end()) {
        failure = it->second;
        world().failNextRead.erase(it);
        error.SetError(failure.kind, 0xEE1000u, failure.subCode);
        return false;
    }
    auto property = world().properties.find(m_capabilityId);
    if (property != world().properties.end()) {
        *value = property->second;
    }
    return true;
}

// Stores the value under the capability id unless a failure is waiting; a failed write still
// counts in writes but leaves the property unchanged.
bool FakeProperty::write(CHvError& error, uint32_t value)
{
    ++world().writes;
    auto it = world().failNextWrite.find(m_capabilityId);
    if (it != world().failNextWrite.end()) {
        // Copied because the entry may be erased before SetError uses it. With times at 3, three
        // writes in a row fail and the fourth gets through.
        FakeFailure failure = it->second;
        if (--it->second.times <= 0) {
            world().failNextWrite.erase(it);
        }
        error.SetError(failure.kind, 0xEE2000u, failure.subCode);
        return false;
    }
    world().properties[m_capabilityId] = value;
    return true;
}

bool FakeUnsigned::Initialize()
{
    setIdentity(m_config.capabilityId, 1, m_config.operations, 1009);
    return true;
}

// Works on a local copy, so a failed read leaves m_value alone and a missing property keeps the
// present value.
bool FakeUnsigned::ReadValue(IHvUnknown**)
{
    uint32_t value = m_value;
    if (!m_property.read(m_error, &value)) {
        return false;
    }
    m_value = value;
    return true;
}

bool FakeBoolean::Initialize()
{
    setIdentity(m_config.capabilityId, 1, m_config.operations, 1009);
    return true;
}

bool FakeBoolean::ReadValue(IHvUnknown**)
{
    uint32_t value = m_value ? 1 : 0;
    if (!m_property.read(m_error, &value)) {
        return false;
    }
    // Just 1 reads as true; a property of 2 gives false.
    m_value = value == 1;
    return true;
}

bool FakeEnum::Initialize()
{
    setIdentity(m_config.capabilityId, 1, m_config.operations, 1009);
    m_values = m_config.values;
    m_ulIndex = 0;
    m_ulDefaultIndex = 0;
    return true;
}

// The camera holds the value itself while the base class holds its place in the list. For values
// 10, 20, 30 a property of 20 selects index 1.
bool FakeEnum::ReadValue(IHvUnknown**)
{
    uint32_t value = valueAt(m_ulIndex);
    if (!m_property.read(m_error, &value)) {
        return false;
    }
    uint32_t index = FindValueIndex(value);
    // A camera value that is not in the list keeps the previous selection, and the read still
    // succeeds.
    if (index < m_values.size()) {
        m_ulIndex = index;
    }
    return true;
}

// The current and default values both start at the lower bound until a read brings the camera's
// own.
bool FakeRange::Initialize()
{
    setIdentity(m_config.capabilityId, 1, m_config.operations, 1009);
    m_lfLower = m_config.lower;
    m_lfUpper = m_config.upper;
    m_ulSteps = m_config.steps;
    m_lfValue = m_lfLower;
    m_lfDefault = m_lfLower;
    return true;
}

// For a range the property is a step index, not the value: indexOfValue and valueOfIndex convert
// in both directions, so tests must put an index into the world's properties.
bool FakeRange::ReadValue(IHvUnknown**)
{
    uint32_t index = indexOfValue(m_lfValue);
    if (!m_property.read(m_error, &index)) {
        return false;
    }
    m_lfValue = valueOfIndex(index);
    return true;
}

bool FakeRange::WriteValue(IHvUnknown**)
{
    return m_property.write(m_error, indexOfValue(m_lfValue));
}

bool FakeStart::Initialize()
{
    setIdentity(m_config.capabilityId, 1, m_config.operations, 1009);
    return true;
}

// A refused command returns before anything is recorded. An accepted one is logged in starts even
// if the device write then fails, so tests can see the attempt. Generic data must hold at least
// four bytes, since its first int32 is kept as the argument.
int32_t FakeStart::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown**)
{
    if (int32_t refused = checkStart(command); refused != 0) {
        return refused;
    }
    world().starts.push_back(m_config.capabilityId);
    if (dataType == hv::kDataGeneric && data != nullptr) {
        world().startArguments[m_config.capabilityId].push_back(*static_cast<const int32_t*>(data));
    }
    if (!m_property.write(m_error, 1)) {
        return afterDeviceFailure();
    }
    return hv::kOpDone;
}

// Copies the labels, so a test has to fill world().labels before this runs; later changes there do
// not reach m_entries. The packed size is computed last because it depends on the finished
// entries.
bool FakePackedStrings::Initialize()
{
    setIdentity(m_config.capabilityId, 1, m_config.operations, 1009);
    m_entries.clear();
    const std::vector<std::string>& labels = world().labels[m_config.capabilityId];
    for (size_t i = 0; i < labels.size(); ++i) {
        m_entries.push_back({static_cast<uint32_t>(i), 0, labels[i]});
    }
    m_ulPackedSize = totalLabelBytes();
    return true;
}

bool FakePackedStrings::ReadValue(IHvUnknown**)
{
    uint32_t index = m_ulIndex;
    if (!m_property.read(m_error, &index)) {
        return false;
    }
    if (index < m_entries.size()) {
        m_ulIndex = index;
    }
    return true;
}

bool FakeArray::Initialize()
{
    setIdentity(m_config.capabilityId, 1, m_config.operations, 1009);
    return true;
}

// Sets the header from the present size of the world's bytes, then lets the base class answer with
// it. The property value is not used; reading it lets hooks, counters and injected failures apply
// to arrays too.
bool FakeArray::GetArrayHeader(tagHvTROVArray* record)
{
    uint32_t ignored = 0;
    if (!m_property.read(m_error, &ignored)) {
        return false;
    }
    std::vector<uint8_t>& data = world().arrays[m_config.capabilityId];
    m_header.ulCount = static_cast<uint32_t>(data.size());
    m_header.wPhysicalBytes = 1;
    m_header.wLogicalBits = 8;
    // The camera's list changes between the caller's two reads.
    if (int& growths = world().arrayGrowths[m_config.capabilityId]; growths > 0) {
        // Grows the data after the header was set: ten bytes are reported as ten while the world
        // now holds eleven, so the following ReadValue meets a changed size.
        --growths;
        data.push_back(0xEE);
    }
    return CHvCapArray::GetArrayHeader(record);
}

bool FakeArray::ReadValue(IHvUnknown**)
{
    const std::vector<uint8_t>& data = world().arrays[m_config.capabilityId];
    // Checked before copying, because the transfer buffer was sized for the earlier header and a
    // grown block would run past its end.
    if (data.size() != blockSize()) {
        m_error.SetError(4, 0xEE3000u, 0); // the block changed size meanwhile
        return false;
    }
    std::copy(data.begin(), data.end(), m_pTransferBuffer);
    return true;
}

// Runs the ordinary start first, so recording, refusals and injected write failures behave as in
// FakeStart. An item without an image simply finishes as a plain start.
int32_t FakeImageAcquire::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task)
{
    int32_t result = FakeStart::Operation(command, dataType, data, task);
    auto ids = hvQueryParent<IHvIDControl>(m_parent, hv::kIID_IDControl);
    auto image = ids ? world().images.find(ids->GetItemID()) : world().images.end();
    if (result != hv::kOpDone || image == world().images.end()) {
        return result;
    }
    // The data procedure is found through the parent object's capability 4, which kCapabilities
    // below registers as class 0x5404.
    auto manager = hvQueryParent<IHvCapabilityManager>(m_parent, hv::kIID_CapabilityManager);
    auto procedure = hvQuery<IHvDataProc>(manager ? manager->FindCapability(4) : nullptr, hv::kIID_DataProc);
    if (!procedure) {
        return fail(hv::kErrUnexpected, __LINE__);
    }
    const FakeImage& file = image->second;
    const auto rows = static_cast<uint32_t>(file.bytes.size() / file.bytesPerRow);
    // Five rows at two per chunk give bands at rows 0, 2 and 4 with heights 2, 2 and 1. The row
    // size and rows per chunk must not be zero, and bytes beyond the last whole row are not sent.
    for (uint32_t top = 0; top < rows; top += file.rowsPerChunk) {
        const uint32_t height = std::min(file.rowsPerChunk, rows - top);
        tagHvTROVImageDataInfo info{0, file.bytesPerRow, rows, 0, 0, top, file.bytesPerRow, height, file.bytesPerRow};
        // The procedure gets a copy of the band, so whatever it does to the buffer cannot alter
        // the world's image.
        std::vector<uint8_t> band(file.bytes.begin() + top * file.bytesPerRow,
                                  file.bytes.begin() + (top + height) * file.bytesPerRow);
        if (procedure->CallData(&info, band.data(), 0, 0, 0) != 0) {
            return fail(hv::kErrUnexpected, __LINE__);
        }
    }
    return hv::kOpDone;
}

namespace {

class FakeImageObject : public CHvObjectDataBase {
public:
    FakeImageObject()
        : CHvObjectDataBase(kCapabilities, std::size(kCapabilities), {0xEE4001, 0xEE4002, 0xEE4003}, false)
    {
    }

private:
    static constexpr CHvTableCapabilityManager::Registration kCapabilities[] = {
        {2, 0x5002}, {3, 0x5003}, {4, 0x5404}, {6, 0x5006}, {0x14, 0x5413},
    };
};

// The image object's data procedure is the standard one.
class FakeImageDataProc : public CHvCapDataProc {};

} // namespace

IHvUnknown* createImageObject()
{
    return hvNewInstance<FakeImageObject, IHvAsyncHandler>();
}

IHvUnknown* createImageDataProc()
{
    return hvNewInstance<FakeImageDataProc, IHvCapability>();
}

bool FakeGenericBuffer::Initialize()
{
    setIdentity(m_config.capabilityId, 1, m_config.operations, 1009);
    return true;
}

bool FakeGenericBuffer::GetInfo(tagHvTROVCapInfo* info)
{
    // Capability type 14: the value is a record of the caller's.
    return fillInfo(info, hv::kCapTypeChildren, false, {});
}

// Serves a two-step exchange: a get without a buffer reports the full length, then one with a
// buffer copies the data. Both steps pass through FakeProperty::read, so they count as two reads
// and either can be made to fail.
int32_t FakeGenericBuffer::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown**)
{
    if (command != hv::kCmdGet) {
        return fail(hv::kErrNotSupported, __LINE__);
    }
    if (dataType != hv::kDataGeneric || data == nullptr) {
        return fail(hv::kErrDataType, __LINE__);
    }
    uint32_t ignored = 0;
    if (!m_property.read(m_error, &ignored)) {
        return hv::kOpFailed;
    }
    auto* record = static_cast<FakeGenericRecord*>(data);
    const std::vector<uint8_t>& bytes = world().arrays[m_config.capabilityId];
    if (record->buffer == nullptr) {
        record->length = static_cast<uint32_t>(bytes.size());
        return hv::kOpDone;
    }
    // The caller's length is the capacity going in and the copied count coming out: with 100 bytes
    // available, 64 stays 64 and 200 becomes 100.
    record->length = std::min(record->length, static_cast<uint32_t>(bytes.size()));
    std::memcpy(record->buffer, bytes.data(), record->length);
    return hv::kOpDone;
}

bool FakeVideoImage::Initialize()
{
    setIdentity(m_config.capabilityId, 1, m_config.operations, 1009);
    return true;
}

// Does not use FakeProperty, so read counters and failNextRead have no effect here; failures come
// from the movie's failAtChunk. The place in the movie is kept in m_read, per instance, while
// chunksRead belongs to the movie in the world.
int32_t FakeVideoImage::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown**)
{
    if (dataType != hv::kDataGeneric || data == nullptr) {
        return fail(hv::kErrDataType, __LINE__);
    }
    auto ids = hvQueryParent<IHvIDControl>(m_parent, hv::kIID_IDControl);
    auto movie = ids ? world().movies.find(ids->GetItemID()) : world().movies.end();
    if (movie == world().movies.end()) {
        return fail(hv::kErrRange, __LINE__);
    }
    FakeMovie& file = movie->second;
    auto* transfer = static_cast<FakeVideoTransfer*>(data);
    const uint64_t left = m_read < file.bytes.size() ? file.bytes.size() - m_read : 0;
    if (command == hv::kCmdGet) {
        transfer->bytes = left;
        return hv::kOpDone;
    }
    if (command != hv::kCmdGetArray) {
        return fail(hv::kErrNotSupported, __LINE__);
    }
    // Reading past the end is an error, not an empty chunk, so a client stops by the remaining
    // size that the get reports.
    if (left == 0) {
        return fail(hv::kErrRange, __LINE__);
    }
    // The attempt is counted even when it fails, and m_read does not move, so a retry delivers the
    // bytes that the failed chunk would have. The default of -1 matches no chunk.
    if (file.chunksRead++ == file.failAtChunk) {
        return fail(hv::kErrUnexpected, __LINE__);
    }
    // A movie of 10000 bytes with 4096-byte chunks and 8192 requested arrives as 4096, 4096 and
    // 1808.
    const uint64_t length = std::min<uint64_t>({left, transfer->bytes, file.chunkBytes});
    if (length != 0 && transfer->buffer == nullptr) {
        return fail(hv::kErrDataType, __LINE__);
    }
    std::memcpy(transfer->buffer, file.bytes.data() + m_read, length);
    m_read += length;
    transfer->bytesRead = length;
    return hv::kOpDone;
}

// Returns null if memory runs out or the kind is not listed. The result is not yet initialized,
// and a new FakeValueKind needs its own case here.
IHvUnknown* createConfiguredCapability(const FakeCapabilityConfig& config)
{
    switch (config.kind) {
    case FakeValueKind::unsignedValue:
        return static_cast<IHvCapability*>(new (std::nothrow) FakeUnsigned(config));
    case FakeValueKind::boolean:
        return static_cast<IHvCapability*>(new (std::nothrow) FakeBoolean(config));
    case FakeValueKind::enumeration:
        return static_cast<IHvCapability*>(new (std::nothrow) FakeEnum(config));
    case FakeValueKind::range:
        return static_cast<IHvCapability*>(new (std::nothrow) FakeRange(config));
    case FakeValueKind::start:
        return static_cast<IHvCapability*>(new (std::nothrow) FakeStart(config));
    case FakeValueKind::packedStrings:
        return static_cast<IHvCapability*>(new (std::nothrow) FakePackedStrings(config));
    case FakeValueKind::array:
        return static_cast<IHvCapability*>(new (std::nothrow) FakeArray(config));
    case FakeValueKind::genericBuffer:
        return static_cast<IHvCapability*>(new (std::nothrow) FakeGenericBuffer(config));
    case FakeValueKind::videoImage:
        return static_cast<IHvCapability*>(new (std::nothrow) FakeVideoImage(config));
    }
    return nullptr;
}

} // namespace fakemodule
