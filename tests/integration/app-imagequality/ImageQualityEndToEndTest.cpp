// The image-quality dialog through the real module against the simulated
// camera, on the camera's road: the image area, the bit depth and an image
// size reach the camera and the model, the menu's Undo restores each; the
// JPEG-only transfer reaches the camera before the restore record keeps it.
#include "UndoOneEntry.h"
#include "app/model/areas/ImageDetails.h"
#include "app/panes/settingpane/ModelReads.h"

#include "app/panes/imagequality/view/ImageSettingVC.h"

#include "app/model/SettingNumbers.h"

#include <any>

using namespace solvane;
using namespace appe2e;
using imagequality::ImageSettingVC;
namespace s = solvane::bridge::setting;

namespace {

// Adds two ways to read a setting: load puts the camera's value into the model, cameraValue
// returns it and leaves the model as it is. Both choose the controller's getter by the kind in the
// setting's ModelRead.
class ImageQualityEndToEnd : public UndoOneEntry {
protected:
    // The model as the connection's reads leave it (the fixture connects only).
    void load(std::int32_t setting)
    {
        const ModelRead r = modelRead(setting);
        if (r.kind == ValueKind::enumIndex) {
            // Filled by the read of the index and moved into the model after it, so the order of
            // the two matters. Only this kind has a list; the others store just a value.
            std::vector<std::string> texts;
            r.value(camera->edit()) = controller->getEnumCapability(setting, &texts);
            r.list(camera->edit()) = std::make_shared<bridge::TitleList>(std::move(texts));
        } else if (r.kind == ValueKind::boolean) {
            r.value(camera->edit()) = controller->getBoolCapability(setting);
        } else {
            r.value(camera->edit()) = controller->getUnsignedIntCapability(setting);
        }
    }
    std::int32_t cameraValue(std::int32_t setting)
    {
        const ModelRead r = modelRead(setting);
        std::vector<std::string> texts;
        // Index, boolean and number all come back as one std::int32_t, with a boolean as 0 or 1,
        // so the test can compare any of them with the model's field.
        return r.kind == ValueKind::enumIndex ? controller->getEnumCapability(setting, &texts)
            : r.kind == ValueKind::boolean    ? controller->getBoolCapability(setting)
                                              : controller->getUnsignedIntCapability(setting);
    }
};

} // namespace

// The three settings go through one open dialog, and each is undone before the next is pressed.
TEST_F(ImageQualityEndToEnd, ChoicesReachTheCameraAndUndoRestoresThem)
{
    for (std::int32_t setting : {s::CCDDataMode, s::CompressRAWBitMode, s::RawImageSize, s::CompressRAWEx})
        load(setting);
    // The last argument is the callback that the next test uses to count saves; nothing is counted
    // here, so it is empty.
    auto dialog = imagequality::makeImageSettingDialog("ImageSettingVC", context, app, [] { });
    auto& d = static_cast<ImageSettingVC&>(*dialog);
    d.show();

    struct Case {
        std::int32_t setting;
        // Takes the camera's value before the press and returns the value expected after it. The
        // lambdas refer to the open dialog, which has to outlive them.
        std::function<std::int32_t(std::int32_t before)> press;
        std::function<std::int32_t()> model;
    } cases[] = {
        {s::CCDDataMode,
            [&](std::int32_t before) {
                // Index 0 goes to 1 and any other index goes to 0, so the choice differs from the
                // start however many areas there are.
                const int next = before == 0 ? 1 : 0;
                // Setting the index changes what the pop-up shows; the activated call after it
                // reports the pick to the dialog. Both need the same index.
                d.popUp(103).popUp().setCurrentIndex(next);
                d.popUp(103).popUp().activated(next);
                return next;
            },
            [&] { return camera->image().imageSettingCCDDataModeCurrentIndex; }},
        {s::CompressRAWBitMode,
            [&](std::int32_t before) {
                // Swaps the two values: 0 gives 1 and 1 gives 0. It holds for a setting with just
                // these two.
                const int next = 1 - before;
                d.popUp(105).popUp().setCurrentIndex(next);
                d.popUp(105).popUp().activated(next);
                return next;
            },
            [&] { return camera->image().compressRAWBitMode; }},
        {s::RawImageSize,
            [&](std::int32_t before) {
                // Large, medium, small carry the camera's indexes 0, 1, 2.
                const std::size_t next = before == 2 ? 0 : 2;
                // From 2 the press goes to 0, and from 0 or 1 it goes to 2, so the size changes in
                // each case.
                d.sizeButton(ImageSettingVC::SizeKind::raw, next).sendAction();
                return static_cast<std::int32_t>(next);
            },
            [&] { return camera->image().rawImageSizeCurrentIndex; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        stacks.clearAll();
        // Read from the camera and not from the model, so the undo is measured against what the
        // camera really had.
        const std::int32_t before = cameraValue(c.setting);
        ASSERT_GE(before, 0) << log();
        posted = 0;
        const std::int32_t chosen = c.press(before);
        ASSERT_TRUE(waitForPosts(1)) << log();
        EXPECT_EQ(cameraValue(c.setting), chosen) << log();
        EXPECT_EQ(c.model(), chosen);
        // A fatal failure inside the helper would only leave the helper; this wrapper ends the
        // test as well.
        ASSERT_NO_FATAL_FAILURE(undoAndWait(c.setting, "undoImageSettingsNotif"));
        pumpUntil([&] { return c.model() == before; }, 5s);
        EXPECT_EQ(cameraValue(c.setting), before) << log();
        EXPECT_EQ(c.model(), before);
    }
}

TEST_F(ImageQualityEndToEnd, TheJpegOnlyTransferIsKeptAfterTheCameraTookItAndUndoneOnBoth)
{
    load(s::RawJpegTransferStatus);
    // The record is optional and has to exist before its field can be set. It starts at true so
    // that the change to false can be seen.
    app.restoreSetting.emplace();
    app.restoreSetting->isPhotoSettingRAWDataPCtransfer = true;
    int saves = 0;
    auto dialog = imagequality::makeImageSettingDialog("ImageSettingVC", context, app, [&] { ++saves; });
    auto& d = static_cast<ImageSettingVC&>(*dialog);
    d.show();

    posted = 0;
    d.rawJpegTransferButtonAction();
    ASSERT_TRUE(waitForPosts(1)) << log();
    EXPECT_EQ(controller->getBoolCapability(s::RawJpegTransferStatus), 1) << log();
    // The record holds the opposite sense of the camera's value: with the JPEG-only transfer on
    // (1), the RAW transfer is false, and after the undo (0) it is true again.
    EXPECT_FALSE(app.restoreSetting->isPhotoSettingRAWDataPCtransfer);
    // The one press must save the record once, not once for each value it touches.
    EXPECT_EQ(saves, 1);

    ASSERT_NO_FATAL_FAILURE(undoAndWait(s::RawJpegTransferStatus, "undoImageSettingsNotif"));
    // Waits for the camera's value itself to return to 0; the checks after it then cover both the
    // camera and the record.
    pumpUntil([&] { return controller->getBoolCapability(s::RawJpegTransferStatus) == 0; }, 5s);
    EXPECT_EQ(controller->getBoolCapability(s::RawJpegTransferStatus), 0) << log();
    EXPECT_TRUE(app.restoreSetting->isPhotoSettingRAWDataPCtransfer);
}
