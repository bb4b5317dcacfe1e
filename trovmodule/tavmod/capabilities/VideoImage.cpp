/*
 * Delivers a movie file to the client piece by piece and reads the movie's recording information.
 * At initialize the file size is found and becomes the remaining count; each get-array call then
 * copies the next bytes to the client's buffer and lowers that count, while a plain get reports
 * what is left. Progress lives in the members between calls, so the bytes come in sequence. The
 * recording information is instead read anew from the camera on each get.
 */
#include "VideoImage.h"

#include <algorithm>
#include <cstring>

using namespace hvvendor;

namespace {

constexpr uint32_t kUnknownFileSize = 0xFFFFFFFF; // a file of 4 GB or more
constexpr uint64_t kLargestPiece = 0xFFFFFFFE;
constexpr int32_t kReadMovieData = 7;

// The recording information as GetRecordingInfo leaves it in the request.
HvRecordingInfoRecord recordingInfoOf(const ItemInfoRequest& request)
{
    HvRecordingInfoRecord info {};
    // Copies 16 bytes (4 + 4 + 8) starting at formatCode, running on into the fields behind it.
    // The layout of ItemInfoRequest from there on must therefore match HvRecordingInfoRecord;
    // ullMovieSize comes from the last 8 bytes.
    std::memcpy(&info, reinterpret_cast<const uint8_t*>(&request) + offsetof(ItemInfoRequest, formatCode), sizeof info);
    return info;
}

} // namespace

CHvCapGetVideoImageEx::CHvCapGetVideoImageEx()
    : CHvVendorCapability(kHvClassCHvCapGetVideoImageEx)
{
}

bool CHvCapGetVideoImageEx::initialize()
{
    auto manager = bindParent();
    if (!manager || !m_links.bindEventSink(manager.get(), m_error)) {
        return false;
    }
    ItemInfoRequest request = m_links.itemRequest();
    if (!m_links.callWith(&IHvQK2DeviceControl::GetItemFileInfo, request, m_error, "Initialize", hvvendor::here(),
            "Error in GetFileInfo().")) {
        return false;
    }
    m_ullTotalSize = request.dataSize;
    // A 32-bit size cannot express such a file: for 5,000,000,000 bytes the first call leaves
    // 0xFFFFFFFF and the real size comes from the recording information. The request is built
    // afresh because the first call has filled it in.
    if (request.dataSize == kUnknownFileSize) {
        request = m_links.itemRequest();
        if (!m_links.callWith(&IHvQK2DeviceControl::GetItemRecordingInfo, request, m_error, "Initialize", hvvendor::here(),
                "Error in GetRecordingInfo().")) {
            return false;
        }
        m_ullTotalSize = recordingInfoOf(request).ullMovieSize;
    }
    m_ullRemainingSize = m_ullTotalSize;
    m_ullPositionReport = m_ullBytesWanted = m_ullBytesRead = 0;
    applyIdentity();
    return true;
}

int32_t CHvCapGetVideoImageEx::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown**)
{
    if ((command != hv::kCmdGet && command != hv::kCmdGetArray) || (m_ulOperations & bitOf(command)) == 0) {
        return failWith(hv::kErrNotSupported, hvvendor::here(), "Operation", nullptr);
    }
    auto* record = static_cast<HvVideoTransferRecord*>(data);
    if (dataType != hv::kDataGeneric || record == nullptr) {
        return failWith(hv::kErrDataType, hvvendor::here(), "Operation", nullptr);
    }
    m_ullRequestPosition = record->ullPosition;
    // ullBytes is both input and output, so the wanted count is taken before the get below
    // overwrites it with the remaining count.
    m_ullBytesWanted = record->ullBytes;
    m_pDestination = static_cast<uint8_t*>(record->pDestination);
    if (command == hv::kCmdGet) {
        record->ullBytes = m_ullRemainingSize;
        return hv::kOpDone;
    }
    // Once the file is used up, further reads are refused, even those that want 0 bytes.
    if (m_ullRemainingSize == 0) {
        return failWith(hv::kErrRange, hvvendor::here(), "Operation", nullptr);
    }
    // The camera writes where the client points; nowhere is refused.
    if (m_pDestination == nullptr && m_ullBytesWanted != 0) {
        return failWith(hv::kErrDataType, hvvendor::here(), "Operation", nullptr);
    }
    // A busy camera still counts as done. ullBytesRead then covers just the finished pieces,
    // possibly 0, and the remaining count matches it, so the client can ask again for the rest.
    if (!ReadValue() && m_error.GetErrorKind() != hv::kErrBusy) {
        return hv::kOpFailed;
    }
    record->ullPosition = m_ullPositionReport;
    record->ullBytesRead = m_ullBytesRead;
    return hv::kOpDone;
}

bool CHvCapGetVideoImageEx::ReadValue()
{
    m_ullBytesRead = 0;
    for (;;) {
        HvReadRequest request {};
        request.lSourceID = static_cast<int32_t>(m_links.sourceId());
        request.lItemID = static_cast<int32_t>(m_links.nextItemId());
        request.lDataType = kReadMovieData;
        request.pBuffer = m_pDestination;
        uint64_t piece = 0;
        // With nothing wanted, a single request marked as the last block goes out without a byte
        // count, and the loop ends after it.
        if (m_ullBytesWanted == 0) {
            request.lLastBlock = 1;
        } else {
            // A piece is at most 0xFFFFFFFF bytes, what 32 bits can hold. Example: 5,000,000,000
            // wanted of 6,000,000,000 remaining gives a first piece of 4,294,967,295 and a second
            // of 705,032,705.
            piece = m_ullBytesWanted > kLargestPiece
                ? (m_ullRemainingSize > kLargestPiece ? kLargestPiece + 1 : m_ullRemainingSize)
                : std::min(m_ullBytesWanted, m_ullRemainingSize);
            // The count travels as a bit pattern: 0xFFFFFFFF appears as -1 in the signed field and
            // has to be read as unsigned.
            request.lByteCount = static_cast<int32_t>(static_cast<uint32_t>(piece));
        }
        if (!m_links.callWith(&IHvQK2DeviceControl::GetVideoImage, request, m_error, "ReadValue", hvvendor::here(),
                " Error in  GetVideoImage(). ")) {
            return false;
        }
        // All four advance together and only after a successful call, so a failed piece is not
        // counted. The piece never exceeds the wanted or the remaining count, so neither
        // subtraction can wrap.
        m_ullBytesRead += piece;
        m_ullRemainingSize -= piece;
        m_ullBytesWanted -= piece;
        m_pDestination += piece;
        // Two 32-bit fields form one 64-bit position, with lOffset as the low half on a
        // little-endian machine: 1 and 1 give 0x100000001. Each piece replaces the report of the
        // one before.
        const uint32_t report[2] = {static_cast<uint32_t>(request.lOffset), static_cast<uint32_t>(request.lSecond)};
        std::memcpy(&m_ullPositionReport, report, sizeof report);
        if (m_ullBytesWanted == 0 || m_ullRemainingSize == 0) {
            return true;
        }
    }
}

CHvCapGetRecordingInfo::CHvCapGetRecordingInfo()
    : CHvVendorCapability(kHvClassCHvCapGetRecordingInfo)
{
}

bool CHvCapGetRecordingInfo::initialize()
{
    auto manager = bindParent();
    if (!manager || !m_links.bindEventSink(manager.get(), m_error)) {
        return false;
    }
    applyIdentity();
    return ReadValue();
}

bool CHvCapGetRecordingInfo::ReadValue()
{
    ItemInfoRequest request = m_links.itemRequest();
    if (!m_links.callWith(&IHvQK2DeviceControl::GetItemRecordingInfo, request, m_error, "ReadValue", hvvendor::here(),
            " Error in GetRecordingInfo(). ")) {
        return false;
    }
    // Assigned only after success, so a failed read leaves the previous record in place.
    m_info = recordingInfoOf(request);
    return true;
}

bool CHvCapGetRecordingInfo::SetValue(const void* value)
{
    if (value == nullptr) {
        return failWith(hv::kErrDataType, hvvendor::here(), "SetValue", nullptr) == hv::kOpDone;
    }
    // Copies a whole record of 16 bytes, so the caller must pass at least that much.
    std::memcpy(&m_info, value, sizeof m_info);
    return notifySelf(true);
}

int32_t CHvCapGetRecordingInfo::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown**)
{
    if (dataType != hv::kDataGeneric) {
        return failWith(hv::kErrDataType, hvvendor::here(), "Operation", nullptr);
    }
    if (command != hv::kCmdGet || (m_ulOperations & hv::kOpGet) == 0) {
        return failWith(hv::kErrNotSupported, hvvendor::here(), "Operation", nullptr);
    }
    if (data == nullptr) {
        return failWith(hv::kErrDataType, hvvendor::here(), "Operation", nullptr);
    }
    SetValue(data);
    // On busy the call still succeeds, and m_info goes out as it stands, without new data from the
    // camera.
    if (!ReadValue() && m_error.GetErrorKind() != hv::kErrBusy) {
        return hv::kOpFailed;
    }
    std::memcpy(data, &m_info, sizeof m_info);
    return hv::kOpDone;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/VideoImage.def"
#undef HV_CLASS
#undef HV_CAPABILITY
