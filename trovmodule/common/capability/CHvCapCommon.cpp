#include "CHvCapCommon.h"

#include <cstring>

#include "HvClassFactory.h"
#include "HvComPtr.h"
#include "HvModuleLog.h"
#include "HvCapabilityBase.h"
#include "HvSerialItem.h"

namespace {
constexpr const char* kUnit = hvlog::kUnitCapabilityBasic;
}

CHvCapCommon::~CHvCapCommon()
{
    if (m_pEventProc != nullptr) {
        m_pEventProc->Release();
    }
}

int32_t CHvCapCommon::answerCommon(uint32_t iid, void** out, IHvCapability* capability, IHvInitialize* init,
                                   bool hasObserverList)
{
    if (iid == hv::kIID_IDObserverSubject) {
        return hasObserverList ? hvAnswer(static_cast<IHvIDObserverSubject*>(&m_subject), capability, out)
                               : hvRefuse(out);
    }
    return hvAnswerCapability(capability, iid, out, &m_error, &m_parent, init);
}

int32_t CHvCapCommon::refuseInterface(void** out, const LogTexts& logs)
{
    if (logs.noInterface != nullptr) {
        hvlog::failure(kUnit, "QueryInterface", 0, logs.noInterface);
    }
    return hvRefuse(out);
}

int32_t CHvCapCommon::fail(int32_t kind, uint32_t line, const char* logText, const char* function)
{
    m_error.SetError(kind, hv::errCode(0x11, m_locationBase + line), 0);
    if (logText != nullptr) {
        hvlog::failure(kUnit, function, static_cast<int>(line), logText);
    }
    return hv::kOpFailed;
}

int32_t CHvCapCommon::notifyObservers(bool changed)
{
    if (m_subject.NotifySubject(m_ulCapabilityID, changed)) {
        return hv::kOpDone;
    }
    m_error.CopyError(static_cast<IHvIDObserverSubject*>(&m_subject));
    return hv::kOpFailed;
}

bool CHvCapCommon::fillInfo(tagHvTROVCapInfo* info, uint32_t type, bool useDescription, const LogTexts& logs,
                            uint32_t operationsShown)
{
    info->ulID = m_ulCapabilityID;
    info->ulType = type;
    info->ulVisibility = m_ulVisibility;
    info->ulOperations = operationsShown;
    HvComPtr<IHvResourceManager> resources;
    if (HvCoCreateInstance(0x8003, hv::kIID_ResourceManager, resources.out()) != hv::kHvOk) {
        fail(hv::kErrOutOfMemory, __LINE__, logs.noResourceManager, "GetInfo");
        return false;
    }
    size_t length = m_szDescription.size();
    if (useDescription && length >= 1 && length <= 255) {
        std::memcpy(info->szDescription, m_szDescription.c_str(), length + 1);
        return true;
    }
    info->szDescription[0] = '\0';
    if (!resources->LoadResourceString(m_ulResourceID, info->szDescription, sizeof info->szDescription)) {
        if (logs.resourceNotLoaded != nullptr) {
            hvlog::failure(kUnit, "GetInfo", __LINE__, logs.resourceNotLoaded);
        }
        m_error.CopyError(resources.get());
        return false;
    }
    info->szDescription[sizeof info->szDescription - 1] = '\0';
    return true;
}

bool CHvCapCommon::loadResource(uint32_t resourceId, char* buffer, uint32_t size)
{
    HvComPtr<IHvResourceManager> resources;
    if (HvCoCreateInstance(0x8003, hv::kIID_ResourceManager, resources.out()) != hv::kHvOk) {
        fail(hv::kErrOutOfMemory, __LINE__, nullptr, "LoadResource");
        return false;
    }
    if (size == 0) {
        return true;
    }
    buffer[0] = '\0';
    if (!resources->LoadResourceString(resourceId, buffer, size)) {
        m_error.CopyError(resources.get());
        return false;
    }
    buffer[size - 1] = '\0';
    return true;
}

bool CHvCapCommon::readItem(const uint8_t* data, uint32_t size, uint32_t itemSize, uint16_t tag, void* item,
                            const SerialLogs& logs)
{
    auto* out = static_cast<hvserial::Item*>(item);
    hvserial::ReadResult result = hvserial::read(data, size, itemSize, tag, out);
    if (result == hvserial::ReadResult::ok) {
        return true;
    }
    if (result == hvserial::ReadResult::badVersion) {
        if (logs.badVersion != nullptr) {
            hvlog::write("%d %d %s %s %d %x %s  ", hvlog::kLevelError, hvlog::kCategoryFailure, kUnit, "LoadData",
                         __LINE__, out->version, logs.badVersion);
        }
        fail(hv::kErrRange, __LINE__);
        return false;
    }
    if (logs.badItem != nullptr) {
        hvlog::write("%d %d %s %s %d %s  ", hvlog::kLevelError, hvlog::kCategoryFailure, kUnit, "LoadData", __LINE__,
                     logs.badItem);
    }
    fail(hv::kErrRange, __LINE__);
    return false;
}

bool CHvCapCommon::checkSaveSize(uint32_t size, uint32_t itemSize, const SerialLogs& logs)
{
    if (size == itemSize) {
        return true;
    }
    if (logs.badItem != nullptr) {
        hvlog::write("%d %d %s %s %d %s  ", hvlog::kLevelError, hvlog::kCategoryFailure, kUnit, "SaveData", __LINE__,
                     logs.badItem);
    }
    fail(hv::kErrRange, __LINE__);
    return false;
}
