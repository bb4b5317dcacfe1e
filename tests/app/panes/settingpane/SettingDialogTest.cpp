// The frame's view over the on/off dialogs' rows: loading, a press through the
// camera's road, the refresh and its closing rule, undo, closing, the
// openers' table; each dialog drawn at 100 % and 150 % into build/screens/.
#include "../common/DetachedWindowHostDouble.h"
#include "DialogCameraDouble.h"
#include "WriteRoadHostDouble.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/panes/settingpane/view/DialogOpener.h"
#include "app/panes/settingpane/view/OnOffDialogVC.h"

#include "app/bridge/AppController.h"
#include "app/shared/Constants.h"
#include "app/shared/Palette.h"
#include "app/utilities/UndoRedoStacks.h"

#include "../../../platform/ui/QtTestApp.h"
#include "../../../platform/ui/Screens.h"
#include "../../shared/FakeAppDelegate.h"
#include "FakeSettingCamera.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"

#include <gtest/gtest.h>

#include <map>

using namespace std::chrono_literals;
using namespace solvane::settingpane;
using namespace solvane::camera;
using solvane::bridge::DeviceDetails;
using solvane::utilities::ChangeRecord;
using solvane::utilities::UndoRedoStacks;

namespace {

// Joins a dialog to a fake camera through a real CameraRoad and real undo stacks, with the test's
// own members standing behind the context. A test sets the model, opens a dialog, presses or
// posts, turns the main loop, and then looks at the buttons, the camera's log, the undo stacks and
// the count of posts.
class SettingDialog : public QtAppSuite {
protected:
    // The language file's texts the dialogs show; a key it lacks shows as itself.
    static std::string text(std::string_view key)
    {
        static const std::map<std::string_view, std::string> texts {{"IDS_AELONVC_TITLE", "AE lock"},
            {"IDS_SILENTMODEVC_TITLE", "Silent shooting"}, {"IDS_AELONVC_ON", "ON"}, {"IDS_AELONVC_OFF", "OFF"},
            {"IDS_SILENTMODEVC_ON", "ON"}, {"IDS_SILENTMODEVC_OFF", "OFF"}};
        const auto it = texts.find(key);
        return it == texts.end() ? std::string(key) : it->second;
    }

    // The context's functions capture this and read the members when they are called, so a test
    // can change model, canSet or movieMode while a dialog is open and the next refresh sees the
    // change.
    SettingDialog()
    {
        appDelegateDouble.view150 = false;
        settingpanetest::fakeCamera(context).modelOf = [this] { return model; };
        settingpanetest::fakeCamera(context).capabilityOf = [](std::int32_t n) { return solvane::bridge::AppController::mapCapValueFor(n, false); };
        settingpanetest::fakeCamera(context).settable = [this](std::int64_t) { return canSet; };
        settingpanetest::fakeCamera(context).inMovie = [this] { return movieMode; };
        settingpanetest::fakeCamera(context).submits = [this](SettingWrite w) { road.submit(std::move(w)); };
        settingpanetest::fakeCamera(context).texts = text;
        updates = center().addObserver(std::string(Constants::updateUINotif), nullptr, [this](const platform::Notification&) { ++posted; });
    }
    // The default centre outlives the fixture and the observer captures this, so it has to be
    // removed before the members go.
    ~SettingDialog() override { center().removeObserver(updates); }

    static platform::NotificationCenter& center() { return platform::NotificationCenter::defaultCenter(); }
    // Writes into the model only, through the accessor of the row's first read. The camera hears
    // nothing and no refresh is posted, so an open dialog keeps its old look until something is
    // posted. The model must not be null.
    void setValue(const FrameParameters& f, std::int32_t v) { f.reads.front().value(model->edit()) = v; }
    // Turns the main loop until `n` "UpdateUINotif" have been posted, then
    // once more for the refreshes they queued.
    void runUntilPosted(int n)
    {
        // The deadline makes a missing post fail the test instead of hanging it.
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (posted < n && std::chrono::steady_clock::now() < deadline)
            platform::RunLoop::main().runOnce(10ms);
        // The count must match exactly, so one post too many fails as well. It runs from the last
        // time posted was set to 0, not from this call. A failure leaves only this helper, and the
        // calling test goes on.
        ASSERT_EQ(posted, n);
        drain();
    }
    static void drain()
    {
        // Several turns, because a task run in one turn may queue another for the next.
        for (int i = 0; i < 5; ++i)
            platform::RunLoop::main().runOnce(1ms);
    }
    // The big flag picks only the layout's name. A test that wants the 150 % look must set
    // appDelegateDouble.view150 to match before it calls this.
    std::unique_ptr<OnOffDialogVC> open(const FrameParameters& f, bool big = false)
    {
        auto d = makeSettingDialog<OnOffDialogVC>(f, layoutName(f, big), context);
        d->show();
        return d;
    }
    // Checks the selection and the image of both buttons, so a half-updated switch is neither
    // showsOn nor showsOff. A false result from one therefore doesn't imply the other.
    static bool showsOn(const OnOffDialogVC& d)
    {
        return d.ONButton().isOn() && d.ONButton().imageName() == kButtonCurrentImage && !d.OFFButton().isOn()
            && d.OFFButton().imageName() == kButtonNormalImage;
    }
    static bool showsOff(const OnOffDialogVC& d)
    {
        return !d.ONButton().isOn() && d.ONButton().imageName() == kButtonNormalImage && d.OFFButton().isOn()
            && d.OFFButton().imageName() == kButtonCurrentImage;
    }

    FakeAppDelegate appDelegateDouble;
    settingpanetest::FakeCamera camera;
    UndoRedoStacks stacks;
    UndoListsOf<UndoRedoStacks> undoLists {stacks};
    std::vector<std::int32_t> usage;
    std::shared_ptr<DeviceDetails> model = std::make_shared<DeviceDetails>();
    bool canSet = true;
    bool movieMode = false;
    // Holds the addresses of camera and undoLists, so it is declared after them and destroyed
    // before them.
    CameraRoad road {&camera, &undoLists,
        settingpanetest::roadHost([this] { return model; }, [this](std::int32_t e) { usage.push_back(e); }),
        "test camera"};
    DialogContext context = settingpanetest::fakeContext();
    // Counts each updateUINotif on the default centre since the fixture was built, whoever posts
    // it. Tests that open or press more than once set it back to 0 first.
    int posted = 0;
    platform::NotificationCenter::ObserverId updates {};
};

// With no entry, or one of another type, this returns a record with Cap -1 and the name "none", so
// the caller's comparison fails with a readable value instead of std::get throwing.
ChangeRecord takeUndo(UndoRedoStacks& s)
{
    auto e = s.takeUndo();
    if (!e || !std::holds_alternative<ChangeRecord>(*e))
        return {-1, {}, "none"};
    return std::get<ChangeRecord>(*e);
}

// The close button's hover is the system's grey of 0.5.
TEST_F(SettingDialog, TheCloseButtonHoversInAHalfGrey)
{
    auto d = open(aelOnDialog());
    EXPECT_EQ(d->closeButton().behaviour().hoverBackgroundColor, platform::ui::Color::components(0.5, 0.5, 0.5));
}

// The switch's two buttons round their corners by 4 points, at both sizes.
TEST_F(SettingDialog, TheSwitchButtonsHaveCornersOfFour)
{
    for (const bool big : {false, true}) {
        appDelegateDouble.view150 = big;
        auto d = open(aelOnDialog(), big);
        EXPECT_DOUBLE_EQ(d->ONButton().cornerRadius(), 4) << big;
        EXPECT_DOUBLE_EQ(d->OFFButton().cornerRadius(), 4) << big;
    }
    appDelegateDouble.view150 = false;
}

// Takes each dialog through the three kinds of model value: 1 selects ON with a black title, 0
// selects OFF with a black title, and -1 selects ON with a grey title, which is how an unreadable
// value differs from a real 1.
TEST_F(SettingDialog, OpeningShowsTheModelValueAndChecksNothing)
{
    canSet = false; // a dialog opened while its setting cannot be set stays open until a refresh
    for (const FrameParameters* f : onOffDialogs()) {
        SCOPED_TRACE(std::string(f->className));
        setValue(*f, 1);
        auto d = open(*f);
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(showsOn(*d));
        EXPECT_EQ(d->ONButton().titleTextColor(), Palette::Colorsblack_19());
        EXPECT_EQ(d->OFFButton().titleTextColor(), Palette::Colorsgrey_c8());
        EXPECT_EQ(d->titleLabel().text(), text(f->titleKey));
        // The tags matter because the shared button action is told which side was pressed by the
        // tag alone.
        EXPECT_EQ(d->ONButton().tag(), kOnTag);
        EXPECT_EQ(d->OFFButton().tag(), kOffTag);
        setValue(*f, 0);
        auto e = open(*f);
        EXPECT_TRUE(showsOff(*e));
        EXPECT_EQ(e->OFFButton().titleTextColor(), Palette::Colorsblack_19());
        setValue(*f, -1); // unreadable: ON selected, both titles grey
        auto u = open(*f);
        EXPECT_TRUE(showsOn(*u));
        EXPECT_EQ(u->ONButton().titleTextColor(), Palette::Colorsgrey_c8());
    }
    EXPECT_EQ(text(aelOnDialog().titleKey), "AE lock");
    EXPECT_EQ(text(silentShootingDialog().titleKey), "Silent shooting");
}

struct PressCase {
    const FrameParameters* dialog;
    std::int64_t tag;
    std::int32_t before;
    // The camera's log entry for the write: the kind of call, the setting's number and the value,
    // so "bool 16=0" sets setting 16 to 0.
    std::string write;
    // Whether the press adds a usage event. In the cases below pressing ON does, even when ON was
    // already selected, and pressing OFF does not.
    bool counted;
};

TEST_F(SettingDialog, APressWritesOnTheRoadRegistersUndoAndShowsWhatWasReadBack)
{
    const PressCase cases[] = {
        {&aelOnDialog(), kOffTag, 1, "bool 16=0", false},
        {&aelOnDialog(), kOnTag, 0, "bool 16=1", true},
        {&silentShootingDialog(), kOnTag, 0, "uint 50=1", true},
        {&silentShootingDialog(), kOnTag, 1, "uint 50=1", true}, // the selected button writes again
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(std::string(c.dialog->className) + " " + c.write);
        setValue(*c.dialog, c.before);
        // The camera starts from the same value as the model, so the value read back after the
        // press can only differ through the write.
        camera.values[c.dialog->setting] = c.before;
        auto d = open(*c.dialog);
        const std::size_t usageBefore = usage.size();
        // Posts from earlier cases would otherwise satisfy runUntilPosted before this press has
        // been handled.
        posted = 0;
        (c.tag == kOnTag ? d->ONButton() : d->OFFButton()).sendAction();
        runUntilPosted(1);
        // The write is the last entry but one, as the read-back is logged after it.
        EXPECT_EQ(camera.log().end()[-2], c.write);
        const ChangeRecord r = takeUndo(stacks);
        EXPECT_EQ(r.Cap, c.dialog->setting);
        // The undo entry holds the value from before the press. In the last case that is 1, the
        // same as the value written, so a press that changes nothing still registers an entry.
        EXPECT_EQ(std::any_cast<std::int32_t>(r.Value), c.before);
        EXPECT_EQ(r.notificationName, c.dialog->undoNotification);
        EXPECT_EQ(onOffModelValue(*c.dialog, *model), c.tag == kOnTag ? 1 : 0);
        EXPECT_TRUE(c.tag == kOnTag ? showsOn(*d) : showsOff(*d));
        EXPECT_EQ(usage.size() - usageBefore, c.counted ? 1u : 0u);
        // The guard also keeps back() off an empty list, which is what the first case leaves.
        if (c.counted) {
            EXPECT_EQ(usage.back(), kOnOffUsageEvent);
        }
    }
}

TEST_F(SettingDialog, APressReturnsWhileTheCameraIsStillBusy)
{
    setValue(aelOnDialog(), 0);
    auto d = open(aelOnDialog());
    // Must come before the press, since it is the next write that is held.
    camera.holdNextWrite();
    d->ONButton().sendAction(); // returns: the camera has not answered yet
    ASSERT_TRUE(camera.heldWriteStarted());
    d->OFFButton().sendAction(); // the user may press again meanwhile
    drain();
    // Neither press has posted, although both have returned: the first is held at the camera and
    // the second waits behind it.
    EXPECT_EQ(posted, 0);
    EXPECT_TRUE(showsOff(*d)); // nothing read back yet
    camera.releaseWrite();
    // One post for each press. The model goes from 0 to 1 and back to 0, so the final OFF comes
    // from the second write and not from the first one being dropped, which the count of two
    // shows.
    runUntilPosted(2);
    EXPECT_EQ(camera.log().end()[-2], "bool 16=0"); // the second press last, as made
    EXPECT_TRUE(showsOff(*d));
    EXPECT_EQ(model->exposure().aE_LValue, 0);
}

TEST_F(SettingDialog, AnotherTagWritesNothingButRefreshes)
{
    auto d = open(aelOnDialog());
    const std::size_t calls = camera.log().size();
    // Calls the action directly, as neither button carries this tag. The refresh is still posted,
    // but no camera call is made and no undo entry is registered.
    d->ONOFFButtonAction(7);
    runUntilPosted(1);
    EXPECT_EQ(camera.log().size(), calls);
    EXPECT_EQ(stacks.undoCount(), 0u);
}

TEST_F(SettingDialog, AWriteForAnotherRowWritesThatSettingWithItsUndoEntry)
{
    setValue(aelOnDialog(), 0);
    setValue(silentShootingDialog(), 0);
    auto d = open(aelOnDialog());
    // The row given here replaces the dialog's own for this one write: the setting, the kind of
    // call and the undo notification all come from silent shooting, while the dialog stays an AE
    // lock dialog.
    d->writeValue(1, {.row = &silentShootingDialog()});
    runUntilPosted(1);
    EXPECT_EQ(camera.log().end()[-2], "uint 50=1");
    const ChangeRecord r = takeUndo(stacks);
    EXPECT_EQ(r.Cap, silentShootingDialog().setting);
    EXPECT_EQ(r.notificationName, silentShootingDialog().undoNotification);
    EXPECT_EQ(model->exposure().aE_LValue, 0); // the dialog's own setting is left alone
}

TEST_F(SettingDialog, ADialogWritesOnTheRoadItIsGivenWhenNoSubmitIs)
{
    // An empty function makes the dialog fall back to the writeRoad pointer set on the next line.
    // The result must be the same as through submits.
    settingpanetest::fakeCamera(context).submits = {};
    settingpanetest::fakeCamera(context).writeRoad = &road;
    setValue(silentShootingDialog(), 0);
    auto d = open(silentShootingDialog());
    d->ONButton().sendAction();
    runUntilPosted(1);
    EXPECT_EQ(camera.log().end()[-2], "uint 50=1");
    EXPECT_TRUE(showsOn(*d));
    settingpanetest::fakeCamera(context).writeRoad = nullptr; // neither: nothing is written
    auto e = open(silentShootingDialog());
    // Taken after opening, so that only calls caused by the press could change the count.
    const std::size_t calls = camera.log().size();
    e->OFFButton().sendAction();
    drain();
    EXPECT_EQ(camera.log().size(), calls);
}

TEST_F(SettingDialog, ARefusedWriteShowsTheOtherButtonAsTheReadBackSays)
{
    camera.accept = false;
    camera.values.erase(16); // the camera cannot read it back: -1
    setValue(aelOnDialog(), 0);
    auto d = open(aelOnDialog());
    d->ONButton().sendAction();
    runUntilPosted(1);
    EXPECT_EQ(model->exposure().aE_LValue, -1);
    // The ON side selects ON only for 1; the refresh then selects ON for
    // anything but 0, with both titles grey.
    EXPECT_TRUE(showsOn(*d));
    EXPECT_EQ(d->ONButton().titleTextColor(), Palette::Colorsgrey_c8());
    // The undo entry is registered even though the camera refused the write.
    EXPECT_EQ(takeUndo(stacks).Cap, 16);
}

TEST_F(SettingDialog, TheRefreshClosesADialogWhoseSettingCannotBeSet)
{
    struct Case {
        const FrameParameters* dialog;
        bool canSet, movie, stays;
    };
    // AE lock stays open in movie mode while silent shooting closes there, although its setting
    // can be set. The last case closes because canSet is false, whatever the mode.
    const Case cases[] = {
        {&aelOnDialog(), true, true, true},
        {&silentShootingDialog(), true, true, false},
        {&silentShootingDialog(), true, false, true},
        {&aelOnDialog(), false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog->className));
        canSet = c.canSet;
        movieMode = c.movie;
        setValue(*c.dialog, 0);
        auto d = open(*c.dialog);
        // The dialog was opened on 0, so ON can show only if the post made it read the model
        // again.
        setValue(*c.dialog, 1);
        center().post(std::string(Constants::updateUINotif));
        drain();
        EXPECT_EQ(d->isVisible(), c.stays);
        EXPECT_TRUE(showsOn(*d)); // refreshed whether or not it closed
    }
    // Without a camera model nothing closes and the buttons keep their selection.
    canSet = false;
    // The last case left the model at 1, so this dialog opens with ON selected and a black title.
    // After the post ON is still selected but grey, which shows that the refresh ran.
    auto d = open(aelOnDialog());
    // Clearing the fixture's pointer is enough, since modelOf reads it anew at each call. After
    // this setValue can no longer be used in this test.
    model = nullptr;
    center().post(std::string(Constants::updateUINotif));
    drain();
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(showsOn(*d));
    EXPECT_EQ(d->ONButton().titleTextColor(), Palette::Colorsgrey_c8());
}

// A row whose loading queues a refresh closes at once when its setting
// cannot be set; the others wait for the next refresh.
TEST_F(SettingDialog, ALoadingThatQueuesARefreshClosesAtOnce)
{
    canSet = false;
    for (bool queues : {false, true}) {
        SCOPED_TRACE(queues);
        // A copy, so the shared row stays as it is for other tests. It is declared before the
        // dialog and so outlives it.
        FrameParameters f = aelOnDialog();
        f.loadQueuesUpdate = queues;
        auto d = open(f);
        // No update is posted by the test here: whatever closes the dialog was queued by its own
        // loading.
        drain();
        EXPECT_EQ(d->isVisible(), !queues);
    }
}

TEST_F(SettingDialog, UndoShowsTheRestoredValueWithoutWritingAndClosedDialogsFollowTheirRows)
{
    for (const FrameParameters* f : onOffDialogs()) {
        SCOPED_TRACE(std::string(f->className));
        setValue(*f, 1);
        auto d = open(*f);
        const std::size_t calls = camera.log().size();
        setValue(*f, 0); // what the menu's replay wrote and read back
        posted = 0;
        center().post(std::string(f->undoNotification));
        drain();
        EXPECT_TRUE(showsOff(*d));
        // The undo handler redraws the dialog and posts one update for the rest of the window,
        // without touching the camera.
        EXPECT_EQ(posted, 1);
        EXPECT_EQ(camera.log().size(), calls);

        // Closing writes nothing; AE lock stops observing, silent shooting
        // and Electronic QS keep their observers until they go.
        const bool keeps = f != &aelOnDialog();
        d->closeButton().sendAction();
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(stacks.undoCount(), 0u);
        EXPECT_EQ(d->isObserving(), keeps);
        setValue(*f, 1);
        center().post(std::string(f->undoNotification));
        drain();
        // The buttons showed OFF when the dialog closed and the model now says 1. A dialog that
        // still observes turns to ON though hidden, while AE lock has stopped listening and stays
        // on OFF.
        EXPECT_EQ(showsOn(*d), keeps);
    }
}

TEST_F(SettingDialog, ARowThatLeavesTheUpdateToTheMenuOnlyRedrawsOnUndo)
{
    // Again a copy, so that turning off undoPostsUpdate doesn't reach the shared AE lock row.
    static FrameParameters quiet = aelOnDialog();
    quiet.undoPostsUpdate = false;
    setValue(quiet, 1);
    auto d = open(quiet);
    setValue(quiet, 0);
    posted = 0;
    center().post(std::string(quiet.undoNotification));
    drain();
    EXPECT_TRUE(showsOff(*d));
    EXPECT_EQ(posted, 0);
}

TEST_F(SettingDialog, AViewShownAgainObservesOnce)
{
    auto d = open(silentShootingDialog()); // keeps its observers while hidden
    // Hiding leaves the observers in place for this row, so showing again must not add a second
    // set. If it did, the one undo post below would run two handlers and posted would be 2.
    d->hide();
    d->show();
    posted = 0;
    center().post(std::string(silentShootingDialog().undoNotification));
    drain();
    EXPECT_EQ(posted, 1); // one undo handler, one post
}

TEST_F(SettingDialog, TheOpenersTableOpensClosesAndSkipsUnbuiltRows)
{
    QWidget paneView;
    solvane::panes::DetachedWindowFlags flags;
    DetachedWindowHostDouble detachedHost;
    // The pane is given references to the host and the flags, so those are declared first and
    // outlive it, and the pane in turn outlives the openers.
    solvane::panes::BaseViewController pane(paneView, {.host = detachedHost, .flags = &flags});
    bool big = false;
    DialogOpener opener(pane,
        {
            {"aeLockCell", &aelOnDialog(), makeOnOffDialog},
            {"silentCell", &silentShootingDialog(), makeOnOffDialog},
            {"notBuiltCell", &aelOnDialog(), {}},
            {"noRowCell", nullptr, makeOnOffDialog},
        },
        context, [&] { return big; });

    // Asks the opener afresh each time, because a press can replace or destroy the dialog and a
    // kept pointer would dangle. It is null when nothing is showing.
    const auto shownDialog = [&] { return dynamic_cast<SettingDialogVC*>(opener.showing()); };
    EXPECT_EQ(opener.press("aeLockCell", {0, 0}), PressOutcome::open);
    ASSERT_NE(shownDialog(), nullptr);
    EXPECT_EQ(shownDialog()->nibName(), "AELONVC");
    EXPECT_EQ(opener.showingClass(), "AELONVC");
    EXPECT_TRUE(shownDialog()->isObserving());
    // Another control's dialog replaces it; the same control again closes it.
    big = true;
    EXPECT_EQ(opener.press("silentCell", {0, 0}), PressOutcome::open);
    // The size is asked for at the press: big became true after the first dialog opened, so this
    // one takes the layout with the 150 suffix.
    EXPECT_EQ(shownDialog()->nibName(), "SilentShootingVC150");
    EXPECT_EQ(opener.press("silentCell", {0, 0}), PressOutcome::closeShowing);
    EXPECT_EQ(opener.showing(), nullptr);
    EXPECT_FALSE(pane.detachedWindowController().hasContent());
    // Then it opens a fresh one.
    EXPECT_EQ(opener.press("silentCell", {0, 0}), PressOutcome::open);
    EXPECT_NE(opener.showing(), nullptr);
    // Three ways to open nothing: a row without a maker, a maker without a row, and a name the
    // table lacks. In each the dialog already showing stays.
    for (const char* control : {"notBuiltCell", "noRowCell", "unknownCell"}) {
        EXPECT_EQ(opener.press(control, {0, 0}), PressOutcome::nothing);
        EXPECT_EQ(shownDialog()->nibName(), "SilentShootingVC150");
    }
    // A dialog on the road without the base opens and closes the same way.
    DialogOpener plain(pane, {{"plainCell", &aelOnDialog(), [](const FrameParameters&, const std::string& nib, DialogContext) {
        auto w = std::make_unique<QWidget>();
        w->setObjectName(QString::fromStdString(nib));
        return w;
    }}}, context, [] { return false; });
    EXPECT_EQ(plain.press("plainCell", {0, 0}), PressOutcome::open);
    ASSERT_NE(plain.showing(), nullptr);
    EXPECT_EQ(plain.showing()->objectName(), "AELONVC");
    // Both openers work on the same pane, which shows one dialog at a time, so the first opener
    // must notice that its dialog has gone and report null.
    EXPECT_EQ(opener.showing(), nullptr); // the other opener's dialog was replaced
    EXPECT_EQ(plain.press("plainCell", {0, 0}), PressOutcome::closeShowing);
    EXPECT_EQ(plain.showing(), nullptr);
}

TEST_F(SettingDialog, OnOffDialogsAtBothSizes)
{
    for (const FrameParameters* f : onOffDialogs()) {
        for (bool big : {false, true}) {
            appDelegateDouble.view150 = big;
            // AE lock is drawn with ON selected and the others with OFF, so the pictures show both
            // states.
            setValue(*f, f == &aelOnDialog() ? 1 : 0);
            auto d = open(*f, big);
            d->ONButton().setFixedSize(d->ONButton().size()); // settle the layout before the picture
            // The layout's name differs between the two sizes, so the second picture doesn't
            // overwrite the first.
            EXPECT_TRUE(screens::save(*d, d->nibName()));
        }
    }
}

} // namespace
