#pragma once

#include "app/settings/OptionsModal.h"
#include "app/settings/SettingsJson.h"

#include <cstdint>
#include <optional>
#include <string>

// The state in which the last run ended: the whole content of "restore.json".
namespace solvane::settings {

// Screen coordinates with the origin at the lower left, y up; written as
// [[x, y], [width, height]].
struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool operator==(const Rect&) const = default;
};

struct windowSizeModal {
    std::optional<double> win_height;
    std::optional<double> win_width;

    static windowSizeModal defaults();
    static std::optional<windowSizeModal> read(const Json& value);
    Json write() const;
    bool operator==(const windowSizeModal&) const = default;
};

struct windowPostionModal {
    std::optional<double> win_x;
    std::optional<double> win_y;

    static windowPostionModal defaults();
    static std::optional<windowPostionModal> read(const Json& value);
    Json write() const;
    bool operator==(const windowPostionModal&) const = default;
};

// What the fresh record takes from the running application.
struct RestoreContext {
    std::optional<OptionsModal> options;
    std::optional<Rect> mainWindowFrame;
    std::optional<Rect> liveViewWindowFrame;
    std::optional<double> mainScreenVisibleHeight;
    bool isView150 = false;
    std::string picturesFolder;
    std::string documentsFolder;
};

inline constexpr double kMainWindowMinHeight = 1084; // Constants.main_window_MinHeight
inline constexpr double kMainWindowDefaultWidth = 400; // Constants.main_window_DefaultWidth

struct RestoreModal {
    windowSizeModal windowSize;
    windowPostionModal windowPostion;
    std::optional<OptionsModal> Options;
    std::optional<std::string> saveFolderPath;
    std::optional<std::int32_t> saveDestinationSetting;
    bool isBottomArrow = false;
    bool isFullySupportedSize = true;
    bool isConnectionPane = true;
    bool isShootingSetting = true;
    bool isMute = false;
    bool isPhotoSettingRAWDataPCtransfer = true;
    bool isVideoSettingVideoDataPCtransfer = false;
    bool isFrontScreen = false;
    Rect frameKey;
    Rect oldFrmae;
    std::int64_t intervalNoOfShoot = 2;
    std::int64_t intervalHours = 0;
    std::int64_t intervalMinute = 0;
    std::int64_t intervalSecond = 1;
    std::int64_t bulbSecond = 5;
    std::int64_t bulbMinute = 0;
    std::int64_t isIntervalUntilCancel = 0;
    std::int64_t isIntervalPerformFocus = 0;
    std::int64_t isIntervalOnOFF = 0;
    std::int64_t releaseNoOfShoot = 2;
    std::int64_t releaseSelfTimerSecs = 1;
    std::optional<std::string> save_readHSFFolderPath;
    bool lvFocusAreaDisplay = true;
    bool lvLevelBarDisplay = true;
    // On when absent, as the screen starts it, so a first live view shows the grid.
    bool lvGridDisplay = true;
    bool lvHighLightDispaly = true;
    bool lvHistogramDispaly = true;
    bool lvZoomNavigationDisplay = true;
    bool lvAutoRotateChecked = true;
    double lvinfoBarHeightConstraint = 80;
    Rect lVFrameKey;
    bool lvFullScreen = false;

    // The fresh record, with the fallbacks for windows and screen the context lacks.
    static RestoreModal fresh(const RestoreContext& context);
    static std::optional<RestoreModal> read(const Json& value);
    Json write() const;
    bool operator==(const RestoreModal&) const = default;
};

} // namespace solvane::settings
