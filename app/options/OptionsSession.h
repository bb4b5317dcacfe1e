#pragma once

#include "app/settings/SettingsStore.h"
#include "app/utilities/AppState.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The options window's editing without widgets: a working copy of the
// options that the controls change, a preview of the live-view grid, the
// sample file name, and OK and Cancel. Nothing reaches "options.json" or the
// application's options before OK, apart from the grid preview, which
// carries the five grid fields alone so that Cancel can put them back.
namespace solvane::options {

struct GridValues {
    std::int64_t numberofRow = 3;
    std::int64_t numberOfCol = 3;
    std::int64_t gridThick = 1;
    settings::CodableColor gridColor {settings::RgbaColor::fromBytes(255, 255, 255)};
    std::int64_t lvGridShowDiagonal_check = 0;
    bool operator==(const GridValues&) const = default;
};
GridValues gridOf(const settings::LVSettingsModal& lv);
void setGrid(settings::LVSettingsModal& lv, const GridValues& g);

// The prefix and suffix without what a file name cannot hold (OK's cleaning).
void filterNameParts(settings::TransferModal& t);
// The serial and date digit counts widened to the stored start numbers.
void widenDigits(settings::TransferModal& t);

// The prefix and suffix rows show for the serial-number, date, date-and-time
// and none rules (0, 1, 2, 4); the same-as-camera rule, and a rule this
// version does not know, name files without them and take the rows away.
bool namePartsShown(std::int64_t rule);

// The main window's limits while the options window is open: it keeps its
// width, and its height may only shrink, down to 400, while the shooting
// settings show; with them hidden it keeps its height too.
struct WindowLimits {
    double minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
    bool operator==(const WindowLimits&) const = default;
};
WindowLimits mainWindowLimitsWhileOpen(double width, double height, bool shootingSettingsShown);

// What the application does for the options window while it is open.
class OptionsOpenHost {
public:
    virtual ~OptionsOpenHost() = default;
    // The main window's cover over its panes.
    virtual void setOverlayVisible(bool visible) = 0;
    virtual void setModal(bool open) = 0;
    virtual void setMenuEnabled(bool enabled) = 0;
    // The main window's limits now, and setting them.
    virtual WindowLimits mainLimits() = 0;
    virtual void setMainLimits(const WindowLimits& limits) = 0;
    // A notification to the panes (the default centre in the application).
    virtual void post(std::string_view name) = 0;
    // On closing: the transfer list taken again from the stored options,
    // and the main window's level as keep in front has it.
    virtual void restoreTransferList() = 0;
    virtual void restoreMainLevel() = 0;
};

// The application while the options window is open, from construction to
// the close: the cover shown, the menu's commands resting, the modal mark
// set, the shutter pane's shortcuts removed (OK and Cancel bring them back),
// the panes told on opening and on closing; the main window held to its
// limits once the window has loaded.
class OptionsWindowOpen {
public:
    explicit OptionsWindowOpen(OptionsOpenHost& host);
    // The main window's limits kept, and `whileOpen` in force until the close.
    void holdMainWindow(const WindowLimits& whileOpen);
    ~OptionsWindowOpen();
    OptionsWindowOpen(const OptionsWindowOpen&) = delete;
    OptionsWindowOpen& operator=(const OptionsWindowOpen&) = delete;

    // What the window's close undoes, once: the transfer list, the cover,
    // the menu, the modal mark, the panes told, the limits, the level.
    void close();

private:
    OptionsOpenHost& host_;
    std::optional<WindowLimits> before_;
    bool closed_ = false;
};

// The transfer tab's width: 188 points (249 at 150 %), or the title's own
// width and 25 when the title is wider than that.
double transferTabWidth(double titleWidth, bool view150);

class OptionsSession {
public:
    // The working copy is the application's options (defaults when it has
    // none), its prefix and suffix as stored.
    explicit OptionsSession(utilities::AppState& app);

    settings::OptionsModal working;
    // The grid the live-view tab's controls show (a thickness none is stored
    // for shows its fourth entry). The working copy takes it whenever a grid
    // control changes, when the preview is switched on again, and at OK.
    GridValues shownGrid;

    // The grid controls changed: while the live view shows the grid, its
    // five fields go to the application's options so the screen draws them.
    void previewGrid(bool liveViewShown);
    // The shown grid into the working copy, then previewed.
    void takeShownGrid(bool liveViewShown);
    // The grid of the window's opening, in the working copy and the
    // application's options.
    void restoreGrid();
    // The preview switched off: the opening grid in the working copy, and
    // in the application's options while the live view shows them.
    void showOpeningGrid(bool liveViewShown);

    // The sample name of the naming controls, named as the next captured
    // file will be (the same naming and pattern tables); empty for the
    // same-as-camera rule. The date counter is the stored one, 1 when none
    // is stored.
    std::string previewFileName() const;

    enum class Outcome { duplicateShortcuts, saved, notSaved };
    // Takes the shown grid, cleans the names, stores the transfer list
    // `listed` and marks whether the chosen entry is the image browser (its
    // title `browserTitle`; with nothing listed the choice becomes a single
    // space and the rest stays), checks the shortcuts, writes the working copy
    // through the store (a temporary file renamed over the old one) and
    // makes it the application's options, telling the shutter pane's keys
    // ("shortcutKeyUpdateNotif") before an unwritten file's grid goes back.
    // A refused OK changes nothing.
    Outcome ok(const settings::SettingsStore<settings::OptionsModal>& store, const std::string& browserTitle,
        const std::vector<std::string>& listed);
    // The same with the browser's title in the interface language and the
    // working copy's own list.
    Outcome ok(const settings::SettingsStore<settings::OptionsModal>& store);
    // True after an accepted OK whose display size differs from the opening's.
    bool displaySizeChanged() const;
    // Cancel or close: the application's options as they were at opening.
    void cancel();

private:
    utilities::AppState& app_;
    GridValues opening_;
    std::optional<std::int64_t> openingDisplaySize_;
};

} // namespace solvane::options
