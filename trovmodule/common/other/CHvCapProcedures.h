#pragma once
// The client's callback procedures as capabilities: progress, event, data
// and UI request. An object (or a task on it) calls them through their
// procedure interfaces; they call the client's procedure with its reference.
#include "CHvError.h"
#include "CHvParent.h"
#include "HvRefCounted.h"
#include "HvStandardCapability.h"

class CHvCapProgressProc : public HvRefCounted<IHvCapability, IHvProgressProc> {
public:
    int32_t QueryInterface(uint32_t iid, void** out) override;
    bool AbortTask(IHvUnknown*) override { return true; }
    bool GetInfo(tagHvTROVCapInfo* info) override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    uint32_t GetTaskProgress(IHvUnknown*) override { return 1; }
    bool IsProgressProcSet() override { return m_pfnProc != nullptr; }
    int32_t CallProgress(uint32_t command, uint32_t parameter, uint32_t value1, uint32_t value2) override;

private:
    CHvError m_error{static_cast<IHvCapability*>(this)};
    void* m_pReference = nullptr;
    HvTROVGenericProc m_pfnProc = nullptr;
};

class CHvCapEventProc : public HvRefCounted<IHvCapability, IHvInitialize, IHvEventProc> {
public:
    int32_t QueryInterface(uint32_t iid, void** out) override;
    bool AbortTask(IHvUnknown*) override { return true; }
    bool GetInfo(tagHvTROVCapInfo* info) override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    uint32_t GetTaskProgress(IHvUnknown*) override { return 1; }
    bool Initialize() override;
    void Uninitialize() override {}
    bool IsEventProcSet() override { return m_pfnProc != nullptr; }
    void FireEvent(uint32_t event, uint64_t datum) override;
    void SetEventEnabled(int32_t enabled) override { m_lEnabled = enabled; }
    bool IsModuleChildEventActive() override;

private:
    CHvError m_error{static_cast<IHvCapability*>(this)};
    CHvParent m_parent{static_cast<IHvCapability*>(this)};
    HvTROVGenericProc m_pfnProc = nullptr;
    void* m_pReference = nullptr;
    int32_t m_lEnabled = 1;
};

// Base of the image and thumbnail data procedures.
class CHvCapDataProc : public HvRefCounted<IHvCapability, IHvDataProc> {
public:
    int32_t QueryInterface(uint32_t iid, void** out) override;
    bool AbortTask(IHvUnknown*) override { return true; }
    bool GetInfo(tagHvTROVCapInfo* info) override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    uint32_t GetTaskProgress(IHvUnknown*) override { return 1; }
    bool IsDataProcSet() override { return m_pfnProc != nullptr; }
    int32_t CallData(void* dataInfo, void* data, uint32_t ignored, uint32_t value1, uint32_t value2) override;

protected:
    CHvError m_error{static_cast<IHvCapability*>(this)};
    CHvParent m_parent{static_cast<IHvCapability*>(this)};
    HvTROVGenericProc m_pfnProc = nullptr;
    void* m_pReference = nullptr;
    uint32_t m_ulDataKind = 0;
};

class CHvCapUIRequestProc : public HvRefCounted<IHvCapability, IHvInitialize, IHvUIRequestProc> {
public:
    ~CHvCapUIRequestProc() override;
    int32_t QueryInterface(uint32_t iid, void** out) override;
    bool AbortTask(IHvUnknown*) override { return true; }
    bool GetInfo(tagHvTROVCapInfo* info) override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    uint32_t GetTaskProgress(IHvUnknown*) override { return 1; }
    // Registers this capability as the module instance's UI-request procedure.
    bool Initialize() override;
    void Uninitialize() override;
    uint32_t CallUIRequest(const char* prompt, const char* detail, uint32_t request, uint32_t defaultAnswer,
                           uint8_t flag) override;

private:
    void releaseHeld();

    CHvError m_error{static_cast<IHvCapability*>(this)};
    CHvParent m_parent{static_cast<IHvCapability*>(this)};
    void* m_pReference = nullptr;
    HvTROVGenericProc m_pfnProc = nullptr;
    IHvIDControl* m_pIDControl = nullptr;           // counted
    IHvUIRequestMediator* m_pMediator = nullptr;    // counted
};
