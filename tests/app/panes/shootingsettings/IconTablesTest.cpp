// The icon families: the names each value gives in each form and size, as
// written out here, and every name the grid can build is drawn.
#include "app/panes/shootingsettings/IconTables.h"

#include "platform/ui/ImageStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace solvane::shootingsettings;

namespace {

// Compares icon names with literal expectations, then checks the drawn images against the names
// the code can produce. Each row of kNames goes through iconFamilyOrDefault to a family, and
// imageName turns that family into one name per form at the row's size. The last test takes the
// full list from everyImageName and looks each entry up in an ImageStore opened on the source
// tree's resources. The first test thus catches a wrong name, the second a name without a picture.
struct Names {
    IconTable table;
    // The camera value's label as handed to the lookup. It need not be one the table knows: "X"
    // for exposure is expected to give the icons of "S".
    const char* label;
    // One size applies to all four names of the row, so covering a value at both sizes takes two
    // rows.
    bool at150;
    const char *normal, *black, *hover, *disabled;
};

// The names are written out whole because not every family follows one pattern. HighLight at 150
// simply puts black_, hover_ or disable_ in front and _150 at the end. SCN at 150 keeps icon_SCENE
// and icon_SCENE_black without the suffix, while its hover and disabled names carry it, and Preset
// 3 has its number inside the name, as in Pre_Black3_150.
const Names kNames[] = {
    {IconTable::exposure, "P", false, "Icon_P", "black_icon_P", "hover_icon_P", "disable_icon_P"},
    {IconTable::exposure, "U2", true, "Icon_U2_150", "black_icon_U2_150", "hover_icon_U2_150", "disable_icon_U2_150"},
    {IconTable::exposure, "Auto", false, "Icon_Auto_camera", "black_icon_Auto_camera", "hover_icon_AUTO", "disable_icon_AUTO"},
    {IconTable::exposure, "SCN", true, "icon_SCENE", "icon_SCENE_black", "hover_icon_SCENE_150", "disable_icon_SCENE_150"},
    {IconTable::exposure, "EFCT", false, "icon_Effect", "icon_Effect_black", "hover_icon_EFFECT", "disable_icon_EFFECT"},
    {IconTable::exposure, "X", false, "Icon_S", "black_icon_S", "hover_icon_S", "disable_icon_S"},
    {IconTable::metering, "AfSpot", false, "spot_MeteringMode", "black_spot_MeteringMode", "hover_spot_MeteringMode", "disable_spot_MeteringMode"},
    {IconTable::metering, "HighLight", true, "highLight_MeteringMode_150", "black_highLight_MeteringMode_150", "hover_highLight_MeteringMode_150", "disable_highLight_MeteringMode_150"},
    {IconTable::metering, "", false, "spot_MeteringMode", "black_spot_MeteringMode", "hover_spot_MeteringMode", "disable_spot_MeteringMode"},
    {IconTable::release, "Self", true, "self-timer_150", "black_self-timer_150", "hover_self-timer_150", "disable_self-timer_150"},
    {IconTable::release, "L", false, "continuous_low", "black_continuous_low", "hover_continuous_low", "disable_continuous_low"},
    {IconTable::afArea, "Group_C2", false, "af_AreaMode_ Group", "black_af_AreaMode_ Group", "hover_af_AreaMode_ Group", "disable_af_AreaMode_ Group"},
    {IconTable::afArea, "Auto_Animals", true, "af_AreaMode_Auto_Animal_150", "black_af_AreaMode_Auto_Animal_150", "hover_af_AreaMode_Auto_Animal_150", "disable_af_AreaMode_Auto_Animal_150"},
    {IconTable::afArea, "Wide(L)", false, "af_AreaMode_Wide_L", "black_af_AreaMode_Wide_L", "hover_af_AreaMode_Wide_L", "disable_af_AreaMode_Wide_L"},
    {IconTable::afArea, "Nothing", false, "af_AreaMode_Single", "black_af_AreaMode_Single", "hover_af_AreaMode_Single", "disable_af_AreaMode_Single"},
    {IconTable::whiteBalance, "Sunny", true, "daylight_150", "black_daylight_150", "hover_daylight_150", "disable_daylight_150"},
    {IconTable::whiteBalance, "Natural", false, "daylight_auto", "black_daylight_auto", "hover_daylight_auto", "disable_daylight_auto"},
    {IconTable::whiteBalance, "Auto", true, "WBAuto_150", "WBAutoBlack_150", "WBAutoHover_150", "WBAutoDisable_150"},
    {IconTable::whiteBalance, "Preset 3", true, "Pre3_150", "Pre_Black3_150", "Pre_Hover3_150", "Pre_Disable3_150"},
    {IconTable::sameAsPhotoWhiteBalance, "Same as photo settings", false, "SamePhoto", "SamePhotoBlack", "SamePhotoHover", "SamePhotoDisable"},
    {IconTable::lookProfile, "Creative", true, "look_Profile_Creative_150", "black_look_Profile_Creative_150", "hover_look_Profile_Creative_150", "disable_look_Profile_Creative_150"},
    {IconTable::bracketing, "AE & Flash", false, "AE_Flash", "black_AE_Flash", "hover_AE_Flash", "disable_AE_Flash"},
    {IconTable::skinToneBalance, "", true, "Skin-tone-Balance_150", "black_Skin-tone-Balance_150", "hover_Skin-tone-Balance_150", "disable_Skin-tone-Balance_150"},
    {IconTable::exposureCompensation, "", false, "exposure_compesion", "black_exposure_compesion", "hover_exposure_compesion", "disable_exposure_compesion"},
    {IconTable::recordingSettings, "", true, "recording_Setting_150", "black_recording_Setting_150", "hover_recording_Setting_150", "disable_recording_Setting_150"},
};

std::filesystem::path resources()
{
    const char* s = std::getenv("SOLVANE_SOURCE_DIR");
    // getenv returns null when the variable is unset, and a path must not be built from a null
    // pointer, so that case is replaced first.
    return std::filesystem::path(s ? s : "") / "resources";
}

} // namespace

TEST(IconTables, NamesByValueFormAndSize)
{
    for (const Names& n : kNames) {
        SCOPED_TRACE(n.label);
        // The table is part of the key: "Auto" leads to Icon_Auto_camera for exposure but to
        // WBAuto for white balance. This lookup always yields a family, while plain iconFamily
        // below can come back empty.
        const ImageFamily f = iconFamilyOrDefault(n.table, n.label);
        EXPECT_EQ(imageName(f, ImageForm::normal, n.at150), n.normal);
        EXPECT_EQ(imageName(f, ImageForm::black, n.at150), n.black);
        EXPECT_EQ(imageName(f, ImageForm::hover, n.at150), n.hover);
        EXPECT_EQ(imageName(f, ImageForm::disabled, n.at150), n.disabled);
    }
    // A release mode outside the table has no icon at all.
    EXPECT_FALSE(iconFamily(IconTable::release, "Mirror"));
    EXPECT_FALSE(iconFamily(IconTable::whiteBalance, "Candle"));
}

TEST(IconTables, EveryNameTheGridCanBuildIsDrawn)
{
    const platform::ui::ImageStore store(resources());
    const auto names = everyImageName();
    // Guards the loop below, which would pass without checking anything if the list came back
    // empty.
    ASSERT_GT(names.size(), 400u);
    // EXPECT rather than ASSERT lets one run report every missing image.
    for (const auto& name : names)
        EXPECT_TRUE(store.contains(name)) << "\"" << name << "\" has no row in resources/images/images.table";
}
