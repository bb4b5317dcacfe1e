/*
 * Turns pop-up choices, clicks, frame headers and camera settings into plain values for the
 * compact live-view screen, without touching a widget or calling the camera. The pop-up functions
 * fill a CompactControls, from which the screen sets up its grid and labels. The geometry
 * functions convert between the camera's units, counted from the top left, and view points,
 * counted from the bottom left; an overlay for a turned picture is laid out upright first and
 * turned afterwards. The release settings and the camera model together yield a plan that the
 * caller carries out.
 */
#include "app/liveview/window/CompactLiveViewRules.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/FocusDetails.h"
#include "app/model/areas/IntervalDetails.h"
#include "app/model/areas/ReleaseDetails.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace solvane::liveview::compact {

std::vector<std::string> rangeArray()
{
    std::vector<std::string> out;
    for (int i = 1; i <= 99; ++i)
        out.push_back(std::to_string(i));
    return out;
}

// The lists are built on first use and live until the program ends, so the returned reference
// stays valid. An unknown tag gets the empty list, which popUpAction relies on.
const std::vector<std::string>& popUpItems(int tag)
{
    static const std::vector<std::string> af {"AF-S", "AF-S1", "AF-S2"};
    static const std::vector<std::string> natural {"Natural AF-S", "Natural AF-S1", "Natural AF-S2"};
    static const std::vector<std::string> range = rangeArray();
    static const std::vector<std::string> colours {"White", "Red", "Blue", "Yellow"};
    static const std::vector<std::string> thickness {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    static const std::vector<std::string> none;
    switch (tag) {
    case kAFPopUpTag: return af;
    case kAFNaturalPopUpTag: return natural;
    case kGridRowPopUpTag:
    case kGridColPopUpTag: return range;
    case kGridColorPopUpTag: return colours;
    case kGridThicknessPopUpTag: return thickness;
    default: return none;
    }
}

void popUpAction(CompactControls& c, int tag, int index)
{
    const auto& items = popUpItems(tag);
    // This also turns away an unknown tag, whose list is empty, before tag - 100 is used as an
    // index into the six labels. Index -1, nothing chosen, ends here too.
    if (index < 0 || static_cast<std::size_t>(index) >= items.size())
        return;
    const std::string& item = items[static_cast<std::size_t>(index)];
    c.labels[static_cast<std::size_t>(tag - kAFPopUpTag)] = item;
    // Only the numeric pop-ups use this: "10" gives 10, while "AF-S" or "Red" gives 0, which no
    // branch below stores.
    const int number = static_cast<int>(std::trunc(std::atof(item.c_str())));
    if (tag == kGridRowPopUpTag)
        c.numberofRow = number;
    else if (tag == kGridColPopUpTag)
        c.numberOfCol = number;
    else if (tag == kGridThicknessPopUpTag)
        c.gridThick = number;
    else if (tag == kGridColorPopUpTag)
        c.gridColor = item;
}

platform::ui::Color gridColorNamed(const std::string& name)
{
    using platform::ui::Color;
    if (name == "Red")
        return Color::components(1, 0, 0);
    if (name == "Blue")
        return Color::components(0, 0, 1);
    if (name == "Yellow")
        return Color::components(1, 1, 0);
    return Color::components(1, 1, 1);
}

std::optional<std::array<std::uint32_t, 2>> afPointForClick(Point p, const Rect& r, double viewHeight, double dispW,
    double dispH)
{
    // Written as a negated inside test, so a NaN coordinate is refused as well. An empty rectangle
    // contains no point, so the divisions below do not meet a zero width or height.
    if (!(p.x > r.minX() && p.y > r.minY() && p.x - r.minX() < r.width() && p.y - r.minY() < r.height()))
        return std::nullopt;
    const double w = std::ceil(r.width()), h = std::ceil(r.height());
    // The click counts up from the bottom, the camera down from the top. With equal margins above
    // and below the image, taking off minY leaves the distance from the image's top: in a view 560
    // high with the image from 40 to 520, a click at 160 gives 560 - 160 - 40 = 360. With dispH
    // 4000 that becomes 4000 / 480 * 360 = 3000.
    const double yi = viewHeight - std::ceil(p.y) - r.minY();
    const double xi = std::ceil(p.x) - r.minX();
    // Rounding can put a click on the image's edge a fraction outside: the edge is sent.
    const double cx = std::max(0.0, dispW / w * xi), cy = std::max(0.0, dispH / h * yi);
    return std::array<std::uint32_t, 2> {static_cast<std::uint32_t>(cx), static_cast<std::uint32_t>(cy)};
}

namespace {

// A header rectangle (centre and size, top-left origin) scaled into `base`
// and mirrored into bottom-left points; only the origin is made whole.
Rect mirroredArea(const Rect& base, double unitsW, double unitsH, double w, double h, double cx, double cy)
{
    const double sx = base.width() / unitsW, sy = base.height() / unitsH;
    const double width = w * sx, height = h * sy;
    const double x = std::ceil(base.minX() + (cx * sx - width / 2));
    // The centre is measured from the top, so the lower edge lies cy * sy plus half the height
    // below the base's top. For a base 400 high, 4000 units, centre 1000 and height 400, the scale
    // is 0.1 and y is 400 - (100 + 20) = 280.
    const double y = std::ceil(base.minY() + (base.height() - (cy * sy + height / 2)));
    return {x, y, width, height};
}

// A zero in the header would divide by nothing: the area is then empty at the base's origin.
bool usable(double a, double b) { return a > 0 && b > 0; }

} // namespace

Rect focusAreaRect(const HvLiveViewHeader& h, const Rect& r)
{
    if (!usable(h.m_DispAreaW, h.m_DispAreaH))
        return {r.minX(), r.minY(), 0, 0};
    return mirroredArea(r, h.m_DispAreaW, h.m_DispAreaH, h.m_AFFrameSizeW, h.m_AFFrameSizeH, h.m_AFCenterW, h.m_AFCenterH);
}

Rect uprightPicture(const Rect& shown, double degrees)
{
    // Angles of -90, 90 and 270 all give 90 here and count as quarter turns; 0, 180 and 360 leave
    // the rectangle as it is.
    if (std::fmod(std::abs(degrees), 180.0) != 90.0)
        return shown;
    return {shown.midX() - shown.height() / 2, shown.midY() - shown.width() / 2, shown.height(), shown.width()};
}

Rect turnedAbout(const Rect& r, Point centre, double degrees)
{
    const double a = degrees * std::numbers::pi / 180.0;
    // The computed cosine of 90 degrees is about 6e-17, not 0. Rounding to twelve decimals makes
    // quarter turns exact, so no stray fraction shifts an edge.
    const double c = std::round(std::cos(a) * 1e12) / 1e12, s = std::round(std::sin(a) * 1e12) / 1e12;
    const auto turn = [&](double x, double y) {
        const double dx = x - centre.x, dy = y - centre.y;
        return Point {centre.x + dx * c - dy * s, centre.y + dx * s + dy * c};
    };
    // A turn can swap which corner is left or lower, hence the minimum and the absolute
    // differences. Two opposite corners are enough only for multiples of 90 degrees, where the
    // sides stay parallel to the axes.
    const Point p = turn(r.minX(), r.minY()), q = turn(r.maxX(), r.maxY());
    return {std::min(p.x, q.x), std::min(p.y, q.y), std::abs(q.x - p.x), std::abs(q.y - p.y)};
}

// The same mapping as for the focus area, one level up: the units are the total size, and the
// rectangle drawn is the display area within it.
Rect zoomAreaRect(const HvLiveViewHeader& h, const Rect& f)
{
    if (!usable(h.m_TotalW, h.m_TotalH))
        return {f.minX(), f.minY(), 0, 0};
    return mirroredArea(f, h.m_TotalW, h.m_TotalH, h.m_DispAreaW, h.m_DispAreaH, h.m_DispCenterW, h.m_DispCenterH);
}

FocusColour focusAreaColour(std::int8_t focused)
{
    // Every value other than 0 and 2, negative ones included, shows red.
    return focused == 0 ? FocusColour::yellow : focused == 2 ? FocusColour::green : FocusColour::red;
}

std::uint32_t movieRemainMilliseconds(const HvLiveViewHeader& h)
{
    const auto* b = h.m_MovieRemainTime;
    // Each byte is widened before its shift, so the result does not depend on the host's byte
    // order or on alignment. Bytes 0x10 0x27 0 0 give 16 + 39 * 256 = 10000 ms.
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
}

std::string recordingTimeText(std::uint32_t ms, bool* timeUp)
{
    // Whole seconds, rounded down and without padding: 65000 ms reads "1:5", and 999 ms reads
    // "0:0" and sets timeUp. Minutes do not roll over into hours.
    const std::uint32_t s = ms / 1000, minutes = s / 60, seconds = s % 60;
    if (timeUp)
        *timeUp = minutes == 0 && seconds == 0;
    return "\xF0\x9F\x94\xB4 REC " + std::to_string(minutes) + ":" + std::to_string(seconds);
}

namespace {

std::uint32_t count(std::int32_t v) { return v > 0 ? static_cast<std::uint32_t>(v) : 0; } // a negative count asks for none

} // namespace

// The order decides: bulb wins over everything and needs no camera model, interval shooting wins
// over the release mode, and only then is the mode's title looked at.
std::optional<ReleasePlan> chooseRelease(const ReleaseSettings& s, const bridge::DeviceDetails* d)
{
    using K = ReleasePlan::Kind;
    ReleasePlan plan {};
    const bool af = d && d->focus().iSAutoFoucsEnabled != 0;
    if (s.isBulbShoot) {
        plan.kind = K::bulb;
        // The request's places are the same in every branch: the kind's number, bulb duration,
        // shot count, self-timer seconds, interval duration and autofocus. Places a kind does not
        // use stay 0.
        plan.request = {5, s.bulbShootDuration, 0, 0, 0, af};
        plan.infoText = "IDS_INFO_BULB_SHOOTING_MODE";
        plan.infoTextIsKey = true;
        return plan;
    }
    if (!d)
        return std::nullopt;
    if (d->interval().intervalShootOnOffValue == 1) {
        plan.kind = K::interval;
        const std::uint32_t shots
            = d->interval().isIntervalShootingUntilCancel == 1 ? 9999 : count(d->interval().numberOfIntervalShoots);
        plan.request = {3, 0, shots, 0, s.intervalShootDuration, d->interval().iSIntervalAutoFoucsEnabled != 0};
        plan.asynchronous = true;
        plan.infoText = "IDS_INFO_INTERVAL_TIMER_SHOOTING";
        plan.infoTextIsKey = true;
        plan.totalImageShouldTransfer = d->interval().numberOfIntervalShoots;
        return plan;
    }
    if (!d->release().releaseModeSettingsArray || d->release().releaseModeSettingsArray->empty())
        return std::nullopt;
    const std::string mode = bridge::DeviceDetails::titleAt(
        d->release().releaseModeSettingsArray, d->release().releaseModeSettingCurrentIndex);
    // "S" is split by the self-timer switch: 0 is a single shot here, 1 is the self-timer below,
    // and any other value ends in no plan.
    if (mode == "S" && d->release().isSelfTimeOnOff == 0) {
        plan.kind = K::single;
        plan.request = {1, 0, 0, 0, 0, af};
        plan.infoText = "Single Shoot Start";
        plan.totalImageShouldTransfer = plan.remaningContinousImageTransfer = 1;
        plan.numberofImagesTransfered = 0;
        return plan;
    }
    if (mode == "L" || mode == "H") {
        plan.kind = mode == "L" ? K::continuousLow : K::continuousHigh;
        plan.request = {2, 0, count(d->release().numberOfReleaseShoots), 0, 0, af};
        plan.infoText = mode == "L" ? "Continous Shooting Low Start" : "Continous Shooting High Start";
        plan.totalImageShouldTransfer = plan.remaningContinousImageTransfer = d->release().numberOfReleaseShoots;
        return plan;
    }
    if (mode == "S" && d->release().isSelfTimeOnOff == 1) {
        plan.kind = K::selfTimer;
        plan.request = {4, 0, 0, count(d->release().numberOfSelfTimerSec), 0, af};
        plan.infoText = "Self Timer Start";
        return plan;
    }
    return std::nullopt;
}

} // namespace solvane::liveview::compact
