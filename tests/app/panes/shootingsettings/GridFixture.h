/*
 * Builds an idle camera model and wraps it in a Grid, from which a test draws the contexts that
 * the rules read. A test changes the grid's camera, refusal sets or flags and then calls
 * context(). The connected flag is read at that call, while the camera and the refusals are
 * reached through the grid, so later changes to them also show in a context already made. The grid
 * must therefore outlive its contexts.
 */
#pragma once

// A camera model and a grid context for the shooting-settings tests: every
// setting the grid shows has a value, and the facade allows what `settable`
// holds.
#include "app/model/DeviceDetails.h"
#include "app/model/areas/BracketingDetails.h"
#include "app/model/areas/ColourDetails.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/model/areas/FocusDetails.h"
#include "app/model/areas/PixelShiftDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/panes/shootingsettings/GridContext.h"

#include "app/bridge/AppController.h"
#include "app/model/SettingNumbers.h"
#include "app/shared/Constants.h"
#include "app/shared/lang/HvLocalizedString.h"

#include <vector>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>

namespace solvane::shootingsettings::test {

inline std::shared_ptr<bridge::TitleList> list(std::initializer_list<const char*> items)
{
    auto l = std::make_shared<bridge::TitleList>();
    for (const char* i : items)
        l->push_back(i);
    return l;
}

// Rows of the shutter list for camera titles, Bulb and Time left out.
inline void setShutterTitles(bridge::DeviceDetails& d, std::initializer_list<const char*> titles)
{
    // A new list and cleared marks let a test call this again on a camera that already has titles,
    // as idleCamera gives it, without old rows or an old Bulb mark staying behind.
    d.exposure().shutterSettingsArray = std::make_shared<bridge::KeyedList>();
    d.exposure().isBulbFound = d.exposure().isTimeFound = false;
    // Position 0 is also a real place for Bulb or Time, so these indexes mean something only when
    // the matching found mark is true.
    d.exposure().shutterBulbIndex = d.exposure().shutterTimeIndex = 0;
    int index = 0;
    // Each title is turned into a std::string so that the comparisons below look at the text and
    // not at pointers.
    for (const std::string t : titles) {
        if (t == "Bulb") {
            d.exposure().isBulbFound = true;
            d.exposure().shutterBulbIndex = index;
        } else if (t == "Time") {
            d.exposure().isTimeFound = true;
            d.exposure().shutterTimeIndex = index;
        } else {
            // The row stores the title's position in the camera's list, not its own place among
            // the rows. For Bulb, 1/250 the single row carries index 1.
            d.exposure().shutterSettingsArray->push_back(
                {{std::string(Constants::shutterIndexKey), std::to_string(index)},
                    {std::string(Constants::shuttervalueKey), t}});
        }
        // Counted for Bulb and Time as well, so the later rows keep the camera's numbering.
        ++index;
    }
}

// The current indexes select entries from the lists beside them: shutter 1 is 1/250, aperture 1 is
// 5.6 and ISO 2 is 400. A test that shortens a list must keep its index in range.
inline bridge::DeviceDetails idleCamera()
{
    bridge::DeviceDetails d;
    d.exposure().exposureSettingsArray = list({"P", "S", "A", "M"});
    d.exposure().userModeValue = -1;
    setShutterTitles(d, {"1/4000", "1/250", "30"});
    d.exposure().shutterSettingCurrentIndex = 1;
    d.exposure().apertureSettingsArray = list({"4", "5.6", "8"});
    d.exposure().apertureSettingCurrentIndex = 1;
    d.exposure().isoSettingsArray = list({"100", "200", "400"});
    d.exposure().isoSettingCurrentIndex = 2;
    d.exposure().exposureComp = {0.3333, -5, 5, 31, 16, 15};
    d.exposure().internalFlashComp = {-0.6667, -3, 1, 13, 7, 9};
    d.exposure().meteringModeArray = list({"Matrix", "Spot"});
    d.colour().wBSettingsArray = list({"Auto", "Sunny", "Preset 3"});
    d.colour().wBSettingCurrentIndex = 1;
    d.colour().lookProfileArray = list({"0SD_Standard", "101_Dream"});
    d.colour().shadow_BoostArray = list({"Off", "H_High"});
    d.colour().shadow_BoostCurrentIndex = 1;
    d.bracketing().enableBracketing = 1;
    d.bracketing().bracketingVaryArray = list({"AE Only", "Flash Only"});
    d.colour().skinSofteningArray = list({"Off", "N_Normal"});
    d.colour().skinToneBalanceArray = list({"Mode1", "Off"});
    d.release().releaseModeSettingsArray = list({"S", "L", "H", "Self"});
    d.release().numberOfReleaseShoots = 5;
    d.release().numberOfSelfTimerSec = 10;
    d.focus().focusModeArray = list({"AF-S", "MF"});
    d.focus().focusAreaModeArray = list({"Dynamic_21p", "Single"});
    d.focus().shakeDampingArray = list({"OFF", "ON_Normal"});
    d.focus().shakeDampingCurrentIndex = 1;
    d.pixelShift().pixelShiftShootingModeArray = list({"Off", "On"});
    return d;
}

// Every setting the grid asks is settable, and focus shift may start.
struct Grid {
    bridge::DeviceDetails camera = idleCamera();
    bool connected = true;
    // Both sets hold setting numbers and are looked up at every question, one for photo and one
    // for movie.
    std::set<std::int32_t> refused;
    std::set<std::int32_t> refusedMovie;
    // The texts of the language file; otherwise each key stands for its text.
    bool languageFile = false;

    // Has to be written out, because declaring the copy constructor below removes the implicit
    // default one.
    Grid() = default;
    Grid(const Grid&) = delete; // its answers read this grid

    // Every call returns a new context, so flags set on one, such as a busy state, do not carry
    // over to the next. The mode picks which answers object, and so which refusal set and which
    // asked list, the context uses.
    GridContext context(bool movie = false, bool view150 = false, bool full = true)
    {
        GridContext c(movie ? movieAnswers : photoAnswers);
        c.camera = connected ? &camera : nullptr;
        c.hasController = true;
        c.movieMode = movie;
        c.view150 = view150;
        c.flickerValue = std::string(Constants::Flicker_Shutter_Error_Str);
        c.layout = {full, movie};
        // Derived from the layout, so the layout has to be assigned first.
        c.codes = positionCodes(c.layout);
        return c;
    }

    // A setting is allowed unless refused on its side or without a number
    // there; the operation is not looked at.
    struct Answers : GridAnswers {
        Answers(const Grid& g, bool movie) : g(g), movie(movie) { }
        bool allows(std::int32_t number, std::uint32_t) const override
        {
            // Recorded before the answer is worked out, so refused numbers appear in the list too.
            asked.push_back(number);
            // A negative mapped value means the setting has no number in this mode, so it is
            // refused there even when the set does not name it.
            return !(movie ? g.refusedMovie : g.refused).count(number)
                && bridge::AppController::mapCapValueFor(number, movie) >= 0;
        }
        std::string localized(std::string_view key) const override
        {
            // With the flag off, a test can compare against the keys themselves and needs no
            // language file.
            return g.languageFile ? HvLocalizedString(key) : std::string(key);
        }
        const Grid& g;
        bool movie;
        // The numbers asked, in order.
        mutable std::vector<std::int32_t> asked;
    };
    // Each object only keeps a reference to the grid here and reads it when asked, so passing the
    // grid during its own construction works.
    Answers photoAnswers {*this, false};
    Answers movieAnswers {*this, true};
};

} // namespace solvane::shootingsettings::test
