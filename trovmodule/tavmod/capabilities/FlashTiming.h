#pragma once
// The shutter speeds the flash works with (sync speed, slow limit) as
// labelled lists, read-only while the camera is busy.
#include "CHvLabelledList.h"
#include "CHvReadOnlyTavmod.h"

struct HvFlashSpeedRow {
    const HvCapabilityIdentity& identity;
    HvLabelledListAccess access;
    uint32_t firstResource; // label of value v: firstResource + v
    // Built-in models: values 0 to builtInCount - 1, not read at the start;
    // 0: the configured list on every model, read at the start.
    uint32_t builtInCount;
    const char* listFailureText;
    // Also held by the mirror and the exposure mode, with optional siblings;
    // otherwise card recording and spot white balance are required.
    bool watchesMirrorAndMode;
};

class CHvCapFlashSpeed : public CHvLabelledList {
public:
    bool initialize() override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;

protected:
    explicit CHvCapFlashSpeed(const HvFlashSpeedRow& row)
        : CHvLabelledList(row.identity, row.access)
        , m_speed(row)
    {
    }

private:
    bool initBuiltInPath(IHvCapabilityManager* manager);
    // The configured list (labels by the given first resource, 0: the
    // model layer's texts) with its default index.
    std::optional<HvConfiguredList> takeSpeedList(uint32_t firstResource);

    const HvFlashSpeedRow& m_speed;
    CHvReadOnlyTavmod m_mode;
};

class CHvCapFlashSyncTime : public CHvCapFlashSpeed {
public:
    CHvCapFlashSyncTime();
    // A reported speed the list lacks is ignored; a listed one becomes the
    // kept camera value before the watchers are told.
    bool SetValue(uint32_t cameraValue) override;
};

class CHvCapFlashSlowLimit : public CHvCapFlashSpeed {
public:
    CHvCapFlashSlowLimit();
};
