/*
 * Builds the aperture dialog's frame row and turns the camera's list of F-numbers into the
 * dialog's texts. The row is made on the first call and then shared, while the texts are computed
 * afresh from the list and index the model holds at that moment.
 */
#include "app/panes/shutteraperture/Aperture.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/panes/settingpane/ModelReads.h"

#include "app/model/SettingNumbers.h"
#include "app/panes/shutteraperture/RangeDialogs.h"
#include "app/shared/Constants.h"

#include <array>

namespace solvane::shutteraperture {

namespace {

constexpr std::array kReads {settingpane::modelRead(bridge::setting::Aperture)};

settingpane::FrameParameters apertureRow()
{
    // The bridge's enumeration write counts the aperture's use itself.
    return enumDialogRow("ApertureVC", "IDS_APERTUREVC_TITLE", kReads, Constants::undoApNotif);
}

} // namespace

const settingpane::FrameParameters& apertureDialog()
{
    static const settingpane::FrameParameters kRow = apertureRow();
    return kRow;
}

ApertureTexts apertureTexts(const bridge::DeviceDetails& d, std::string_view titleText)
{
    const bridge::TitleList* list = d.exposure().apertureSettingsArray.get();
    if (!list || list->empty())
        return {"F-", "-", "-", {}};
    const std::int32_t i = d.exposure().apertureSettingCurrentIndex;
    const bool inList = i >= 0 && i < static_cast<std::int32_t>(list->size());
    ApertureTexts t;
    // An index the list does not hold (a read that failed) shows no number.
    t.value = "F" + (inList ? (*list)[std::size_t(i)] : std::string("-"));
    // The ends are the first and last entries as they stand, not compared: a list "1.8", "4", "22"
    // at index 1 gives the value "F4" and a title ending in " (F1.8 - F22)".
    t.minimum = list->front();
    t.maximum = list->back();
    t.title = std::string(titleText) + " (F" + t.minimum + " - F" + t.maximum + ")";
    return t;
}

} // namespace solvane::shutteraperture
