#pragma once
// The image object's capabilities (acquire, pixels, stored bytes, data
// procedure) and the module's name and asynchronous rate.
#include "CHvCapProcedures.h"
#include "CHvCapStandardValues.h"
#include "CHvCapString.h"
#include "CHvCapUnsignedInteger.h"
#include "HvComPtr.h"
#include "HvTaskInterfaces.h"
#include "IHvQK2DeviceControl.h"

// Starts an image or thumbnail transfer and steps it on the queue's turns.
class CHvCapImageAcquire : public HvCapabilityBase<IHvInitialize> {
public:
    int32_t QueryInterface(uint32_t iid, void** out) override;
    bool GetInfo(tagHvTROVCapInfo* info) override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    // The queue's step: 0 running, 1 done, 2 failed (error set).
    uint32_t GetTaskProgress(IHvUnknown* task) override;
    bool AbortTask(IHvUnknown* task) override;
    bool Initialize() override;
    void Uninitialize() override {}

private:
    int32_t fail(int32_t kind, uint32_t line);
    bool finishCommand(IHvUnknown* task);

    CHvError m_error{static_cast<IHvCapability*>(this)};
    CHvParent m_parent{static_cast<IHvCapability*>(this)};
    HvComPtr<IHvProgressProc> m_progress;
    HvComPtr<IHvDataProc> m_data;
    HvComPtr<IHvEventProc> m_events;
};

// Width and height of the image, by the item's image-size index.
class CHvCapImagePixels : public HvCapabilityBase<IHvInitialize> {
public:
    int32_t QueryInterface(uint32_t iid, void** out) override;
    bool GetInfo(tagHvTROVCapInfo* info) override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    bool Initialize() override;
    void Uninitialize() override {}

private:
    CHvError m_error{static_cast<IHvCapability*>(this)};
    CHvParent m_parent{static_cast<IHvCapability*>(this)};
    uint32_t m_ulWidth = 0;
    uint32_t m_ulHeight = 0;
};

// The image's stored size; read from the item while it is 0.
class CHvCapImageStoredBytes : public CHvCapUnsignedInteger {
public:
    bool Initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown**) override { return true; }
};

// The image object's data procedure: blocks reach the client as kind 17,
// the image bit with the file bit.
class CHvCapImageDataProc : public CHvCapDataProc {
public:
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
};

class CHvCapModuleName : public CHvCapString {
public:
    bool Initialize() override;
    bool ReadValue(IHvUnknown**) override { return true; }
    bool WriteValue(IHvUnknown**) override { return true; }
};

class CHvCapModuleAsyncRate : public CHvCapAsyncRate {
public:
    CHvCapModuleAsyncRate() { m_ulRate = 500; }
};

// Width and height of an image-size index; 0 x 0 outside the table.
void hvImagePixels(int32_t index, uint32_t* width, uint32_t* height);
