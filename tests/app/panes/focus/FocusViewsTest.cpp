// The focus-mode dialog over a plain road to a logging camera: its text
// cells, its title by side, what a press writes; drawn at 100 % and 150 %.
#include "../settingpane/DialogCameraDouble.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/FocusDetails.h"
#include "app/panes/focus/view/AFAreaModeDynamicVC.h"
#include "app/panes/focus/view/FocusModeVC.h"

#include "app/bridge/AppController.h"
#include "app/shared/Constants.h"
#include "app/utilities/UndoRedoStacks.h"

#include "../../../platform/ui/QtTestApp.h"
#include "../../../platform/ui/Screens.h"
#include "../../shared/CapturedLog.h"
#include "../../shared/FakeAppDelegate.h"
#include "../settingpane/DialogTestBench.h"
#include "../settingpane/LanguageTexts.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

#include <any>
#include <memory>
#include <set>

using namespace std::chrono_literals;
using namespace solvane::settingpane;
using solvane::bridge::TitleList;

namespace {

class FocusViews : public QtAppSuite, public settingpanetest::DialogTestBench {
protected:
    void setList(std::vector<std::string> names, std::int32_t current)
    {
        model->edit().focus().focusModeArray = std::make_shared<TitleList>(names);
        model->edit().focus().focusModeCurrentIndex = current;
        camera.lists[57] = std::move(names);
        camera.values[57] = current;
    }
    // The focus-mode dialog shown at its size, its loading's queued refresh
    // (which builds the cells again) run.
    std::unique_ptr<FocusModeVC> shownFocusMode(bool big)
    {
        auto d = std::make_unique<FocusModeVC>(layoutName(focusModeDialog(), big), context);
        d->load();
        d->show();
        d->adjustSize();
        for (int i = 0; i < 3; ++i)
            platform::RunLoop::main().runOnce(1ms);
        return d;
    }

    FakeAppDelegate appDelegateDouble;
};

class AFAreaViews : public FocusViews {
protected:
    void setModes(std::vector<std::string> names, std::int32_t current)
    {
        model->edit().focus().focusAreaModeArray = std::make_shared<TitleList>(names);
        model->edit().focus().focusAreaModeCurrentIndex = current;
        camera.lists[51] = std::move(names);
        camera.values[51] = current;
    }
    void setTargets(std::vector<std::string> names, std::int32_t current)
    {
        model->edit().focus().aFSubjectDetectionModeArray = std::make_shared<TitleList>(names);
        model->edit().focus().aFSubjectDetectionModeCurrentIndex = current;
        camera.lists[52] = std::move(names);
        camera.values[52] = current;
    }
    void refresh()
    {
        platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif));
        for (int i = 0; i < 5; ++i)
            platform::RunLoop::main().runOnce(5ms);
    }
};

TEST_F(FocusViews, TextCellsInTheCamerasOrderAndAPressWritesItsOwnIndex)
{
    // Two camera values the bridge names alike keep a cell each.
    setList({"AF-S", "AF-C", "MF", "MF"}, 0);
    FocusModeVC d("FocusModeVC", context);
    d.load();
    d.show();
    ASSERT_EQ(d.grid().cellCount(), 4u);
    EXPECT_EQ(d.grid().cellButton(0).title(), "AF-S");
    EXPECT_TRUE(d.grid().cellButton(0).isOn());
    EXPECT_FALSE(d.grid().cellButton(3).isOn());
    EXPECT_EQ(d.focusModeTitleLabel().text(), "IDS_FOCUSMODEVC_S");
    EXPECT_EQ(d.titleLabel().text(), "IDS_FOCUSMODEVC_TITLE_STILL");

    d.grid().cellButton(3).sendAction();
    settleAfter(2);
    ASSERT_FALSE(camera.log().empty());
    EXPECT_EQ(camera.log().front(), "enum 57=3");
    EXPECT_EQ(model->focus().focusModeCurrentIndex, 3);
    EXPECT_TRUE(d.grid().cellButton(3).isOn());
    EXPECT_EQ(takeUndoValue(), 0);
}

TEST_F(FocusViews, MovieSideListsWithoutNamesAndAnUnreadableSetting)
{
    movie = true;
    setList({"--"}, 0);
    FocusModeVC d("FocusModeVC", context);
    d.load();
    d.show();
    EXPECT_EQ(d.titleLabel().text(), "IDS_FOCUSMODEVC_TITLE_MOVIE");
    // The window is named as the dialog's title, and follows it.
    EXPECT_EQ(d.windowTitle().toStdString(), "IDS_FOCUSMODEVC_TITLE_MOVIE");
    const auto refresh = [] {
        platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif));
        for (int i = 0; i < 5; ++i)
            platform::RunLoop::main().runOnce(5ms);
    };
    movie = false;
    refresh();
    EXPECT_EQ(d.windowTitle().toStdString(), "IDS_FOCUSMODEVC_TITLE_STILL");
    movie = true;
    refresh();
    ASSERT_EQ(d.grid().cellCount(), 1u);
    EXPECT_EQ(d.grid().cellButton(0).title(), "--");
    EXPECT_EQ(d.focusModeTitleLabel().text(), "");

    // Unreadable: no cells, the generic name, the mark kept.
    model->edit().focus().focusModeArray = std::make_shared<TitleList>();
    model->edit().focus().focusModeCurrentIndex = -1;
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif));
    for (int i = 0; i < 5; ++i)
        platform::RunLoop::main().runOnce(5ms);
    EXPECT_EQ(d.grid().cellCount(), 0u);
    EXPECT_EQ(d.focusModeTitleLabel().text(), "IDS_FOCUSMODEVC_TITLE");
    EXPECT_EQ(d.selected(), ListPosition {0});
}

// Opened while its setting cannot be set: the focus-mode dialog's loading
// ends with a refresh whose first pass closes it; the AF-area dialog's
// loading runs none, so it stays until the next refresh.
TEST_F(AFAreaViews, OnlyTheFocusModeLoadingRefreshesAndClosesWhenNotSettable)
{
    setList({"AF-S", "MF"}, 0);
    setModes({"Single", "Dynamic_S"}, 0);
    settingpanetest::fakeCamera(context).settable = [](std::int64_t) { return false; };
    FocusModeVC focus("FocusModeVC", context);
    AFAreaModeDynamicVC area("AFAreaModeDynamicVC", context);
    for (SettingDialogVC* d : {static_cast<SettingDialogVC*>(&focus), static_cast<SettingDialogVC*>(&area)}) {
        d->load();
        d->show();
    }
    for (int i = 0; i < 5; ++i)
        platform::RunLoop::main().runOnce(5ms);
    EXPECT_FALSE(focus.isVisible());
    EXPECT_TRUE(area.isVisible());
    refresh();
    EXPECT_FALSE(area.isVisible());
}

// An undo from the menu posts its entry: the grid marks the entry's
// "Value", also when the menu's read-back left the camera's index
// unreadable (the refreshes then keep the mark), and posts one refresh.
TEST_F(FocusViews, AnUndoMarksTheEntrysValueThoughTheReadBackIsUnreadable)
{
    setList({"AF-S", "AF-C", "MF"}, 0);
    auto d = shownFocusMode(false);
    ASSERT_TRUE(d->grid().cellButton(0).isOn());
    int updates = 0;
    auto& center = platform::NotificationCenter::defaultCenter();
    const auto counting = center.addObserver(
        std::string(Constants::updateUINotif), nullptr, [&](const platform::Notification&) { ++updates; });
    model->edit().focus().focusModeCurrentIndex = -1;
    {
        const solvane::utilities::ChangeRecord entry {57, std::int32_t {2}, std::string(Constants::undoFocusModeNotif)};
        center.post(std::string(Constants::undoFocusModeNotif), &entry);
    }
    for (int i = 0; i < 5; ++i)
        platform::RunLoop::main().runOnce(5ms);
    EXPECT_EQ(d->selected(), ListPosition {2});
    EXPECT_TRUE(d->grid().cellButton(2).isOn());
    EXPECT_FALSE(d->grid().cellButton(0).isOn());
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(camera.log().empty());
    center.removeObserver(counting);
}

// The names are drawn at 16 points (21 at 150 %) and each is whole in its cell.
TEST_F(FocusViews, TitlesAtTheirSizeAreWholeInTheirCells)
{
    // The language file's texts, so that the saved screens read as a user sees them.
    settingpanetest::fakeCamera(context).texts = settingpanetest::languageFileTexts();
    setList({"AF-S", "AF-C", "AF-F", "AF-A", "MF", "MF-S", "MF-F"}, 2);
    for (bool big : {false, true}) {
        SCOPED_TRACE(big ? "150 %" : "100 %");
        appDelegateDouble.view150 = big;
        const auto shown = shownFocusMode(big);
        FocusModeVC& d = *shown;
        ASSERT_EQ(d.grid().cellCount(), 7u);
        for (std::size_t i = 0; i < d.grid().cellCount(); ++i) {
            const NSButton_Hover& b = d.grid().cellButton(i);
            EXPECT_EQ(b.titleFontSize(), big ? 21 : 16);
            const QRectF room = b.titleRect();
            const int width = QFontMetrics(b.titleFont()).horizontalAdvance(QString::fromStdString(b.title()));
            EXPECT_LE(width, room.width()) << b.title();
            EXPECT_GE(room.left(), 0) << b.title();
            EXPECT_LE(room.right(), b.width()) << b.title();
            EXPECT_EQ(b.parentWidget()->width(), d.grid().cellButton(0).parentWidget()->width());
        }
        EXPECT_TRUE(screens::save(d, d.nibName() + "-titles"));
    }
}

// A dialog saved straight after its show is pictured as it paints: the
// current cell's face is in the picture.
TEST_F(FocusViews, APictureTakenAtTheShowHoldsTheCells)
{
    setList({"AF-S", "AF-C", "AF-F"}, 2);
    const auto d = shownFocusMode(false);
    const QImage image = screens::grab(*d);
    const NSButton_Hover& current = d->grid().cellButton(2);
    const QColor face = image.pixelColor(current.mapTo(d.get(), QPoint(current.width() / 2, current.height() / 5)));
    EXPECT_GT(face.red(), 200) << face.name().toStdString();
    EXPECT_GT(face.green(), 200) << face.name().toStdString();
    EXPECT_LT(face.blue(), 100) << face.name().toStdString();
}

TEST_F(FocusViews, AtBothSizes)
{
    settingpanetest::fakeCamera(context).texts = settingpanetest::languageFileTexts();
    setList({"AF-S", "AF-C", "AF-F", "MF"}, 1);
    for (bool big : {false, true}) {
        appDelegateDouble.view150 = big;
        auto d = makeFocusModeDialog(focusModeDialog(), layoutName(focusModeDialog(), big), context);
        d->show();
        d->adjustSize();
        EXPECT_TRUE(screens::save(*d, d->nibName()));
    }
}

TEST_F(AFAreaViews, PictogramCellsWithCaptionsAndACellPressWritesTheMode)
{
    setModes({"Single", "Dynamic_S", "WideArea_S"}, 1);
    setTargets({"None", "Person"}, 0);
    AFAreaModeDynamicVC d("AFAreaModeDynamicVC", context);
    d.load();
    d.show();
    ASSERT_EQ(d.grid().cellCount(), 3u);
    using Position = platform::ui::Button::ImagePosition;
    const NSButton_Hover& single = d.grid().cellButton(0);
    const NSButton_Hover& dynamic = d.grid().cellButton(1);
    EXPECT_EQ(single.imageName(), "af_AreaMode_Single");
    EXPECT_EQ(single.imagePosition(), Position::imageOnly);
    EXPECT_EQ(single.title(), "");
    // The current cell: its selected pictogram above its caption.
    EXPECT_TRUE(dynamic.isOn());
    EXPECT_EQ(dynamic.imageName(), "black_af_AreaMode_Dynamic");
    EXPECT_EQ(dynamic.imagePosition(), Position::imageAbove);
    EXPECT_EQ(dynamic.title(), "S");
    EXPECT_EQ(dynamic.contentPaddings().textTop, 5);
    EXPECT_EQ(d.selectedModeTitleLabel().text(), "IDS_AFAREAMODEVC_DYNAMIC_S");
    EXPECT_EQ(d.titleLabel().text(), "IDS_AFAREAMODEVC_TITLE");

    const CapturedLog log;
    d.grid().cellButton(2).sendAction();
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.front(), std::pair(solvane::applog::Level::output, std::string("2"))) << "the cell, before the write";
    settleAfter(2);
    ASSERT_FALSE(camera.log().empty());
    EXPECT_EQ(camera.log().front(), "enum 51=2");
    EXPECT_EQ(model->focus().focusAreaModeCurrentIndex, 2);
    EXPECT_TRUE(d.grid().cellButton(2).isOn());
    EXPECT_EQ(d.grid().cellButton(1).imageName(), "af_AreaMode_Dynamic");
    EXPECT_EQ(d.selectedModeTitleLabel().text(), "IDS_AFAREAMODEVC_WIDEAREA_S");
    EXPECT_EQ(takeUndoValue(), 1);
}

// A write's hand-back only posts "UpdateUINotif": the dialog refreshes
// through its own observer, so one that observes nothing yet (loaded, not
// shown) keeps showing what it loaded with, for the mode and the target alike.
TEST_F(AFAreaViews, AWriteRefreshesOnlyThroughTheNotification)
{
    struct Case {
        const char* name;
        void (*press)(AFAreaModeDynamicVC&);
    } cases[] = {
        {"mode", [](AFAreaModeDynamicVC& d) { d.grid().cellButton(1).sendAction(); }},
        {"target", [](AFAreaModeDynamicVC& d) { d.popUpAction(CameraIndex {1}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setModes({"Single", "Dynamic_S"}, 0);
        setTargets({"None", "Person"}, 0);
        const std::size_t calls = camera.log().size();
        AFAreaModeDynamicVC d("AFAreaModeDynamicVC", context);
        d.load();
        const std::string mode = d.selectedModeTitleLabel().text();
        const std::string target = d.personUopUpLabel().text();
        c.press(d);
        settleAfter(calls + 2);
        ASSERT_GT(camera.log().size(), calls);
        ASSERT_TRUE(model->focus().focusAreaModeCurrentIndex == 1 || model->focus().aFSubjectDetectionModeCurrentIndex == 1);
        EXPECT_EQ(d.selectedModeTitleLabel().text(), mode);
        EXPECT_EQ(d.personUopUpLabel().text(), target);
        d.show();
        refresh();
        EXPECT_NE(d.selectedModeTitleLabel().text() + d.personUopUpLabel().text(), mode + target);
    }
}

// The undo handler only posts "UpdateUINotif" (whatever setting the entry
// names): the grid and the labels follow the camera at the refresh it brings.
TEST_F(AFAreaViews, TheUndoHandlerLeavesTheRedrawToTheRefreshItPosts)
{
    setModes({"Single", "Dynamic_S"}, 0);
    setTargets({"None", "Person"}, 0);
    AFAreaModeDynamicVC d("AFAreaModeDynamicVC", context);
    d.load();
    d.show();
    ASSERT_TRUE(d.grid().cellButton(0).isOn());
    int updates = 0;
    auto& center = platform::NotificationCenter::defaultCenter();
    const auto counting = center.addObserver(
        std::string(Constants::updateUINotif), nullptr, [&](const platform::Notification&) { ++updates; });
    // The menu has written the entry back and re-read the model before it posts.
    model->edit().focus().focusAreaModeCurrentIndex = 1;
    center.post(std::string(Constants::undoFocusAreaModeNotif));
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(d.grid().cellButton(0).isOn()) << "the handler redrew the grid itself";
    EXPECT_EQ(d.selectedModeTitleLabel().text(), "IDS_AFAREAMODEVC_SINGLE");
    for (int i = 0; i < 5; ++i)
        platform::RunLoop::main().runOnce(5ms);
    EXPECT_TRUE(d.grid().cellButton(1).isOn());
    EXPECT_EQ(d.selectedModeTitleLabel().text(), "IDS_AFAREAMODEVC_DYNAMIC_S");
    EXPECT_TRUE(camera.log().empty());
    center.removeObserver(counting);
}

TEST_F(AFAreaViews, ThePopUpWritesTheTargetAndReReadsBothLists)
{
    setModes({"Single", "Auto"}, 0);
    setTargets({"None", "Auto", "Person", "Animal"}, 1);
    AFAreaModeDynamicVC d("AFAreaModeDynamicVC", context);
    d.load();
    d.show();
    EXPECT_TRUE(d.subjectDetectionView().isVisibleTo(&d));
    ASSERT_EQ(d.personPopUp().numberOfItems(), 4);
    EXPECT_EQ(d.personPopUp().itemTitle(2), "IDS_AFAREAMODEVC_SUBJECTDETECTION_PERSON");
    EXPECT_EQ(d.personPopUp().indexOfSelectedItem(), 1);
    EXPECT_EQ(d.personUopUpLabel().text(), "IDS_AFAREAMODEVC_SUBJECTDETECTION_AUTO");

    // The camera moved its AF-area mode meanwhile: the re-read brings it too.
    camera.values[51] = 1;
    d.personPopUp().setCurrentIndex(2);
    d.personPopUp().activated(2);
    settleAfter(3);
    const std::vector<std::string> calls = camera.log();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], "enum 52=2");
    EXPECT_EQ(calls[1], "getEnum 52");
    EXPECT_EQ(calls[2], "getEnum 51");
    EXPECT_EQ(model->focus().aFSubjectDetectionModeCurrentIndex, 2);
    EXPECT_EQ(d.personUopUpLabel().text(), "IDS_AFAREAMODEVC_SUBJECTDETECTION_PERSON");
    EXPECT_TRUE(d.grid().cellButton(1).isOn());
    // Undo restores the target by the dialog's one notification.
    auto entry = stacks.takeUndo();
    ASSERT_TRUE(entry && std::holds_alternative<solvane::utilities::ChangeRecord>(*entry));
    const auto record = std::get<solvane::utilities::ChangeRecord>(*entry);
    EXPECT_EQ(record.Cap, 52);
    EXPECT_EQ(std::any_cast<std::int32_t>(record.Value), 1);
    EXPECT_EQ(record.notificationName, "undoFocusAreaModeNotif");

    // A choice from a list that has since shrunk is written as it stands: the camera answers for it.
    setTargets({"None"}, 0);
    d.popUpAction(CameraIndex {3});
    settleAfter(6);
    ASSERT_GE(camera.log().size(), 4u);
    EXPECT_EQ(camera.log().at(3), "enum 52=3");
}

// The target shows once: the pop-up draws no title, the label naming the
// target lies over it.
TEST_F(AFAreaViews, TheTargetShowsOnceOverItsPopUp)
{
    setModes({"Single", "Auto"}, 0);
    setTargets({"None", "Auto", "Person", "Animal"}, 2);
    for (const char* layout : {"AFAreaModeDynamicVC", "AFAreaModeDynamicVC150"}) {
        AFAreaModeDynamicVC d(layout, context);
        d.load();
        d.show();
        EXPECT_FALSE(d.personPopUp().drawsTitle()) << layout;
        const QRect over(d.personUopUpLabel().mapTo(&d, QPoint(0, 0)), d.personUopUpLabel().size());
        const QRect popUp(d.personPopUp().mapTo(&d, QPoint(0, 0)), d.personPopUp().size());
        EXPECT_TRUE(popUp.contains(over)) << layout;
        EXPECT_EQ(d.personUopUpLabel().text(), "IDS_AFAREAMODEVC_SUBJECTDETECTION_PERSON");
    }
}

TEST_F(AFAreaViews, TheTargetsShowOnlyWhileSettableAndIndexesOutsideTheListsMarkNothing)
{
    std::set<std::int64_t> refused;
    settingpanetest::fakeCamera(context).settable = [&refused](std::int64_t cap) { return !refused.count(cap); };
    setModes({"Single", "Group_C1"}, 5);
    setTargets({"None", "Bird"}, 7);
    AFAreaModeDynamicVC d("AFAreaModeDynamicVC", context);
    d.load();
    d.show();
    EXPECT_TRUE(d.subjectDetectionView().isVisibleTo(&d));
    EXPECT_FALSE(d.grid().cellButton(0).isOn());
    EXPECT_FALSE(d.grid().cellButton(1).isOn());
    EXPECT_EQ(d.selectedModeTitleLabel().text(), "");
    EXPECT_EQ(d.personPopUp().indexOfSelectedItem(), -1);
    EXPECT_EQ(d.personUopUpLabel().text(), "");

    refused.insert(kHvTROVCapability_AFSubjectDetection);
    refresh();
    EXPECT_FALSE(d.subjectDetectionView().isVisibleTo(&d));
    EXPECT_TRUE(d.isVisible()); // the AF-area mode itself can still be set

    // An unreadable AF-area mode marks the first cell.
    setModes({"Single", "Group_C1"}, -1);
    refresh();
    EXPECT_EQ(d.selected(), ListPosition {0});
    EXPECT_TRUE(d.grid().cellButton(0).isOn());
    EXPECT_FALSE(d.grid().cellButton(1).isOn());

    // The camera offers no AF-area mode: an empty grid and the fixed text.
    setModes({}, -1);
    refresh();
    EXPECT_EQ(d.grid().cellCount(), 0u);
    EXPECT_EQ(d.selectedModeTitleLabel().text(), "Focus mode");
    EXPECT_TRUE(camera.log().empty());
    EXPECT_EQ(stacks.undoCount(), 0u);

    // No camera: no cells, an empty pop-up; the section and the labels stay
    // as they were.
    setTargets({"None", "Bird"}, 1);
    refused.clear();
    refresh();
    ASSERT_TRUE(d.subjectDetectionView().isVisibleTo(&d));
    model.reset();
    refresh();
    EXPECT_EQ(d.grid().cellCount(), 0u);
    EXPECT_EQ(d.personPopUp().numberOfItems(), 0);
    EXPECT_EQ(d.personUopUpLabel().text(), "IDS_AFAREAMODEVC_SUBJECTDETECTION_BIRD");
    EXPECT_EQ(d.selectedModeTitleLabel().text(), "Focus mode");
    EXPECT_TRUE(d.subjectDetectionView().isVisibleTo(&d));
}

TEST_F(AFAreaViews, AtBothSizes)
{
    settingpanetest::fakeCamera(context).texts = settingpanetest::languageFileTexts();
    setModes({"Single", "Dynamic", "Dynamic_9p", "Dynamic_S", "Auto", "Group", "Group_C1", "WideArea_S",
                 "WideArea_L", "DepthTracking"},
        3);
    setTargets({"None", "Auto", "Person", "Animal", "Vehicle"}, 2);
    for (bool big : {false, true}) {
        appDelegateDouble.view150 = big; // the buttons' titles follow the application's size
        auto d = makeAFAreaModeDialog(afAreaModeDialog(), layoutName(afAreaModeDialog(), big), context);
        d->show();
        d->adjustSize();
        auto& dialog = static_cast<AFAreaModeDynamicVC&>(*d);
        EXPECT_EQ(dialog.grid().cellButton(3).imageName(), big ? "black_af_AreaMode_Dynamic_150" : "black_af_AreaMode_Dynamic");
        EXPECT_EQ(dialog.grid().cellButton(3).titleFontSize(), big ? 21 : 16);
        EXPECT_EQ(dialog.personPopUp().font().pointSizeF(), big ? 22 : 16);
        EXPECT_TRUE(screens::save(*d, d->nibName()));
    }
}

} // namespace

