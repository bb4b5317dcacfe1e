/*
 * Supplies the shake-damping dialog's frame record and maps the bridge's value names to title
 * keys. The record is built once, during static initialisation, and handed out by reference, so
 * its callers share one object. A row title takes two steps: the name picks a key, then the
 * caller's text function and the shared indenting turn it into the string.
 */
#include "app/panes/lookrelease/ShakeDamping.h"
#include "app/panes/settingpane/ModelReads.h"

#include "app/panes/settingpane/RadioRowList.h"
#include "app/shared/Constants.h"

#include <array>

namespace solvane::settingpane {

namespace {

// The movie side's "same as photo" choice comes back with it.
constexpr std::array kShakeDampingReads {
    modelRead(bridge::setting::ShakeDamping), modelRead(bridge::setting::SameAsPhotoShakeDamping)};

// Its observers stay until the dialog is released.
FrameParameters shakeDampingRow()
{
    FrameParameters p = listDialogRow(
        "ShakeDampingVC", kShakeDampingReads, "IDS_SHAKE_DAMPINGVC_TITLE", Constants::undoShakeDampingNotif);
    p.removesObserversOnDisappear = false;
    return p;
}

const FrameParameters kShakeDamping = shakeDampingRow();

} // namespace

const FrameParameters& shakeDampingDialog()
{
    return kShakeDamping;
}

// The match is exact, case included: "OFF" finds its key, while "Off" falls through to the empty
// one.
std::string_view shakeDampingTitleKey(std::string_view name)
{
    if (name == shakedamping::kOff)
        return "IDS_SHAKE_DAMPINGVC_OFF";
    if (name == shakedamping::kNormal)
        return "IDS_SHAKE_DAMPINGVC_ONNORMAL";
    if (name == shakedamping::kSport)
        return "IDS_SHAKE_DAMPINGVC_SPTSPORTS";
    if (name == shakedamping::kSamePhoto)
        return "IDS_SHAKE_DAMPINGVC_SPT";
    return {};
}

std::string shakeDampingRowTitle(std::string_view name, const std::function<std::string(std::string_view)>& text)
{
    return indentedTitle(shakeDampingTitleKey(name), text);
}

std::string_view shakeDampingDialogTitleKey(bool movieMode)
{
    return movieMode ? "IDS_SHAKE_DAMPINGVC_TITLE_VIDEO" : "IDS_SHAKE_DAMPINGVC_TITLE";
}

} // namespace solvane::settingpane
