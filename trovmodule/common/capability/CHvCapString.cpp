#include "CHvCapString.h"

#include <algorithm>
#include <cstring>

CHvCapString::CHvCapString() : CHvCapValue(0x1200) {}

int32_t CHvCapString::QueryInterface(uint32_t iid, void** out)
{
    return answerValue(this, iid, out, hv::kIID_TransString, static_cast<IHvTransString*>(this), kAnswerValueClass);
}

bool CHvCapString::GetInfo(tagHvTROVCapInfo* info)
{
    return fillInfo(info, hv::kCapTypeString, true, {});
}

int32_t CHvCapString::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task)
{
    if (dataType != hv::kDataText || data == nullptr) {
        return fail(hv::kErrDataType, __LINE__);
    }
    auto* buffer = static_cast<char*>(data);
    if (command == hv::kCmdSet) {
        if ((m_ulOperations & hv::kOpSet) == 0) {
            return fail(hv::kErrNotSupported, __LINE__);
        }
        // The caller's buffer is 256 bytes; never read past it.
        std::string next(buffer, strnlen(buffer, kHvTROVTextBytes - 1));
        std::string saved = m_szText;
        bool told = SetText(next.c_str());
        if (!WriteValue(task)) {
            SetText(saved.c_str());
            return afterDeviceFailure();
        }
        return told ? hv::kOpDone : hv::kOpFailed;
    }
    if (command == hv::kCmdGet) {
        if ((m_ulOperations & hv::kOpGet) == 0) {
            return fail(hv::kErrNotSupported, __LINE__);
        }
        if (!ReadValue(task) && !deviceFailureIsBusy()) {
            return hv::kOpFailed;
        }
        size_t length = std::min<size_t>(m_szText.size(), kHvTROVTextBytes - 1);
        std::memcpy(buffer, m_szText.data(), length);
        buffer[length] = '\0';
        return hv::kOpDone;
    }
    return fail(hv::kErrNotSupported, __LINE__);
}

bool CHvCapString::SetText(const char* text)
{
    m_szText = text != nullptr ? text : "";
    return notifyObservers() == hv::kOpDone;
}

bool CHvCapString::GetText(char* destination, uint32_t* length)
{
    if (length == nullptr) {
        return false;
    }
    if (destination == nullptr) {
        *length = static_cast<uint32_t>(m_szText.size());
        return true;
    }
    if (*length < m_szText.size()) {
        fail(hv::kErrBufferSize, __LINE__);
        return false;
    }
    std::memcpy(destination, m_szText.c_str(), m_szText.size() + 1);
    return true;
}

bool CHvCapString::IsValidChar(uint32_t c)
{
    return c >= 32 && c <= 125 && c != '\\' && c != '^' && c != '`' && c != '|';
}

bool CHvCapString::IsPrintableChar(uint32_t c)
{
    return c >= 32 && c <= 126;
}
