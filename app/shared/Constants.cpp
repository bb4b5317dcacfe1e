#include "app/shared/Constants.h"

#include "app/shared/AppDelegateState.h"
#include "app/shared/lang/HvLocalizedString.h"

std::string Constants::soundName(int notificationSound, std::string_view tail)
{
    return std::to_string(notificationSound) + std::string(tail);
}

#define LOCALIZED(member, key)                                      \
    const std::string& Constants::member()                          \
    {                                                               \
        static const std::string value = HvLocalizedString(key);   \
        return value;                                               \
    }
#include "app/shared/LocalizedConstants.def"
#undef LOCALIZED

const std::vector<std::string>& Constants::DateFormatArray()
{
    static const std::vector<std::string> list {
        DATE_FORMAT_yyyy_mm_dd(), DATE_FORMAT_yyyy_mm_dd_(), DATE_FORMAT_yyyymmdd(), DATE_FORMAT_yy_mm_dd(),
        DATE_FORMAT_yy_mm_dd_(),  DATE_FORMAT_yymmdd(),      DATE_FORMAT_mm_dd_yyyy(), DATE_FORMAT_mm_dd_yyyy_(),
        DATE_FORMAT_mmddyyyy(),   DATE_FORMAT_mm_dd_yy(),    DATE_FORMAT_mm_dd_yy_(), DATE_FORMAT_mmddyy(),
        DATE_FORMAT_mm_dd(),      DATE_FORMAT_mm_dd_(),      DATE_FORMAT_mmdd(),
    };
    return list;
}

const std::vector<std::string>& Constants::IntervalFormatArray()
{
    static const std::vector<std::string> list {
        DATE_FORMAT_hh_mm_ss(), DATE_FORMAT_hh_mm_ss_(), DATE_FORMAT_hhmmss(),
        DATE_FORMAT_hh_mm(),    DATE_FORMAT_hh_mm_(),    DATE_FORMAT_hhmm(),
    };
    return list;
}

const Constants::OperatingSystemVersion& Constants::osVersion()
{
    static const OperatingSystemVersion version {14, 0, 0};
    return version;
}

double Constants::diff_MinWidth()
{
    static const double value = diffMinWidthRule(osVersion().majorVersion);
    return value;
}

// The _BigSur members read isView150 at their own first use.
#define FOLD_HEIGHT(name, fixed, normal, large)                                                       \
    double Constants::name##_BigSur()                                                                 \
    {                                                                                                 \
        static const double value = appDelegate().isView150() ? large : normal;                      \
        return value;                                                                                 \
    }                                                                                                 \
    double Constants::name()                                                                          \
    {                                                                                                 \
        static const double value = osVersion().majorVersion < 11 ? fixed : name##_BigSur();          \
        return value;                                                                                 \
    }
FOLD_HEIGHT(main_Window_Fold_Height, 206, 266, 340)
FOLD_HEIGHT(main_Window_Both_Fold_Height, 300, 328, 438)
FOLD_HEIGHT(main_Window_ConnectionPane_Fold_Height, 540, 465, 640)
FOLD_HEIGHT(main_Window_SettingPane_Fold_Height, 520, 478, 630)
#undef FOLD_HEIGHT
