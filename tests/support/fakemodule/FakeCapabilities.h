#pragma once
// Capabilities that the fakes stand in for: the module's rate and name
// (classes 0x5101, 0x5109) and vendor-style capabilities of the fake source
// that read and write the fake camera's properties.
#include "CHvCapArray.h"
#include "CHvCapBoolean.h"
#include "CHvCapEnumPackedString.h"
#include "CHvCapEnumUnsignedLong.h"
#include "CHvCapProcess.h"
#include "CHvCapRange.h"
#include "CHvCapStandardValues.h"
#include "CHvCapUnsignedInteger.h"
#include "FakeCameraWorld.h"

namespace fakemodule {

class FakeModuleAsyncRate : public CHvCapAsyncRate {
public:
    FakeModuleAsyncRate() { m_ulRate = 500; }
};

class FakeModuleName : public CHvCapName {
public:
    bool Initialize() override
    {
        setIdentity(9, 1, hv::kOpGet, 1009);
        m_szText = "Tavmod Module";
        return true;
    }
};

// Reads and writes one property of the fake camera, with injected failures.
class FakeProperty {
public:
    explicit FakeProperty(uint32_t capabilityId) : m_capabilityId(capabilityId) {}
    bool read(CHvError& error, uint32_t* value);
    bool write(CHvError& error, uint32_t value);

private:
    uint32_t m_capabilityId;
};

class FakeUnsigned : public CHvCapUnsignedInteger {
public:
    explicit FakeUnsigned(const FakeCapabilityConfig& config) : m_config(config), m_property(config.capabilityId) {}
    bool Initialize() override;
    bool ReadValue(IHvUnknown**) override;
    bool WriteValue(IHvUnknown**) override { return m_property.write(m_error, m_value); }

private:
    FakeCapabilityConfig m_config;
    FakeProperty m_property;
};

class FakeBoolean : public CHvCapBoolean {
public:
    explicit FakeBoolean(const FakeCapabilityConfig& config) : m_config(config), m_property(config.capabilityId) {}
    bool Initialize() override;
    bool ReadValue(IHvUnknown**) override;
    bool WriteValue(IHvUnknown**) override { return m_property.write(m_error, m_value ? 1 : 0); }

private:
    FakeCapabilityConfig m_config;
    FakeProperty m_property;
};

class FakeEnum : public CHvCapEnumUnsignedLong {
public:
    explicit FakeEnum(const FakeCapabilityConfig& config) : m_config(config), m_property(config.capabilityId) {}
    bool Initialize() override;
    bool ReadValue(IHvUnknown**) override;
    bool WriteValue(IHvUnknown**) override { return m_property.write(m_error, valueAt(m_ulIndex)); }

private:
    FakeCapabilityConfig m_config;
    FakeProperty m_property;
};

class FakeRange : public CHvCapRange {
public:
    explicit FakeRange(const FakeCapabilityConfig& config) : m_config(config), m_property(config.capabilityId) {}
    bool Initialize() override;
    bool ReadValue(IHvUnknown**) override;
    bool WriteValue(IHvUnknown**) override;

private:
    FakeCapabilityConfig m_config;
    FakeProperty m_property;
};

class FakeStart : public CHvCapProcess {
public:
    explicit FakeStart(const FakeCapabilityConfig& config) : m_config(config), m_property(config.capabilityId) {}
    bool Initialize() override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;

private:
    FakeCapabilityConfig m_config;
    FakeProperty m_property;
};

// Texts whose index is the camera's value (the shutter speed's labels).
class FakePackedStrings : public CHvCapEnumPackedString {
public:
    explicit FakePackedStrings(const FakeCapabilityConfig& config)
        : m_config(config)
        , m_property(config.capabilityId)
    {
    }
    bool Initialize() override;
    bool ReadValue(IHvUnknown**) override;
    bool WriteValue(IHvUnknown**) override { return m_property.write(m_error, m_ulIndex); }

private:
    FakeCapabilityConfig m_config;
    FakeProperty m_property;
};

// A block of bytes from the world's arrays (a live-view frame).
class FakeArray : public CHvCapArray {
public:
    explicit FakeArray(const FakeCapabilityConfig& config) : m_config(config), m_property(config.capabilityId) {}
    bool Initialize() override;
    bool GetArrayHeader(tagHvTROVArray* record) override;
    bool ReadValue(IHvUnknown**) override;
    bool WriteValue(IHvUnknown**) override { return true; }

private:
    FakeCapabilityConfig m_config;
    FakeProperty m_property;
};

// The acquisition of a data object: a start that hands the item's image
// (if the world has one) to the object's data procedure, band by band.
class FakeImageAcquire : public FakeStart {
public:
    using FakeStart::FakeStart;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
};

// A generic-data record of the caller's (data type 19) that starts with a
// length and carries a buffer: a get without a buffer reports the length of
// the world's bytes, a get with one fills at most its length.
class FakeGenericBuffer : public CHvCapProcess {
public:
    explicit FakeGenericBuffer(const FakeCapabilityConfig& config) : m_config(config), m_property(config.capabilityId)
    {
    }
    bool Initialize() override;
    bool GetInfo(tagHvTROVCapInfo* info) override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;

private:
    FakeCapabilityConfig m_config;
    FakeProperty m_property;
};

// The video object's movie transfer: a get fills the total size of the
// transfer record, an array read hands over the next chunk of the item's
// movie into the record's buffer and advances its delivered count.
class FakeVideoImage : public CHvCapProcess {
public:
    explicit FakeVideoImage(const FakeCapabilityConfig& config) : m_config(config) {}
    bool Initialize() override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;

private:
    FakeCapabilityConfig m_config;
    uint64_t m_read = 0; // one instance reads its movie once, start to end
};

// The transfer record of the video object, as the module's capability lays it out.
struct FakeVideoTransfer {
    uint64_t position;  // in: request position; out (get array): position report
    uint64_t bytesRead; // out (get array): bytes delivered by this call
    uint64_t bytes;     // in (get array): bytes wanted; out (get): bytes not yet read
    uint8_t* buffer;    // in: the client's buffer
};

// The generic record of the kinds that carry a buffer.
struct FakeGenericRecord {
    uint32_t length;
    uint32_t reserved;
    void* buffer;
    uint64_t reserved2;
};

// The image data object (class 0x1400) and its data procedure (0x5404),
// whose classes the facade's subsystem builds in the product.
IHvUnknown* createImageObject();
IHvUnknown* createImageDataProc();

// Creates the fake capability that a class id of the world stands for.
IHvUnknown* createConfiguredCapability(const FakeCapabilityConfig& config);

} // namespace fakemodule
