#pragma once
// The capabilities that describe the connected camera: its items, name,
// firmware version, connection, data kinds, battery level and the folder
// into which acquired images go.
#include "CHvCapStandardValues.h"
#include "CHvCapString.h"
#include "CHvCapUnsignedInteger.h"
#include "HvComPtr.h"
#include "IHvQK2DeviceControl.h"

// The source's item ids: a get answers the count, a get array the ids.
class CHvCapSourceChildren : public HvCapabilityBase<IHvInitialize> {
public:
    int32_t QueryInterface(uint32_t iid, void** out) override;
    bool GetInfo(tagHvTROVCapInfo* info) override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    bool Initialize() override { return true; }
    void Uninitialize() override {}

private:
    int32_t fail(int32_t kind, uint32_t line);

    CHvError m_error{static_cast<IHvCapability*>(this)};
    CHvParent m_parent{static_cast<IHvCapability*>(this)};
};

// Model name (without its first two characters) or firmware version.
class CHvCapSourceName : public CHvCapString {
public:
    bool Initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown**) override { return true; }

protected:
    virtual std::string pick(const TrovSourceInfo& info) const;
};

class CHvCapSourceVersion : public CHvCapSourceName {
public:
    bool Initialize() override;

protected:
    std::string pick(const TrovSourceInfo& info) const override;
};

// Every camera reports "USB", whatever its connection.
class CHvCapSourceInterface : public CHvCapString {
public:
    bool Initialize() override;
    bool ReadValue(IHvUnknown**) override { return true; }
    bool WriteValue(IHvUnknown**) override { return true; }
};

class CHvCapSourceDataTypes : public CHvCapDataTypes {
public:
    bool Initialize() override;
    bool ReadValue(IHvUnknown**) override { return true; }

private:
    HvComPtr<IHvEventProc> m_events;
};

// -1 while the camera runs on mains power; a refresh that reads 0 fails
// with kind 113 (battery exhausted) after telling the client.
class CHvCapBatteryLevel : public CHvCapInteger {
public:
    bool Initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown**) override { return true; }
    bool SetValue(uint32_t value) override;

private:
    IHvQK2DeviceControl* m_pFacade = nullptr; // uncounted
    HvComPtr<IHvEventProc> m_events;
};

// The folder on the computer into which acquired images go (data type 19);
// empty: images go to the client's data procedure. Texts are bounded to 255
// characters both ways.
class CHvCapAcceptDiskAcquisition : public CHvCapString, public IHvTransGeneric {
public:
    uint32_t AddRef() override { return CHvCapString::AddRef(); }
    uint32_t Release() override { return CHvCapString::Release(); }
    int32_t QueryInterface(uint32_t iid, void** out) override;
    bool GetInfo(tagHvTROVCapInfo* info) override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    bool Initialize() override;
    bool ReadValue(IHvUnknown**) override { return true; }
    bool WriteValue(IHvUnknown**) override { return true; }

    // value: a zero-terminated text; the first 255 characters are kept.
    bool SetValue(const void* value) override;
    // out null: *size receives the length; a buffer shorter than the text
    // plus its terminator fails with kind 4.
    bool GetValue(void* out, uint32_t* size) override;
};

// Source capabilities take the facade from the source, uncounted.
IHvQK2DeviceControl* hvSourceFacade(CHvParent& parent);
