#pragma once
// The pitch and yaw of the camera's level sensor, read at every get; the
// members differ only in their row.
#include "CHvCapFloat.h"
#include "CHvVendorCapability.h"

struct HvLevelAngleRow {
    const HvCapabilityIdentity& identity;
    HvVendorLinks::FacadeOp read;
    const char* readFailureText;
};

class CHvCapLevelAngle : public CHvVendorCapability<CHvCapFloat> {
public:
    bool initialize() override;
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown**) override { return true; }

    // The camera's packed number: a signed whole part in the high half and
    // the decimal digits of the fraction in the low half; all bits set
    // means no angle.
    static double angleOf(uint32_t cameraValue);

protected:
    explicit CHvCapLevelAngle(const HvLevelAngleRow& row)
        : CHvVendorCapability(row.identity)
        , m_angle(row)
    {
    }

private:
    const HvLevelAngleRow& m_angle;
};

#define HV_LEVEL_ANGLE_MEMBER(name)                                                                                    \
    class name : public CHvCapLevelAngle {                                                                             \
    public:                                                                                                            \
        name();                                                                                                        \
    };
HV_LEVEL_ANGLE_MEMBER(CHvCapAngleLevelPitch)
HV_LEVEL_ANGLE_MEMBER(CHvCapAngleLevelYaw)
#undef HV_LEVEL_ANGLE_MEMBER
