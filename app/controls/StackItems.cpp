/*
 * Folds and unfolds the sections of the main window and saves and restores their state. A header
 * click is meant to reach StackItemHost::disclose, which calls hide or show; these switch the
 * body, write the restore flag, hide or reveal the pane and then resize the window by the
 * arithmetic in StackFolding. The flag has to be written before the constraint and the size limits
 * are worked out, because both read it back. StackRestoration works on a section alone and leaves
 * the window and the flags untouched.
 */
#include "app/controls/StackItems.h"

#include "app/shared/AppDelegateState.h"
#include "app/shared/Constants.h"
#include "app/shared/ValueTitles.h"

#include "platform/notify/NotificationCenter.h"

#include <string>

using platform::ui::Rect;
using RestoreFlag = AppDelegateState::RestoreFlag;

void StackItemBody::animateDisclosure(bool, bool)
{
    if (StackPane* p = pane(); p && p->hasHeightConstraint())
        p->setHeightConstraintConstant(80);
}

namespace StackFolding {

// An absent flag is neither true nor false here, so it takes the fixed maximum and the general
// minimum. With the flag false the height is held to a narrow band: newHeight 600, tb 20 and
// diffMinWidth 10 allow 570 to 580. With it true, the window may grow to maxHeight - tb.
Limits contentLimits(double newHeight, std::optional<bool> isShootingSetting, double tb, double maxWidth,
                     double maxHeight, double diffMinWidth)
{
    Limits l;
    l.maxContent = {maxWidth, isShootingSetting == true ? maxHeight - tb : newHeight - tb};
    l.minContent = {Constants::main_window_MinWidth, isShootingSetting == false ? newHeight - diffMinWidth - tb
                                                                                : Constants::main_window_MinResizeHeight};
    return l;
}

// Folding an 80-point pane in a window at y 100, height 700, gives y 180, height 620, and the top
// edge stays at 800. A result of exactly 200 is already refused.
std::optional<Rect> foldedFrame(const Rect& frame, double paneHeight, bool fullScreen)
{
    const double newHeight = frame.height() - paneHeight;
    if (!(newHeight > 200) || fullScreen)
        return std::nullopt;
    // The origin is the bottom-left corner: moving it up keeps the top edge.
    return Rect {frame.minX(), frame.minY() + (frame.height() - newHeight), frame.width(), newHeight};
}

double unfoldGrowth(long long stackTag, double savedDefaultHeight, double oldheightOfShooting, double reduction,
                    int osMajor, int osMinor)
{
    // A shooting section folded before grows back by the height remembered in hide, and the
    // reduction is ignored. A remembered 300 gives 300 from 11.2 on and 310 on 11.1 or earlier.
    if (stackTag == 2 && oldheightOfShooting > 0) {
        const bool atLeast11_2 = osMajor > 11 || (osMajor == 11 && osMinor >= 2);
        return atLeast11_2 ? oldheightOfShooting : oldheightOfShooting + 10;
    }
    return savedDefaultHeight - reduction;
}

// Undoes foldedFrame when growth equals the folded height: y 180, height 620, grown by 80 returns
// to y 100, height 700.
std::optional<Rect> unfoldedFrame(const Rect& frame, double growth, bool fullScreen)
{
    const double newHeight = frame.height() + growth;
    if (!(newHeight > 200) || fullScreen)
        return std::nullopt;
    return Rect {frame.minX(), frame.minY() - growth, frame.width(), newHeight};
}

double connectionHeightReduction(long long stackTag, int osMajor, bool fullSupported)
{
    return osMajor >= 11 && stackTag == 1 && !fullSupported ? 120 : 0;
}

} // namespace StackFolding

namespace StackRestoration {

void encodeRestorableState(const StackItemContainer& section, const std::string& headerTitle,
                           RestorableStateCoder& coder)
{
    coder.encodeInteger(headerTitle, static_cast<long long>(section.state));
}

void restoreState(StackItemContainer& section, const std::string& headerTitle, const RestorableStateCoder& coder)
{
    const auto stored = coder.decodeInteger(headerTitle);
    // Checked before the cast, so that section.state can only receive one of the three
    // enumerators.
    if (!stored || *stored < -1 || *stored > 1)
        return;
    section.state = static_cast<StateValue>(*stored);
    // A mixed state matches neither branch: the body stays as it is and only the header is told.
    if (section.state == StateValue::on)
        section.body.show(false);
    else if (section.state == StateValue::off)
        section.body.hide(false);
    section.header.update(section.state);
}

} // namespace StackRestoration

namespace {

const Rect kDefaultFrame {20, 20, Constants::main_window_MinWidth, Constants::main_window_MinHeight};

// Sections with other tags leave the restore record alone.
void recordSection(long long tag, bool unfolded)
{
    if (tag == 1)
        appDelegate().setRestoreFlag(RestoreFlag::isConnectionPane, unfolded);
    else if (tag == 2)
        appDelegate().setRestoreFlag(RestoreFlag::isShootingSetting, unfolded);
}

} // namespace

void StackItemHost::postUpdateUI()
{
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif));
}

// A section in the mixed state is left unchanged.
void StackItemHost::disclose(StackItemContainer& section)
{
    // The fold first, then the state: the pane's restorable state is only
    // marked as changed on the way, and saved once the state is set.
    if (section.state == StateValue::on) {
        hide(section, true);
        section.state = StateValue::off;
    } else if (section.state == StateValue::off) {
        show(section, true);
        section.state = StateValue::on;
    }
}

double StackItemHost::setConeectionHeightOnHideandShow(const StackItemContainer& section)
{
    return StackFolding::connectionHeightReduction(section.stackTag, Constants::osVersion().majorVersion,
                                                   HalvoUIManagerTitles::checkFullSupported());
}

void StackItemHost::adjustMainBottomConstaints()
{
    const bool newSystem = Constants::osVersion().majorVersion >= 11;
    const auto shooting = appDelegate().restoreFlag(RestoreFlag::isShootingSetting);
    // Only a recorded false removes the constraint; with no record the code goes on and adds it.
    if (newSystem && shooting == false) {
        removeTopConstraint();
        return;
    }
    // An earlier fold may have removed the constraint, so it is put back before its constant is
    // set. This runs on every hide and show, so addTopConstraint may be called several times in a
    // row.
    if (newSystem)
        addTopConstraint();
    setTopConstraintConstant(0);
}

// The limits follow from the new frame's height and from the shooting flag, so the flag must
// already hold the new state.
void StackItemHost::resizeMainWindow(const Rect& frame)
{
    const auto& d = appDelegate();
    setMainWindowFrame(frame);
    setContentSizeLimits(StackFolding::contentLimits(frame.height(), d.restoreFlag(RestoreFlag::isShootingSetting),
                                                     d.titlebarHeight(), d.main_window_MAxWidth(),
                                                     d.main_window_MAXHeight(), Constants::diff_MinWidth()));
}

// section.state is not changed here; disclose sets it afterwards, and a direct caller has to do
// the same. Without a pane, the body, the flag, the constraint, the header and the notification
// are still handled.
void StackItemHost::hide(StackItemContainer& section, bool animated)
{
    section.body.hide(animated);
    recordSection(section.stackTag, false);
    adjustMainBottomConstaints();
    if (StackPane* pane = section.body.pane()) {
        section.body.invalidateRestorableState();
        pane->setPaneHidden(true);
        markStackNeedsDisplay();
        const auto window = mainWindowFrame();
        // With no window, the default frame only feeds the calculation, so that the shooting
        // height can still be remembered; no window is resized.
        const Rect frame = window.value_or(kDefaultFrame);
        const auto& d = appDelegate();
        // The height is read after setPaneHidden(true), so a pane must still report its open
        // height while hidden. If it reported 0, the window would not shrink.
        if (const auto folded = StackFolding::foldedFrame(frame, pane->currentHeight(), d.isFullScreen())) {
            // unfoldGrowth reads this on the next show. It is stored only when a folded frame
            // exists, so folding in full screen keeps the earlier value.
            if (section.stackTag == 2)
                pane->oldheightOfShooting = pane->currentHeight();
            if (window)
                resizeMainWindow(*folded);
        }
        if (window)
            layoutNow();
    }
    section.header.update(StateValue::off);
    postUpdateUI();
}

// Mirrors hide, with the same order of steps, and likewise leaves section.state to the caller.
void StackItemHost::show(StackItemContainer& section, bool animated)
{
    section.body.show(animated);
    recordSection(section.stackTag, true);
    adjustMainBottomConstaints();
    if (StackPane* pane = section.body.pane()) {
        section.body.invalidateRestorableState();
        pane->setPaneHidden(false);
        markStackNeedsDisplay();
        const auto window = mainWindowFrame();
        const Rect frame = window.value_or(kDefaultFrame);
        const auto& d = appDelegate();
        const auto& os = Constants::osVersion();
        const double growth = StackFolding::unfoldGrowth(section.stackTag, pane->savedDefaultHeight,
                                                         pane->oldheightOfShooting,
                                                         setConeectionHeightOnHideandShow(section), os.majorVersion,
                                                         os.minorVersion);
        if (window) {
            if (const auto grown = StackFolding::unfoldedFrame(frame, growth, d.isFullScreen()))
                resizeMainWindow(*grown);
            // unfoldedFrame gives nothing in full screen, so the window is set to the
            // application's maximum size here, keeping its origin. The minimum content size is not
            // touched.
            if (d.isFullScreen()) {
                setMainWindowFrame({frame.minX(), frame.minY(), d.main_window_MAxWidth(), d.main_window_MAXHeight()});
                setMaxContentSize({d.main_window_MAxWidth(), d.main_window_MAXHeight()});
            }
            layoutNow();
        }
    }
    section.header.update(StateValue::on);
    postUpdateUI();
}
