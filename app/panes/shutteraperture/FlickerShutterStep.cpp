/*
 * Packs one flicker-reduction step as a setting number and a closure that writes to the camera,
 * reads the record back and returns a second closure to store it.
 */
#include "app/panes/shutteraperture/FlickerShutterStep.h"

#include "app/camera/CameraWriter.h"
#include "app/camera/RoadItem.h"

#include "app/model/DeviceDetails.h"
#include "app/model/SettingNumbers.h"
#include "app/model/areas/ExposureDetails.h"

namespace solvane::camera {

Step flickerShutterStep(std::uint32_t direction, std::weak_ptr<bridge::DeviceDetails> model)
{
    constexpr std::int32_t number = bridge::setting::FlickerReductionShutterSpeed;
    return {number, [direction, model = std::move(model)](CameraWriter& camera) -> std::function<void()> {
        // A refused step is read back all the same: the model shows the camera's value.
        writeStringStep(camera, number, 1.0, direction);
        const bridge::HvTROVStringStep read = camera.getStringStepCapability(number);
        // Holds the record by value and the model weakly, so a model that has gone by then is
        // skipped, not kept alive.
        return [model, read] {
            if (const auto m = model.lock())
                m->edit().exposure().flikerReductionShutter = read;
        };
    }};
}

} // namespace solvane::camera
