#include "CHvCapStringSteps.h"

#include <algorithm>
#include <cstring>

namespace {

CHvCapCommon::LogTexts stepsLogs()
{
    return {" Error : NO INTERFACE Found.", " Error : NO INTERFACE Found.", " Error in Loading resource string .",
            " Error : UnexpectedDataType "};
}

void copyText(char* to, const std::string& text)
{
    size_t length = std::min<size_t>(text.size(), kHvTROVTextBytes - 1);
    std::memcpy(to, text.data(), length);
    to[length] = '\0';
}

} // namespace

CHvCapStringSteps::CHvCapStringSteps() : CHvCapValue(0x1800) {}

int32_t CHvCapStringSteps::QueryInterface(uint32_t iid, void** out)
{
    return answerValue(this, iid, out, hv::kIID_TransInteger, static_cast<IHvTransInteger*>(this), kAnswerValueClass,
                       stepsLogs());
}

bool CHvCapStringSteps::GetInfo(tagHvTROVCapInfo* info)
{
    return fillInfo(info, hv::kCapTypeStringSteps, true, stepsLogs());
}

int32_t CHvCapStringSteps::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task)
{
    auto* record = static_cast<tagHvTROVStringSteps*>(data);
    bool handled = command == hv::kCmdSet || command == hv::kCmdGet || command == hv::kCmdGetDefault;
    if (!handled || (m_ulOperations & bitOf(command)) == 0) {
        return fail(hv::kErrNotSupported, __LINE__);
    }
    if (dataType != hv::kDataStringSteps || record == nullptr) {
        return fail(hv::kErrDataType, __LINE__, stepsLogs().wrongDataType);
    }
    if (command == hv::kCmdSet) {
        m_ulSetValue1 = record->ulSetValue1;
        m_ulSetValue2 = record->ulSetValue2;
        if (!WriteValue(task)) {
            return afterDeviceFailure();
        }
        return notifyObservers();
    }
    if (command == hv::kCmdGet) {
        std::string saved = m_szCurrentText;
        if (!ReadValue(task) && !deviceFailureIsBusy()) {
            return hv::kOpFailed;
        }
        copyText(record->szCurrent, m_szCurrentText);
        record->ulStepValue = m_ulStepValue;
        return saved == m_szCurrentText ? hv::kOpDone : notifyObservers();
    }
    copyText(record->szDefault, m_szDefaultText);
    return hv::kOpDone;
}

uint32_t CHvCapStringSteps::LoadResourceText(uint32_t resourceId, char* buffer, uint32_t size)
{
    if (buffer == nullptr || size == 0 || !loadResource(resourceId, buffer, size)) {
        return 0;
    }
    return static_cast<uint32_t>(std::strlen(buffer));
}
