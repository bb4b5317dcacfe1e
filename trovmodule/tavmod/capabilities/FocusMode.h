#pragma once
// The focus mode the camera reports, and the AF-area modes of stills and
// movies: lists the camera gives, which a camera-reported change makes read
// again.
#include <optional>
#include <vector>

#include "CHvCapEnumUnsignedLong.h"
#include "CHvReadOnlyTavmod.h"
#include "CHvVendorCapability.h"

// A status: the configured or built-in list, the camera's value read when
// the list is built. Never written, never saved.
class CHvCapFocusMode : public CHvVendorCapability<CHvCapEnumUnsignedLong> {
public:
    CHvCapFocusMode();
    bool ReadValue(IHvUnknown**) override { return true; }
    bool WriteValue(IHvUnknown**) override { return true; }
    bool LoadData(const uint8_t*, uint32_t) override { return true; }
    bool SaveData(uint8_t*, uint32_t) override { return true; }
    uint32_t GetItemSize() override { return 0; }
    bool SetupEnumData();

protected:
    bool initialize() override;

private:
    uint32_t m_ulValue = 0;
    uint32_t m_ulDefaultValue = 1;
};

// The AF-area mode reads the still property while live view is on, and
// orders the camera's list by the model layer's pairs; the still one takes
// the camera's list as it comes; the movie one orders it by the model
// layer's plain list.
enum class HvFocusArea : uint8_t { FollowsLiveView, Still, Movie };

struct HvFocusAreaRow {
    const HvCapabilityIdentity& identity;
    HvFocusArea kind;
};

class CHvCapFocusAreaList : public CHvVendorCapability<CHvCapEnumUnsignedLong> {
public:
    // The camera is read only when the list is built.
    bool ReadValue(IHvUnknown**) override { return true; }
    bool WriteValue(IHvUnknown** task) override;
    // The value given is not used: the camera is read again.
    bool SetValue(uint32_t) override;
    bool SetupEnumData();

protected:
    explicit CHvCapFocusAreaList(const HvFocusAreaRow& row)
        : CHvVendorCapability(row.identity)
        , m_area(row)
    {
    }
    bool initialize() override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;

private:
    bool readCamera(DevCommand& command);
    void takeConfiguredOrder(const DevCommand& command);
    // The model layer's order for the movie AF-area mode; empty when it names none.
    std::optional<std::vector<uint32_t>> movieOrder(const DevCommand& command);
    void select(const DevCommand& command);
    void withholdSetUnlessSettable();

    const HvFocusAreaRow& m_area;
    CHvReadOnlyTavmod m_mode;
    uint32_t m_ulValue = 0;
    uint32_t m_ulDefaultValue = 1;
    bool m_bCameraSettable = false;
    bool m_bLiveViewPath = false;
    bool m_bNotUserSetting = true;
};

#define HV_FOCUS_AREA_MEMBER(name)                                                                                     \
    class name : public CHvCapFocusAreaList {                                                                          \
    public:                                                                                                            \
        name();                                                                                                        \
    };
HV_FOCUS_AREA_MEMBER(CHvCapFocusAreaMode)
HV_FOCUS_AREA_MEMBER(CHvCapStillFocusAreaMode)
HV_FOCUS_AREA_MEMBER(CHvCapMovieAfAreaMode)
#undef HV_FOCUS_AREA_MEMBER
