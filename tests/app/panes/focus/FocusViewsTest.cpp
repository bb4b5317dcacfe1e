// The focus-mode dialog over a plain road to a logging camera: its text
// cells, its title by side, what a press writes; drawn at 100 % and 150 %.
#include "FocusModeVC.h"

#include "AppController.h"
#include "Constants.h"
#include "UndoRedoStacks.h"

#include "../../../platform/ui/QtTestApp.h"
#include "../../../platform/ui/Screens.h"
#include "../../shared/FakeAppDelegate.h"
#include "../settingpane/DialogTestBench.h"
#include "../settingpane/LanguageTexts.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"

#include <gtest/gtest.h>

#include <any>

using namespace std::chrono_literals;
using namespace solvane::settingpane;
using solvane::bridge::TitleList;

namespace {

class FocusViews : public QtAppSuite, public settingpanetest::DialogTestBench {
protected:
    void setList(std::vector<std::string> names, std::int32_t current)
    {
        model->edit().focusModeArray = std::make_shared<TitleList>(names);
        model->edit().focusModeCurrentIndex = current;
        camera.lists[57] = std::move(names);
        camera.values[57] = current;
    }

    FakeAppDelegate appDelegateDouble;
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
    EXPECT_EQ(model->focusModeCurrentIndex, 3);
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
    ASSERT_EQ(d.grid().cellCount(), 1u);
    EXPECT_EQ(d.grid().cellButton(0).title(), "--");
    EXPECT_EQ(d.focusModeTitleLabel().text(), "");

    // Unreadable: no cells, the generic name, the mark kept.
    model->edit().focusModeArray = std::make_shared<TitleList>();
    model->edit().focusModeCurrentIndex = -1;
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif));
    for (int i = 0; i < 5; ++i)
        platform::RunLoop::main().runOnce(5ms);
    EXPECT_EQ(d.grid().cellCount(), 0u);
    EXPECT_EQ(d.focusModeTitleLabel().text(), "IDS_FOCUSMODEVC_TITLE");
    EXPECT_EQ(d.selected(), ListPosition {0});
}

TEST_F(FocusViews, AtBothSizes)
{
    context.localized = settingpanetest::languageFileTexts();
    setList({"AF-S", "AF-C", "AF-F", "MF"}, 1);
    for (bool big : {false, true}) {
        auto d = makeFocusModeDialog(focusModeDialog(), layoutName(focusModeDialog(), big), context);
        d->show();
        d->adjustSize();
        EXPECT_TRUE(screens::save(*d, d->nibName()));
    }
}

} // namespace
