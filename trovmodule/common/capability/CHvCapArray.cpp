/*
 * Carries out the set, get and get-array commands of an array capability. Get copies only the
 * stored header, while the other two move the whole block through a temporary buffer that
 * ReadValue() and WriteValue() work with via m_pTransferBuffer. A record must match the block size
 * before the device is involved.
 */
#include "CHvCapArray.h"

#include <cstring>
#include <memory>
#include <new>

CHvCapArray::CHvCapArray() : CHvCapSerialValue(0x2000) {}

int32_t CHvCapArray::QueryInterface(uint32_t iid, void** out)
{
    return answerValue(this, iid, out, hv::kIID_TransGeneric, static_cast<IHvTransGeneric*>(this),
                       kAnswerValueClass | kAnswerSerialize);
}

bool CHvCapArray::GetInfo(tagHvTROVCapInfo* info)
{
    return fillInfo(info, hv::kCapTypeArray, false, {});
}

bool CHvCapArray::GetArrayHeader(tagHvTROVArray* record)
{
    // Copying the header overwrites the whole record, so the caller's data pointer is saved and
    // put back.
    void* data = record->pData;
    *record = m_header;
    record->pData = data;
    return true;
}

int32_t CHvCapArray::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task)
{
    auto* record = static_cast<tagHvTROVArray*>(data);
    bool handled = command == hv::kCmdSet || command == hv::kCmdGet || command == hv::kCmdGetArray;
    if (!handled || (m_ulOperations & bitOf(command)) == 0) {
        return fail(hv::kErrNotSupported, __LINE__);
    }
    if (dataType != hv::kDataArray || record == nullptr) {
        return fail(hv::kErrDataType, __LINE__);
    }
    if (command == hv::kCmdGet) {
        GetArrayHeader(record);
        return hv::kOpDone;
    }
    uint64_t size = blockSize();
    // The product is taken in 64 bits so it can't wrap. Ten elements of 2 bytes pass only when the
    // block is 20 bytes.
    if (static_cast<uint64_t>(record->ulCount) * record->wPhysicalBytes != size) {
        return fail(hv::kErrBufferSize, __LINE__);
    }
    if (size != 0 && record->pData == nullptr) {
        return fail(hv::kErrDataType, __LINE__);
    }
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[size == 0 ? 1 : size]);
    if (!buffer) {
        return fail(hv::kErrOutOfMemory, __LINE__);
    }
    m_pTransferBuffer = buffer.get();
    int32_t result = hv::kOpDone;
    if (command == hv::kCmdGetArray) {
        if (ReadValue(task)) {
            std::memcpy(record->pData, m_pTransferBuffer, size);
        } else if (deviceFailureIsBusy()) {
            // A busy device counts as done, with the caller's block zeroed.
            std::memset(record->pData, 0, size);
        } else {
            result = hv::kOpFailed;
        }
    } else {
        std::memcpy(m_pTransferBuffer, record->pData, size);
        result = WriteValue(task) ? notifyObservers() : afterDeviceFailure();
    }
    // Cleared before the owning buffer is freed on return, so the member never dangles.
    m_pTransferBuffer = nullptr;
    return result;
}
