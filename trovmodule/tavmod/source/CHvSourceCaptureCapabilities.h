#pragma once
// The source's capture, autofocus, flash-mode and colour-space capabilities.
// Each follows sibling capabilities; a model read from the configuration
// (model bit 64) takes its rules from the configuration entry, the others
// the built-in ones here.
#include <string>
#include <vector>

#include "CHvCapEnumUnsignedLong.h"
#include "CHvReadOnlyCommonConfig.h"
#include "CHvReadOnlyTavmod.h"
#include "CHvVendorProcess.h"
#include "HvVendorLinks.h"

class CHvCapCapture : public CHvVendorProcess {
public:
    CHvCapCapture();
    bool GetInfo(tagHvTROVCapInfo* info) override;
    bool Initialize() override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    bool UpdateObserver(uint32_t capabilityId, int32_t flag) override;

private:
    bool configuredModel() const { return m_links.modelBit() == hvvendor::kModelConfigured; }
    std::optional<int32_t> observed(uint32_t capabilityId);

    HvVendorLinks m_links;
    CHvReadOnlyCommonConfig m_config;
    std::string m_description;
    // Set once Initialize has bound what the capture needs; until then
    // siblings' notifications change nothing.
    bool m_ready = false;
};

class CHvCapSourceAutoFocus : public CHvVendorProcess {
public:
    CHvCapSourceAutoFocus() : m_links(18) {}
    bool GetInfo(tagHvTROVCapInfo* info) override;
    bool Initialize() override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    bool UpdateObserver(uint32_t capabilityId, int32_t flag) override;

private:
    HvVendorLinks m_links;
    CHvReadOnlyCommonConfig m_config;
    std::string m_description;
};

// The enumeration capabilities' shared parts: the links, the configuration
// entry, the current camera value and the refresh of the list.
class CHvSourceEnumCapability : public CHvCapEnumUnsignedLong {
public:
    CHvSourceEnumCapability() : m_links(18) {}
    bool GetInfo(tagHvTROVCapInfo* info) override;
    bool ReadValue(IHvUnknown**) override { return true; }
    uint32_t GetValue() override { return m_ulValue; }

protected:
    bool configuredModel() const { return m_links.modelBit() == hvvendor::kModelConfigured; }
    virtual bool SetupEnumData() = 0;
    // Reads the list again and reports what changed (event 4 for the list,
    // 6 for the value) after telling the own observers.
    bool refresh();
    bool tellObservers(int32_t flag);

    HvVendorLinks m_links;
    CHvReadOnlyCommonConfig m_config;
    std::string m_description;
    uint32_t m_ulValue = 0;
};

class CHvCapFlashMode : public CHvSourceEnumCapability {
public:
    CHvCapFlashMode();
    bool Initialize() override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    bool SetValue(uint32_t value) override;
    bool UpdateObserver(uint32_t capabilityId, int32_t flag) override;

protected:
    bool SetupEnumData() override;

private:
    void applySetRule();

    CHvReadOnlyTavmod m_exposure;
    // Set once Initialize has bound what the rules need; until then the
    // camera's reports and siblings' notifications change nothing.
    bool m_ready = false;
    uint32_t m_ulExternalFlashMode = 8;
    uint32_t m_ulHDRMode = 0;
    uint32_t m_ulLiveViewStatus = 0;
    uint32_t m_ulLiveViewSelector = 0;
    uint32_t m_ulPhotoShootingMode = 0;
    uint32_t m_ulSpotWBMode = 0;
    uint32_t m_ulShootingMode = 0;
    uint32_t m_ulMirrorUp = 0;
    uint32_t m_ulExposureMode = 0;
    uint32_t m_ulEffect = 11;
};

class CHvCapImageColorSpace : public CHvSourceEnumCapability {
public:
    bool Initialize() override;
    bool WriteValue(IHvUnknown** task) override;
    bool SetValue(uint32_t value) override;
    bool UpdateObserver(uint32_t capabilityId, int32_t flag) override;

protected:
    bool SetupEnumData() override;
};
