/*
 * Two stateless lookups turn a focus mode's name, or the movie flag, into a text key for the
 * dialog to localize.
 */
#include "app/panes/focus/FocusDialogs.h"
#include "app/panes/settingpane/ModelReads.h"

#include "app/panes/settingpane/LabelTable.h"
#include "app/shared/Constants.h"

#include <array>

namespace solvane::settingpane {

// A key cannot be built from the name, hence the table: "AF-S" gives IDS_FOCUSMODEVC_S, while
// "MF-S" gives IDS_FOCUSMODEVC_TITLE_MF_S.
std::string_view focusModeTitleKey(std::string_view name)
{
    // AF-A's key ends in an underscore; the others' do not.
    static constexpr LabelText kRows[] = {
        {"AF-A", "IDS_FOCUSMODEVC_A_"},
        {"AF-C", "IDS_FOCUSMODEVC_C"},
        {"AF-S", "IDS_FOCUSMODEVC_S"},
        {"AF-F", "IDS_FOCUSMODEVC_F"},
        {"MF", "IDS_FOCUSMODEVC_TITLE_MF"},
        {"MF-S", "IDS_FOCUSMODEVC_TITLE_MF_S"},
        {"MF-F", "IDS_FOCUSMODEVC_TITLE_MF_F"},
    };
    return textOfLabel(kRows, name);
}

std::string_view focusModeDialogTitleKey(bool movieMode)
{
    return movieMode ? "IDS_FOCUSMODEVC_TITLE_MOVIE" : "IDS_FOCUSMODEVC_TITLE_STILL";
}

} // namespace solvane::settingpane
