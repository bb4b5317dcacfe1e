#include "LevelAngle.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

const HvLevelAngleRow kPitch {kHvClassCHvCapAngleLevelPitch, &Dc::GetAngleLevelPitch, " Error in GetAngleLevelPitch(). "};
const HvLevelAngleRow kYaw {kHvClassCHvCapAngleLevelYaw, &Dc::GetAngleLevelYaw, " Error in GetAngleLevelYaw(). "};

constexpr uint32_t kNoAngle = 0xFFFFFFFF;

} // namespace

CHvCapAngleLevelPitch::CHvCapAngleLevelPitch()
    : CHvCapLevelAngle(kPitch)
{
}
CHvCapAngleLevelYaw::CHvCapAngleLevelYaw()
    : CHvCapLevelAngle(kYaw)
{
}

double CHvCapLevelAngle::angleOf(uint32_t cameraValue)
{
    if (cameraValue == kNoAngle) {
        return -1.0;
    }
    const double whole = static_cast<int16_t>(cameraValue >> 16);
    uint32_t digits = cameraValue & 0xFFFF;
    double scale = 1.0;
    for (uint32_t rest = digits; rest != 0; rest /= 10) {
        scale *= 10.0;
    }
    // The fraction is added to a negative whole part too.
    return digits == 0 ? whole : whole + digits / scale;
}

// No first read, no observers: the angle is read at each get.
bool CHvCapLevelAngle::initialize()
{
    m_value = 0.0;
    applyIdentity();
    return bindStatus();
}

bool CHvCapLevelAngle::ReadValue(IHvUnknown**)
{
    uint32_t packed = 0;
    if (!readUnsigned(m_angle.read, packed, hvvendor::here(), m_angle.readFailureText)) {
        return false;
    }
    m_value = angleOf(packed);
    return true;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/LevelAngle.def"
#undef HV_CLASS
#undef HV_CAPABILITY
