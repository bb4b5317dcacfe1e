#pragma once
// Capabilities of the thumbnail and video objects: pixel sizes, stored
// bytes and the thumbnail's data procedure.
#include "CHvCapItemValues.h"
#include "CHvCapProcedures.h"

class CHvCapThumbnailPixels : public HvRefCounted<IHvCapability, IHvInitialize, IHvIDObserver> {
public:
    ~CHvCapThumbnailPixels() override;
    int32_t QueryInterface(uint32_t iid, void** out) override;
    bool AbortTask(IHvUnknown*) override { return true; }
    bool GetInfo(tagHvTROVCapInfo* info) override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    uint32_t GetTaskProgress(IHvUnknown*) override { return 1; }
    bool Initialize() override;
    void Uninitialize() override {}
    bool UpdateObserver(uint32_t, int32_t) override { return true; }

private:
    IHvEventProc* m_pEventProc = nullptr; // counted
    CHvParent m_parent{static_cast<IHvCapability*>(this)};
    CHvError m_error{static_cast<IHvCapability*>(this)};
    tagHvTROVSize m_size{0, 0};
};

class CHvCapVideoPixels : public HvRefCounted<IHvCapability, IHvInitialize> {
public:
    ~CHvCapVideoPixels() override;
    int32_t QueryInterface(uint32_t iid, void** out) override;
    bool AbortTask(IHvUnknown*) override { return true; }
    bool GetInfo(tagHvTROVCapInfo* info) override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    uint32_t GetTaskProgress(IHvUnknown*) override { return 1; }
    bool Initialize() override;
    void Uninitialize() override {}

private:
    CHvParent m_parent{static_cast<IHvCapability*>(this)};
    CHvError m_error{static_cast<IHvCapability*>(this)};
    uint32_t m_ulModelMask = 0;
    IHvQK2DeviceControl* m_pFacade = nullptr; // uncounted
    IHvIDControl* m_pIDControl = nullptr;     // counted
    tagHvTROVSize m_size{0, 0};
};

class CHvCapThumbnailStoredBytes : public CHvCapUnsignedInteger {
public:
    ~CHvCapThumbnailStoredBytes() override;
    bool Initialize() override;
    bool ReadValue(IHvUnknown**) override { return true; }
    bool WriteValue(IHvUnknown**) override { return true; }

private:
    IHvQK2DeviceControl* m_pFacade = nullptr; // uncounted
    IHvIDControl* m_pIDControl = nullptr;     // counted
};

class CHvCapVideoStoredBytes : public CHvCapUnsignedInteger {
public:
    bool Initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown**) override { return true; }

private:
    IHvQK2DeviceControl* m_pFacade = nullptr; // uncounted
};

class CHvCapThumbnailDataProc : public CHvCapDataProc {
public:
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
};
