/*
 * Judges values from a settings file before they are written, answering with a Verdict that
 * carries the reason for a skip. The checks keep no state: checkIndex and checkRange take the
 * model as it is passed in and skip when it is null, while checkUnsigned needs only the number.
 * positionOf turns a title into the list position.
 */
#include "app/settingsfile/apply/ValueChecks.h"

#include "app/model/AppSettings.h"
#include "app/model/areas/PixelShiftDetails.h"

#include <algorithm>
#include <cmath>

namespace solvane::settingsfile {
Verdict checkIndex(const bridge::DeviceDetails* model)
{
    if (!model)
        return Verdict::skip("no camera");
    return Verdict::ok();
}

Verdict checkRange(const bridge::DeviceDetails* model, std::int32_t setting, double value, bool stepIndex)
{
    if (!model)
        return Verdict::skip("no camera");
    const bridge::SettingRow* row = bridge::findSetting(setting);
    // The pixel-shift interval is read by a step of its own, not by its row.
    const auto field = setting == bridge::setting::PixelShiftShootingInterval
        ? bridge::fields::pixelShiftShootingInterval
        : row ? row->range
              : nullptr;
    if (!field)
        return Verdict::skip("the camera offers no range for it");
    const bridge::HvTROVRange& r = field(*model);
    // NaN compares false with both limits, so without this test it would pass the comparisons
    // below.
    if (!std::isfinite(value))
        return Verdict::skip("the value is not a number");
    // With 5 steps, 0 to 4 pass and 5 is skipped. A range with no steps is judged by its bounds,
    // even for a step index.
    if (stepIndex && r.ulSteps > 0) {
        if (value < 0 || value >= r.ulSteps)
            return Verdict::skip("step " + std::to_string(static_cast<std::int64_t>(value)) + " is outside the camera's "
                + std::to_string(r.ulSteps) + " steps");
        return Verdict::ok();
    }
    // The bounds may come in either order: 10 and -10 mean -10 to 10.
    const double low = std::min(r.rangeLower, r.rangeUpper);
    const double high = std::max(r.rangeLower, r.rangeUpper);
    if (low == high && low == 0)
        return Verdict::skip("the camera offers no range for it");
    if (value < low || value > high)
        return Verdict::skip("value " + std::to_string(value) + " is outside the camera's range");
    return Verdict::ok();
}

Verdict checkUnsigned(std::int64_t value)
{
    if (value < 0)
        return Verdict::skip("negative value " + std::to_string(value));
    return Verdict::ok();
}

std::optional<std::int32_t> positionOf(const std::shared_ptr<bridge::TitleList>& list, const std::string& title)
{
    if (!list)
        return std::nullopt;
    const auto it = std::find(list->begin(), list->end(), title);
    if (it == list->end())
        return std::nullopt;
    return static_cast<std::int32_t>(it - list->begin());
}

} // namespace solvane::settingsfile
