// A pop-up choice of the image-quality dialog goes to the camera as it
// stands, even when the camera's list in the model shrank since the pop-up
// was filled: the camera's answer and the re-read put the dialog right.
#include "app/panes/imagequality/view/ImageSettingVC.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ImageDetails.h"

#include "app/model/SettingNumbers.h"

#include "../../../platform/ui/QtTestApp.h"
#include "../../shared/FakeAppDelegate.h"
#include "../../utilities/AppServicesDouble.h"
#include "../settingpane/DialogTestBench.h"

#include <gtest/gtest.h>

using solvane::bridge::TitleList;
namespace s = solvane::bridge::setting;

namespace {

class ImagePopUpWrite : public QtAppSuite, public settingpanetest::DialogTestBench {
protected:
    FakeAppDelegate appDelegateDouble;
    AppServicesDouble appServices;
    solvane::utilities::AppState app {appServices};
};

} // namespace

TEST_F(ImagePopUpWrite, AChoicePastAShrunkListIsWrittenAsItStands)
{
    app.connectedDeviceDetails = model;
    app.restoreSetting.emplace();
    model->edit().image().imageColorSpaceArray = std::make_shared<TitleList>(TitleList {"sRGB", "AdobeRGB"});
    model->edit().image().imageColorSpaceCurrentIndex = 0;
    camera.lists[s::ImageColorSpace] = {"sRGB"};
    camera.values[s::ImageColorSpace] = 0;
    auto d = solvane::settingpane::makeSettingDialog<imagequality::ImageSettingVC>(
        "ImageSettingVC", context, app, [] {});
    d->show();
    // The camera dropped AdobeRGB; the pop-up still offers it.
    model->edit().image().imageColorSpaceArray = std::make_shared<TitleList>(TitleList {"sRGB"});
    d->popUp(104).popUp().setCurrentIndex(1);
    d->popUp(104).popUp().activated(1);
    settleAfter(1);
    ASSERT_FALSE(camera.log().empty());
    EXPECT_EQ(camera.log().front(), "enum 64=1");
    EXPECT_EQ(takeUndoValue(), 0);
}
