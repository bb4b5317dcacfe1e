#pragma once

#include "app/controls/NSButton_Hover.h"
#include "app/controls/borderStackView.h"
#include "app/panes/settingpane/DialogContext.h"
#include "app/panes/settingpane/DialogFrame.h"
#include "app/shared/PaneLife.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ScrollView.h"

#include <QVBoxLayout>
#include <QWidget>

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// The base of every setting dialog: the outlets box, closeButton and
// titleLabel, loading (A), the refresh with its closing check (B), the write
// through the camera's one road (C), the undo handler (D) and closing. A
// dialog gives its FrameParameters row and builds its own controls in
// viewSetUp(); it overrides only what departs from the frame.
namespace solvane::settingpane {

// How a dialog's write departs from the plain one.
struct WriteChoice {
    // Runs on the main thread once the values read are in the model, before
    // "UpdateUINotif"; unset: the dialog's refreshControls().
    std::function<void()> afterRead {};
    // What undo restores, when the model no longer holds it (a slider's
    // commit after its moves stored their positions); none: the model's.
    std::optional<std::int32_t> undoValue {};
    // The usage event of this write when it is not the row's (a switch that
    // counts a feature of its own, or nothing); none: the row's rule.
    std::optional<std::optional<std::int32_t>> usageEvent {};
    // apply: no undo entry and the redo list kept.
    camera::WriteMode mode = camera::WriteMode::userChange;
    // SettingWrite's: the undo entry only for a value the camera took, and a
    // re-read that follows from the values read.
    bool undoOnlyWhenAccepted = false;
    decltype(camera::SettingWrite::readAfter) readAfter {};
    // SettingWrite's: what the camera holds is written back, read in the
    // write's turn while an earlier write of the setting is on its way.
    bool writesCameraValue = false;
    // The row of the setting written, for a dialog that writes more than one
    // setting; null: the dialog's own row.
    const FrameParameters* row = nullptr;
    // "UpdateUINotif" goes before afterRead instead of after it (and also
    // when the dialog has gone meanwhile).
    bool postsUpdateFirst = false;
    // False: nothing is posted after the write (a sub-control whose step
    // posts no notification).
    bool postsUpdate = true;
    // Runs on the main thread just after "UpdateUINotif", which then goes
    // after afterRead (none: nothing runs after the post).
    std::function<void()> afterUpdate {};
    // SettingWrite's: the dialog's own camera call in the write's turn.
    decltype(camera::SettingWrite::write) write {};
    // Runs on the main thread once the values read are in the model, first
    // of all and also when the dialog has gone meanwhile.
    std::function<void()> handBack {};
};

class SettingDialogVC;

// The dialog's write road as it outlasts the dialog: a write that waits for
// its control's pause goes to the camera when the pause runs out, also when
// the dialog has closed meanwhile. It redraws the dialog only while that lives.
class DialogWrites {
public:
    // SettingDialogVC::writeValue.
    void operator()(std::int64_t value, WriteChoice how = {}) const;
    const DialogContext& context() const { return context_; }
    std::shared_ptr<bridge::DeviceDetails> model() const { return context_.model(); }

private:
    friend class SettingDialogVC;
    DialogWrites(const FrameParameters& frame, DialogContext context, SettingDialogVC& dialog, std::function<bool()> alive)
        : frame_(&frame)
        , context_(std::move(context))
        , dialog_(&dialog)
        , alive_(std::move(alive))
    {
    }
    const FrameParameters* frame_;
    DialogContext context_;
    SettingDialogVC* dialog_;
    std::function<bool()> alive_;
};

class SettingDialogVC : public QWidget {
public:
    // `nibName`: the layout, the row's class name or that name followed by
    // "150" (then every measure is 1.5 times as large). Call load() next.
    SettingDialogVC(const FrameParameters& frame, const std::string& nibName, DialogContext context,
        QWidget* parent = nullptr);
    ~SettingDialogVC() override;

    // viewDidLoad, once: the base steps (box colour, close button's hover),
    // viewSetUp(), setupOperations(), then the undo observer when the row
    // adds it here. makeSettingDialog calls it.
    void load();

    const FrameParameters& frame() const { return frame_; }
    const std::string& nibName() const { return nibName_; }
    bool isView150() const { return scale_ > 1; }
    double scale() const { return scale_; }
    // Points of the 100 % layout in this layout's pixels.
    int px(double points) const { return int(points * scale_ + 0.5); }

    // The outlets.
    borderStackView& box() const { return *box_; }
    NSButton_Hover& closeButton() const { return *closeButton_; }
    platform::ui::Label& titleLabel() const { return *titleLabel_; }
    // Where the dialog puts its controls: the box's column below the title row.
    QVBoxLayout& contentLayout() const { return *content_; }

    // The frame's operations.
    void viewWillAppear();
    void viewDidDisappear();
    void addNotifications();
    // B: on the main queue, closes the window when the setting can no longer
    // be set (or the row's movie-mode rule holds), then refreshControls().
    void updateUI();
    void setLocatization();
    // Closes the window of the dialog's view; writes nothing, asks nothing.
    // Asked before the dialog is in a window, it closes the window it is
    // shown in first.
    void closeWindow();

    // C: the value of the control with `tag` (the row's table); an unknown tag writes nothing.
    void valueAction(std::int64_t tag);
    // C with a value chosen otherwise (a list row, a slider). Returns at once.
    void writeValue(std::int64_t value, WriteChoice how = {}) { writes()(value, std::move(how)); }
    // The same road for a write that may go after the dialog has gone.
    DialogWrites writes() { return DialogWrites(frame_, context_, *this, life_.watch()); }
    // A step shown before it is written (a slider's move, a toggle waiting
    // for its pause) leaves its own undo entry with the value before it, the
    // redo list emptied; the write after the pause then adds none.
    void registerStepUndo(std::int32_t before, const FrameParameters* row = nullptr);
    // The same for a value of its own type (a range's double).
    void registerValueUndo(std::any before, const FrameParameters* row = nullptr);

    // True while the dialog observes its notifications (tests, openers).
    bool isObserving() const { return observingUpdate_ || observingUndo_; }

protected:
    // B's closing check; a dialog whose rule is not its setting's overrides it.
    virtual bool closesOnRefreshNow() const;
    // A.4: the dialog's own view set-up (its controls into contentLayout()).
    virtual void viewSetUp() { }
    // A.5: the dialog's setup operations; by default the title and the controls.
    virtual void setupOperations();
    // Shows the model's value in the controls (value display and titles).
    virtual void refreshControls() { }
    // B's redraw after its closing check; by default refreshControls().
    virtual void refreshAfterCheck() { refreshControls(); }
    // D: the menu has already written and re-read the value; the dialog only
    // shows it and tells the others. List dialogs read the entry's "Value",
    // which the handler finds in the user info under kUndoValueKey (the
    // posted object is not handed on).
    virtual void undoHandler(const platform::Notification& n);
    static constexpr std::string_view kUndoValueKey = "Value";

    const DialogContext& context() const { return context_; }
    std::shared_ptr<bridge::DeviceDetails> model() const { return context_.model(); }
    panes::PaneLife& life() { return life_; }

    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    friend class DialogWrites;
    void observeUndo();
    static platform::Notification withEntryValue(const platform::Notification& posted);
    void runOnMain(std::function<void()> task);
    // The dialog's window title: its title label's text.
    void nameWindow();

    const FrameParameters& frame_;
    std::string nibName_;
    DialogContext context_;
    double scale_ = 1;
    borderStackView* box_ = nullptr;
    NSButton_Hover* closeButton_ = nullptr;
    platform::ui::Label* titleLabel_ = nullptr;
    QVBoxLayout* content_ = nullptr;
    bool loaded_ = false;
    bool observingUpdate_ = false;
    bool observingUndo_ = false;
    bool closeWhenShown_ = false;
    // Queued refreshes, the road's hand-backs and the observers end with the dialog.
    panes::PaneLife life_;
};

// A borderless scroll view on the dialogs' background, without a horizontal
// bar; `content` (its document) fills its width.
platform::ui::ScrollView* darkScrollView(QWidget& parent, QWidget* content);

// A dialog made and loaded, as the openers make them.
template <class Dialog, class... Args> std::unique_ptr<Dialog> makeSettingDialog(Args&&... args)
{
    auto d = std::make_unique<Dialog>(std::forward<Args>(args)...);
    d->load();
    return d;
}

} // namespace solvane::settingpane
