/*
 * Checks the rows that the list dialogs' functions return against a table written out by hand. The
 * single test walks that table, calls each entry's function, and compares what varies between
 * dialogs with the entry and what the list dialogs share with fixed values. It then ties the
 * written setting to one of the row's reads, and the row's capabilities to the program's own
 * setting table, so neither has to be spelled again here. A further list dialog is covered only
 * once it has an entry.
 */
#include "app/model/AppSettings.h"
#include "app/panes/settingpane/ListDialogs.h"
#include "app/shared/Constants.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

using namespace solvane::settingpane;
namespace setting = solvane::bridge::setting;

namespace {

// The list dialogs' rows as each dialog spelled its own before they became
// rows of one table: a row that drifts from these changes the dialog.
struct Expected {
    const char* name;
    // A function rather than a reference, so the row is fetched when the test runs and not while
    // this file's static objects are being initialised.
    const FrameParameters& (*row)();
    std::string_view className;
    std::string_view titleKey;
    std::string_view undoNotification;
    ObserverPlace undoObserverAt;
    bool removesObserversOnDisappear;
    bool closesWhenNotSettable;
    // The order counts, since the whole list is compared and writtenAt is an index into it.
    std::vector<std::int32_t> reads;
    bool loadQueuesUpdate = false;
    // Where the written setting stands among the reads.
    std::size_t writtenAt = 0;
};

// The last two members fall back to their defaults where an entry leaves them out. The two look
// profile entries share class, title and reads and differ in what they write: index 1 is
// LookProfile, index 0 is LookProfileHlg. Because the initialisers are positional, the first of
// them has to spell out false for loadQueuesUpdate to reach writtenAt.
const Expected kRows[] = {
    {"exposure mode", exposureModeDialog, "ExposureModeVC", "IDS_EXPOSUREMODEVC_TITLE", Constants::undoEXNotif,
        ObserverPlace::viewDidLoad, true, false, {setting::ExposureMode}},
    {"metering", meteringModeDialog, "MeteringModeVC", "IDS_METERINGMODEVC_TITLE", Constants::undoMeteringNotif,
        ObserverPlace::addNotifications, true, false, {setting::MeteringMode}},
    {"shadow boost", shadowBoostDialog, "ShadowBoostVC", "IDS_SHADOW_BOOSTVC_TITLE", Constants::undoShadow_Boost_Notif,
        ObserverPlace::addNotifications, false, true, {setting::Shadow_Boost, setting::SameAsPhotoShadowBoost}},
    {"skin softening", skinSofteningDialog, "SkinSoftingVC", "IDS_SKINSOFTEINGVC_TITLE",
        Constants::undoSkinSoftingNotif, ObserverPlace::addNotifications, false, true,
        {setting::SkinSoftening, setting::SameAsPhotoSkinSoftening}, true},
    {"focus mode", focusModeDialog, "FocusModeVC", "IDS_FOCUSMODEVC_TITLE_STILL", Constants::undoFocusModeNotif,
        ObserverPlace::addNotifications, true, true, {setting::AFModeAtLiveView}},
    {"AF area", afAreaModeDialog, "AFAreaModeDynamicVC", "IDS_AFAREAMODEVC_TITLE", Constants::undoFocusAreaModeNotif,
        ObserverPlace::addNotifications, true, true, {setting::FocusAreaMode}},
    {"subject detection", subjectDetectionWrite, "AFAreaModeDynamicVC", "IDS_AFAREAMODEVC_SUBJECTDETECTION_TITLE",
        Constants::undoFocusAreaModeNotif, ObserverPlace::addNotifications, true, true,
        {setting::AFSubjectDetection, setting::FocusAreaMode}},
    {"release mode", releaseModeDialog, "ReleaseModeVC", "IDS_RELEASEMODEVC_TITLE", Constants::undoReleaseNotif,
        ObserverPlace::viewDidLoad, true, true, {setting::ShootingMode}},
    {"shake damping", shakeDampingDialog, "ShakeDampingVC", "IDS_SHAKE_DAMPINGVC_TITLE",
        Constants::undoShakeDampingNotif, ObserverPlace::addNotifications, false, true,
        {setting::ShakeDamping, setting::SameAsPhotoShakeDamping}},
    {"look profile", lookProfileDialog, "LookProfileVC", "IDS_LOOKPROFILEVC_TITLE", Constants::undoLookProfileNotif,
        ObserverPlace::addNotifications, true, true,
        {setting::LookProfileHlg, setting::LookProfile, setting::SameAsPhotoLookProfile}, false, 1},
    {"look profile HLG", lookProfileHlgDialog, "LookProfileVC", "IDS_LOOKPROFILEVC_TITLE",
        Constants::undoLookProfileNotif, ObserverPlace::addNotifications, true, true,
        {setting::LookProfileHlg, setting::LookProfile, setting::SameAsPhotoLookProfile}},
};

} // namespace

TEST(ListDialogs, EachRowIsTheDialogItWasSpelledAs)
{
    for (const Expected& e : kRows) {
        SCOPED_TRACE(e.name);
        const FrameParameters& p = e.row();
        EXPECT_EQ(p.className, e.className);
        EXPECT_EQ(p.titleKey, e.titleKey);
        EXPECT_EQ(p.undoNotification, e.undoNotification);
        EXPECT_EQ(p.undoObserverAt, e.undoObserverAt);
        EXPECT_EQ(p.removesObserversOnDisappear, e.removesObserversOnDisappear);
        EXPECT_EQ(p.closesWhenNotSettable, e.closesWhenNotSettable);
        EXPECT_EQ(p.loadQueuesUpdate, e.loadQueuesUpdate);
        // A list dialog re-reads only what the camera took and counts nothing.
        EXPECT_EQ(p.reRead, solvane::camera::ReReadWhen::afterAcceptedWrite);
        EXPECT_FALSE(p.usage.has_value());
        EXPECT_TRUE(p.otherUndoNotification.empty());
        EXPECT_FALSE(p.closesInMovieMode);
        EXPECT_FALSE(p.closesInStillMode);
        EXPECT_FALSE(p.closesOnlyOutsideMovieMode);
        EXPECT_TRUE(p.observesUpdate);
        EXPECT_TRUE(p.undoPostsUpdate);
        // Only the setting numbers are gathered, because a read also carries its kind, which is
        // checked below for the written setting alone.
        std::vector<std::int32_t> reads;
        for (const auto& r : p.reads)
            reads.push_back(r.setting);
        EXPECT_EQ(reads, e.reads);
        // The written setting, its kind and capabilities are its table row's.
        ASSERT_LT(e.writtenAt, e.reads.size());
        // For "shadow boost" writtenAt is 0, so Shadow_Boost must be the written setting and
        // SameAsPhotoShadowBoost is merely read.
        EXPECT_EQ(p.setting, e.reads[e.writtenAt]);
        EXPECT_EQ(p.kind, p.reads[e.writtenAt].kind);
        const solvane::bridge::SettingRow* row = solvane::bridge::findSetting(p.setting);
        // A fatal check, as the lines below dereference the row.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(p.photoCapability, row->still);
        // A setting without a movie capability of its own uses the still one in movie mode too, so
        // both fields of the dialog's row are then equal.
        EXPECT_EQ(p.movieCapability, row->movie != solvane::bridge::settingcap::none ? row->movie : row->still);
    }
}
