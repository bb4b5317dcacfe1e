#pragma once

#include <string>
#include <string_view>
#include <vector>

// The application's shared values. Literal members are compile-time
// constants; localized and computed members are functions whose value is
// made once, at the first call from any thread, and kept for the run (a
// localized member keeps the language loaded at that moment).
class Constants {
public:
    Constants() = delete;

    // Notification names.
#define NOTIFICATION(member, value) static constexpr std::string_view member = value;
#include "app/shared/Notifications.def"
#undef NOTIFICATION

    // User-defaults and dictionary keys.
    static constexpr std::string_view Framekey = "CaptureFrameKey";
    static constexpr std::string_view oldFrameKey = "oldFrameKey";
    static constexpr std::string_view shutterIndexKey = "shutterIndexKey";
    static constexpr std::string_view shuttervalueKey = "shuttervalueKey";
    static constexpr std::string_view iSOnoFlashIndexIndexKey = "iSOnoFlashIndexIndexKey";
    static constexpr std::string_view iSOnoFlashvalueKey = "iSOnoFlashvalueKey";
    static constexpr std::string_view iSOLowerAutoIndexKey = "iSOLowerAutoIndexKey";
    static constexpr std::string_view iSOLowerAutovalueKey = "iSOLowerAutovalueKey";

    // Tails of sound resource names; see soundName().
    static constexpr std::string_view connectSound = "_connection.mp3";
    static constexpr std::string_view disconnectSound = "_disconnection.mp3";
    static constexpr std::string_view warningSound = "_warning.mp3";
    static constexpr std::string_view errorSound = "_error.mp3";
    static constexpr std::string_view imageTransferSound = "_imageTrasnsfer.mp3";
    // "%d%@": the options' notification-sound number (1 when no options are stored) and a tail.
    static std::string soundName(int notificationSound, std::string_view tail);

    // Localized members.
#define LOCALIZED(member, key) static const std::string& member();
#include "app/shared/LocalizedConstants.def"
#undef LOCALIZED
    static const std::vector<std::string>& DateFormatArray();
    static const std::vector<std::string>& IntervalFormatArray();

    static constexpr std::string_view transferAPP_Prismet_Default_EN = "Prismet";

    // The maker's other applications.
    static constexpr std::string_view Halvo_Prismet_Path = "/Applications/Halvo Software/Prismet/Prismet.app";
    static constexpr std::string_view PrismetBundleIdentifer = "com.halvo.prismet";
    static constexpr std::string_view Bulletra_2_Path =
        "/Applications/Halvo Software/Bulletra 2/Bulletra 2.app/Contents/SharedSupport/LaunchBulletra";

    // Value labels.
    static constexpr std::string_view Flicker_Shutter_Error_Str = "1/0.0";
    static constexpr std::string_view shakeDamping_Main_Control_OFF = "OFF";
    static constexpr std::string_view shakeDamping_Main_Control_ON = "ON";
    static constexpr std::string_view shakeDamping_Main_Control_SPT = "SPT";
    static constexpr std::string_view autoSottingSettingTitle = "AUTO";
    static constexpr std::string_view offSottingSettingTitle = "OFF";
    static constexpr std::string_view onSottingSettingTitle = "ON";

    // Window and pane geometry, in points.
    static constexpr double main_window_MinWidth = 400;
    static constexpr double main_window_MinWidth150 = 520;
    static constexpr double main_window_DefaultWidth = 400;
    static constexpr double main_window_MinHeight = 1084;
    static constexpr double main_window_MinResizeHeight = 400;
    static constexpr double main_window_MAXHeight = 700;
    static constexpr double buttonWidth_Extentions = 25;
    static constexpr double spotWBFrameWidth = 100;
    static constexpr double spotWBFrameHieght = 100;
    static double diff_MinWidth();
    static double main_Window_Fold_Height();
    static double main_Window_Fold_Height_BigSur();
    static double main_Window_Both_Fold_Height();
    static double main_Window_Both_Fold_Height_BigSur();
    static double main_Window_ConnectionPane_Fold_Height();
    static double main_Window_ConnectionPane_Fold_Height_BigSur();
    static double main_Window_SettingPane_Fold_Height();
    static double main_Window_SettingPane_Fold_Height_BigSur();

    // Limits, versions and codes.
    static constexpr int perfix_Suffix_MaxLenth = 110;
    static constexpr int start_number_Max = 99999999;
    static constexpr long long minMBInBytes = 100000000;
    static constexpr int appCurrentVersionNumberValue = 201;
    static constexpr int appBaseVersionNumberValue = 201;
    static constexpr int movRecInCardProhibit_CardFull = 131;
    static constexpr int movRecInCardProhibit_NoCard = -122;
    static constexpr int movRecInCardProhibit_LVPhoto = 180;
    static constexpr int movRecInCardProhibit_LVImageZoom = 181;
    static constexpr int movRecInCardProhibit_CardProtect = 162;
    static constexpr int movRecInCardProhibit_MovInBuf = 183;
    static constexpr int movRecInCardProhibit_NoFormat = 184;
    static constexpr int movRecInCardProhibit_CardErr = 185;

    struct OperatingSystemVersion {
        int majorVersion = 0;
        int minorVersion = 0;
        int patchVersion = 0;
    };
    // The version the code compares with: the newest branch of every rule applies.
    static const OperatingSystemVersion& osVersion();

    // diff_MinWidth for a major version.
    static double diffMinWidthRule(int majorVersion) { return majorVersion < 11 ? 100 : 0; }
};
