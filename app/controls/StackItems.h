#pragma once

#include "platform/uitypes/Geometry.h"

#include <functional>
#include <optional>
#include <string>

// The foldable sections of the main window: a header with a fold button, a
// pane, and the host (the main window) that folds and unfolds them, resizing
// the window with its top edge in place and recording the state in the
// restore record.

enum class StateValue { mixed = -1, off = 0, on = 1 };

class StackItemHeader {
public:
    virtual ~StackItemHeader() = default;
    std::function<void()> disclose;
    virtual void update(StateValue toDisclosureState) = 0;
};

// What the host reads and sets of a pane (the panes' base class).
class StackPane {
public:
    virtual ~StackPane() = default;
    double savedDefaultHeight = 0;
    double oldheightOfShooting = 0;
    virtual double currentHeight() const = 0;
    virtual void setPaneHidden(bool hidden) = 0;
    // The pane's height constraint, when it has one.
    virtual bool hasHeightConstraint() const { return false; }
    virtual void setHeightConstraintConstant(double) {}
};

class StackItemBody {
public:
    virtual ~StackItemBody() = default;
    // The pane behind the body, when it is one.
    virtual StackPane* pane() { return nullptr; }
    virtual void show(bool animated) { animateDisclosure(true, animated); }
    virtual void hide(bool animated) { animateDisclosure(false, animated); }
    // Both ways the constraint reads 80; nothing is animated.
    void animateDisclosure(bool disclose, bool animated);
    // The section's fold state changed: the window's restorable state is due
    // to be written again.
    virtual void invalidateRestorableState() {}
};

class StackItemContainer {
public:
    StackItemContainer(StackItemHeader& header, StackItemBody& body) : header(header), body(body) {}
    StateValue state = StateValue::on;
    long long stackTag = 0;
    StackItemHeader& header;
    StackItemBody& body;
};

// Where a window keeps its sections' fold states between runs: one number per
// key, the key being the section's header title ("Record" for the shutter pane).
class RestorableStateCoder {
public:
    virtual ~RestorableStateCoder() = default;
    virtual void encodeInteger(const std::string& key, long long value) = 0;
    // Absent when nothing, or something other than a number, is stored.
    virtual std::optional<long long> decodeInteger(const std::string& key) const = 0;
};

namespace StackRestoration {

void encodeRestorableState(const StackItemContainer& section, const std::string& headerTitle,
                           RestorableStateCoder& coder);
// An on or off state opens or closes the body without animation; every
// state value reaches the header; anything else stored is left alone.
void restoreState(StackItemContainer& section, const std::string& headerTitle, const RestorableStateCoder& coder);

} // namespace StackRestoration

// The arithmetic of folding, apart from any window.
namespace StackFolding {

struct Limits {
    platform::ui::Size minContent;
    platform::ui::Size maxContent;
};
// isShootingSetting: the restore flag, absent without a record.
Limits contentLimits(double newHeight, std::optional<bool> isShootingSetting, double titlebarHeight,
                     double maxWidth, double maxHeight, double diffMinWidth);
// The frame after folding a pane of `paneHeight`; none when the window stays as it is.
std::optional<platform::ui::Rect> foldedFrame(const platform::ui::Rect& frame, double paneHeight, bool fullScreen);
// How much an unfold grows the window.
double unfoldGrowth(long long stackTag, double savedDefaultHeight, double oldheightOfShooting, double connectionReduction,
                    int osMajor, int osMinor);
std::optional<platform::ui::Rect> unfoldedFrame(const platform::ui::Rect& frame, double growth, bool fullScreen);
double connectionHeightReduction(long long stackTag, int osMajor, bool fullSupported);

} // namespace StackFolding

// The main window as the host of the sections.
class StackItemHost {
public:
    virtual ~StackItemHost() = default;

    void disclose(StackItemContainer& section);
    void hide(StackItemContainer& section, bool animated);
    void show(StackItemContainer& section, bool animated);
    void adjustMainBottomConstaints();
    double setConeectionHeightOnHideandShow(const StackItemContainer& section);

protected:
    // The main window; none when there is no controller or window.
    virtual std::optional<platform::ui::Rect> mainWindowFrame() const = 0;
    virtual void setMainWindowFrame(const platform::ui::Rect& frame) = 0;
    virtual void setContentSizeLimits(const StackFolding::Limits& limits) = 0;
    virtual void setMaxContentSize(const platform::ui::Size& size) = 0;
    virtual void layoutNow() = 0;
    virtual void markStackNeedsDisplay() = 0;
    // The top constraint of the window's content.
    virtual void removeTopConstraint() = 0;
    virtual void addTopConstraint() = 0;
    virtual void setTopConstraintConstant(double constant) = 0;
    virtual void postUpdateUI();

private:
    // The window takes the frame and the content limits that go with its height.
    void resizeMainWindow(const platform::ui::Rect& frame);
};
