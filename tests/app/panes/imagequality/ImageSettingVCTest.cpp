// The image-quality dialog over a plain road to a logging camera: pop-up and
// size choices write their settings with undo, the JPEG-only transfer is kept
// only once the camera took it, movie mode closes it; drawn at 100 % and 150 %.
#include "app/panes/imagequality/view/ImageSettingVC.h"
#include "app/panes/settingpane/RadioRowList.h"
#include "../settingpane/DialogCameraDouble.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ImageDetails.h"

#include "app/model/SettingNumbers.h"
#include "app/shared/Constants.h"

#include "../../../platform/ui/QtTestApp.h"
#include "../../../platform/ui/Screens.h"
#include "../../shared/FakeAppDelegate.h"
#include "../settingpane/DialogTestBench.h"
#include "../settingpane/LanguageTexts.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"
#include "../../utilities/AppServicesDouble.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

using namespace std::chrono_literals;
using namespace imagequality;
using solvane::bridge::TitleList;
namespace s = solvane::bridge::setting;

namespace {

class ImageSettingView : public QtAppSuite, public settingpanetest::DialogTestBench {
protected:
    ImageSettingView()
    {
        app.connectedDeviceDetails = model;
        app.restoreSetting.emplace();
        auto& d = model->edit();
        setList(s::CompressionLevel, solvane::bridge::fields::fileTypeArray,
            solvane::bridge::fields::fileTypeCurrentIndex, {"JPEG Fine", "RAW", "RAW + JPEG Fine"}, 2);
        setList(s::CompressRAWEx, solvane::bridge::fields::compressRAWExArray,
            solvane::bridge::fields::compressRAWExIndex, {"Lossless compressed", "Compressed"}, 0);
        setList(s::RawImageSize, solvane::bridge::fields::rawImageSizeArray,
            solvane::bridge::fields::rawImageSizeCurrentIndex, {"L", "M", "S"}, 0);
        setList(s::ImageSize, solvane::bridge::fields::imageSizeArray, solvane::bridge::fields::imageSizeCurrentIndex,
            {"L", "M"}, 1);
        setList(s::ImageColorSpace, solvane::bridge::fields::imageColorSpaceArray,
            solvane::bridge::fields::imageColorSpaceCurrentIndex, {"sRGB", "AdobeRGB"}, 0);
        setList(s::CCDDataMode, solvane::bridge::fields::imageSettingCCDDataModeArray,
            solvane::bridge::fields::imageSettingCCDDataModeCurrentIndex, {"LA", "CA", "1:1"}, 0);
        d.image().compressRAWBitMode = 1;
        camera.values[s::CompressRAWBitMode] = 1;
        d.image().saveMediaCurrentIndex = 2;
        settingpanetest::fakeCamera(context).texts = settingpanetest::languageFileTexts();
    }
    void setList(std::int32_t setting, solvane::bridge::TitleListMember list, solvane::bridge::IntMember index,
        std::vector<std::string> names, std::int32_t current)
    {
        list(model->edit()) = std::make_shared<TitleList>(names);
        index(model->edit()) = current;
        camera.lists[setting] = std::move(names);
        camera.values[setting] = current;
    }
    std::unique_ptr<ImageSettingVC> open(bool big = false)
    {
        appDelegateDouble.view150 = big;
        auto d = solvane::settingpane::makeSettingDialog<ImageSettingVC>(
            big ? "ImageSettingVC150" : "ImageSettingVC", context, app, [this] { ++saves; });
        d->show();
        return d;
    }

    FakeAppDelegate appDelegateDouble;
    AppServicesDouble appServices;
    solvane::utilities::AppState app {appServices};
    int saves = 0;
};

} // namespace

TEST_F(ImageSettingView, ChoicesWriteTheirSettingsAndRegisterTheValueBefore)
{
    auto d = open();
    EXPECT_EQ(d->popUp(100).popUp().indexOfSelectedItem(), 2);
    EXPECT_EQ(d->popUp(105).popUp().indexOfSelectedItem(), 1);

    d->popUp(104).popUp().setCurrentIndex(1);
    d->popUp(104).popUp().activated(1);
    settleAfter(2);
    ASSERT_FALSE(camera.log().empty());
    EXPECT_EQ(camera.log().front(), "enum 64=1");
    EXPECT_EQ(model->image().imageColorSpaceCurrentIndex, 1);
    EXPECT_EQ(takeUndoValue(), 0);

    // The bit depth is written as the camera's value; undo keeps the value before.
    d->popUp(105).popUp().setCurrentIndex(0);
    d->popUp(105).popUp().activated(0);
    settleAfter(4);
    EXPECT_EQ(camera.log().at(2), "uint 62=0");
    EXPECT_EQ(model->image().compressRAWBitMode, 0);
    EXPECT_EQ(takeUndoValue(), 1);

    // Medium JPEG exists, small does not: a press past the list is written
    // all the same, and the camera answers for it.
    d->sizeButton(ImageSettingVC::SizeKind::jpeg, 2).sendAction();
    d->sizeButton(ImageSettingVC::SizeKind::raw, 2).sendAction();
    settleAfter(8);
    EXPECT_EQ(camera.log().at(4), "enum " + std::to_string(solvane::bridge::setting::ImageSize) + "=2");
    EXPECT_EQ(camera.log().at(6), "enum 58=2");
    EXPECT_EQ(camera.log().size(), 8u);
    EXPECT_TRUE(d->sizeButton(ImageSettingVC::SizeKind::raw, 2).isOn());
}

TEST_F(ImageSettingView, TheJpegOnlyChoiceIsKeptOnlyOnceTheCameraTookIt)
{
    app.restoreSetting->isPhotoSettingRAWDataPCtransfer = true;
    auto d = open();
    ASSERT_TRUE(d->transferCheckBox().isEnabled());
    EXPECT_FALSE(d->transferCheckBox().isOn());

    camera.accept = false;
    d->transferCheckBox().sendAction();
    settleAfter(1);
    EXPECT_EQ(camera.log().front(), "bool 60=1");
    EXPECT_TRUE(app.restoreSetting->isPhotoSettingRAWDataPCtransfer) << "refused: the record is not changed";
    EXPECT_EQ(saves, 0);
    EXPECT_FALSE(d->transferCheckBox().isOn());
    EXPECT_EQ(takeUndoValue(), 1);

    camera.accept = true;
    d->transferCheckBox().sendAction();
    settleAfter(3);
    EXPECT_FALSE(app.restoreSetting->isPhotoSettingRAWDataPCtransfer);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(model->image().iSrawJpegTransferStatus, 1);
    EXPECT_TRUE(d->transferCheckBox().isOn());
    EXPECT_EQ(takeUndoValue(), 1) << "undo restores the record's value before";
}

// The box follows each click at once; a second click before the camera has
// answered the first goes on from the first one's choice, and the record
// follows each choice the camera took, also once the dialog has closed.
TEST_F(ImageSettingView, ASecondQuickJpegOnlyClickGoesOnFromTheFirst)
{
    app.restoreSetting->isPhotoSettingRAWDataPCtransfer = true;
    auto d = open();
    d->transferCheckBox().sendAction();
    EXPECT_TRUE(d->transferCheckBox().isOn()) << "shown at the click";
    d->transferCheckBox().sendAction();
    EXPECT_FALSE(d->transferCheckBox().isOn());
    settleAfter(4);
    ASSERT_GE(camera.log().size(), 3u);
    EXPECT_EQ(camera.log().at(0), "bool 60=1");
    EXPECT_EQ(camera.log().at(2), "bool 60=0");
    EXPECT_TRUE(app.restoreSetting->isPhotoSettingRAWDataPCtransfer);
    EXPECT_EQ(saves, 2);
    EXPECT_FALSE(d->transferCheckBox().isOn());
    EXPECT_EQ(takeUndoValue(), 0);
    EXPECT_EQ(takeUndoValue(), 1);

    d->transferCheckBox().sendAction();
    d->hide();
    d.reset();
    settleAfter(6);
    EXPECT_FALSE(app.restoreSetting->isPhotoSettingRAWDataPCtransfer);
    EXPECT_EQ(saves, 3);
}

// A radio's own action keeps its state and draws its image for it, writing nothing.
TEST_F(ImageSettingView, ThePlainRadioActionRedrawsItsImageAndWritesNothing)
{
    auto d = open();
    settleAfter(0);
    const std::size_t calls = camera.log().size();
    for (bool on : {true, false}) {
        NSButton_Hover b;
        b.setOn(on);
        b.setImage(solvane::settingpane::radioImage(!on));
        d->expourseRadioButtonAction(b);
        EXPECT_EQ(b.isOn(), on);
        EXPECT_EQ(b.imageName(), solvane::settingpane::radioImage(on));
    }
    settleAfter(0);
    EXPECT_EQ(camera.log().size(), calls);
    EXPECT_EQ(takeUndoValue(), -99);
}

TEST_F(ImageSettingView, UnsettableRowsDimAndMovieModeCloses)
{
    settingpanetest::fakeCamera(context).settable = [this](std::int64_t cap) {
        return cap != solvane::bridge::AppController::mapCapValueFor(s::ImageColorSpace, movie);
    };
    auto d = open();
    EXPECT_FALSE(d->popUp(104).popUp().isEnabled());
    EXPECT_FALSE(d->popUp(104).popUp().isVisible());
    EXPECT_TRUE(d->popUp(104).label().isVisible());
    EXPECT_TRUE(d->popUp(103).popUp().isEnabled());

    movie = true;
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif));
    for (int i = 0; i < 5; ++i)
        platform::RunLoop::main().runOnce(1ms);
    EXPECT_FALSE(d->isVisible());
}

// Without a camera the six pop-ups are left empty; the values beside them
// keep the texts they had.
TEST_F(ImageSettingView, WithoutACameraThePopUpsAreEmptyAndTheValuesKeepTheirTexts)
{
    auto d = open();
    const std::string quality = d->popUp(popUpSections().front().tag).label().text();
    ASSERT_FALSE(quality.empty());
    app.connectedDeviceDetails.reset();
    model.reset();
    d->updateUI();
    for (int i = 0; i < 5; ++i)
        platform::RunLoop::main().runOnce(1ms);
    for (const PopUpSection& sec : popUpSections())
        EXPECT_EQ(d->popUp(sec.tag).popUp().numberOfItems(), 0) << sec.tag;
    EXPECT_EQ(d->popUp(popUpSections().front().tag).label().text(), quality);
    // Opened with none, the radio buttons show their unselected image still.
    for (const bool big : {false, true}) {
        auto none = open(big);
        for (auto kind : {ImageSettingVC::SizeKind::raw, ImageSettingVC::SizeKind::jpeg, ImageSettingVC::SizeKind::slot2})
            for (std::size_t i = 0; i < 3; ++i)
                EXPECT_EQ(none->sizeButton(kind, i).imageName(), solvane::settingpane::radioImage(false)) << big << i;
    }
}

// The dialog is as wide as its width rule gives (392 points, 583 at 150 %,
// widened by a value text longer than its field), the transfer check box's
// title with the language file's text fitting in it. The RAW-compression and
// bit-depth faces are their fields' widths with the arrow's room, whatever
// the lists hold; every control stands inside and whole, each face's value fits.
TEST_F(ImageSettingView, TheDialogTakesTheWidthItsRuleGives)
{
    const auto textWidth = [](const platform::ui::Label& l) {
        return QFontMetrics(l.font()).horizontalAdvance(QString::fromStdString(l.text()));
    };
    enum class Raw { shortList, shortCurrent, longCurrent, longerText };
    for (const Raw raw : {Raw::shortList, Raw::shortCurrent, Raw::longCurrent, Raw::longerText}) {
        const std::vector<std::string> rawList = raw == Raw::shortList
            ? std::vector<std::string> {"Compressed"}
            : std::vector<std::string> {"Lossless compressed", "Compressed"};
        setList(s::CompressRAWEx, solvane::bridge::fields::compressRAWExArray,
            solvane::bridge::fields::compressRAWExIndex, rawList, raw == Raw::shortCurrent ? 1 : 0);
        if (raw == Raw::longerText) {
            settingpanetest::fakeCamera(context).texts = [](std::string_view key) {
                return key == "IDS_IMAGESETTINGVC_IMAGEQUALITY_LOSSLESS_COMPRESSED"
                    ? std::string("Lossless compressed, as a language may name it at its longest")
                    : settingpanetest::languageFileTexts()(key);
            };
        }
        for (const bool big : {false, true}) {
            SCOPED_TRACE(std::string(big ? "150 %" : "100 %") + ", RAW case " + std::to_string(int(raw)));
            auto d = open(big);
            d->resize(d->sizeHint());
            const DialogWidths w = dialogWidths(
                textWidth(d->popUp(101).label()), textWidth(d->popUp(kBitDepthTag).label()), big);
            const int rule = int(w.dialog + 0.5);
            EXPECT_EQ(d->width(), rule);
            if (raw == Raw::shortList || raw == Raw::shortCurrent) {
                EXPECT_EQ(rule, big ? 583 : 392);
            }
            // "14-bit" is narrower than the bit-depth field: its face keeps
            // the text's own width, the RAW face the field's.
            EXPECT_LT(w.bitField, big ? 119 : 78);
            EXPECT_EQ(d->popUp(101).popUp().width() - d->popUp(kBitDepthTag).popUp().width(),
                int(w.rawField) - int(w.bitField));
            const int margin = big ? 18 : 12;
            EXPECT_LE(d->transferCheckBox().sizeHint().width() + 2 * margin, rule) << "the title alone widens it";
            std::vector<const QWidget*> controls {&d->transferCheckBox()};
            for (std::int32_t tag : {100, 101, 102, 103, 104, kBitDepthTag})
                controls.push_back(&d->popUp(tag).popUp());
            for (std::size_t i = 0; i < 3; ++i)
                controls.push_back(&d->sizeButton(ImageSettingVC::SizeKind::slot2, i));
            for (const QWidget* w : controls) {
                const QRect at(w->mapTo(d.get(), QPoint(0, 0)), w->size());
                EXPECT_TRUE(d->rect().contains(at)) << w->metaObject()->className() << " at " << at.x() << "+" << at.width();
                // Whole within its frame and row too, not cut by a neighbour.
                for (const QWidget* up = w; up->parentWidget() && up->parentWidget() != d.get(); up = up->parentWidget()) {
                    const QRect inParent(up->mapTo(up->parentWidget(), QPoint(0, 0)), up->size());
                    EXPECT_TRUE(up->parentWidget()->rect().contains(inParent))
                        << up->metaObject()->className() << " at " << inParent.x() << "+" << inParent.width() << " in "
                        << up->parentWidget()->width();
                }
            }
            for (std::int32_t tag : {100, 101, 102, 103, 104, kBitDepthTag}) {
                const platform::ui::PopUpButton& up = d->popUp(tag).popUp();
                QStyleOptionComboBox face;
                face.initFrom(&up);
                const QRect room = up.style()->subControlRect(QStyle::CC_ComboBox, &face, QStyle::SC_ComboBoxEditField, &up);
                // The label is drawn a pixel in from either side of its room.
                EXPECT_LE(QFontMetrics(up.font()).horizontalAdvance(up.currentText()), room.width() - 2)
                    << tag << " shows its value cut: " << up.currentText().toStdString();
            }
            // The faces sized to their values open lists that hold the other items whole.
            for (std::int32_t tag : {101, kBitDepthTag}) {
                platform::ui::PopUpButton& up = d->popUp(tag).popUp();
                up.showPopup();
                ASSERT_TRUE(up.view()->isVisible()) << tag;
                for (int i = 0; i < up.count(); ++i) {
                    if (i == up.currentIndex())
                        continue;
                    EXPECT_LE(QFontMetrics(up.view()->font()).horizontalAdvance(up.itemText(i)) + 8,
                        up.view()->viewport()->width())
                        << tag << " cuts " << up.itemText(i).toStdString() << " in its list";
                }
                up.hidePopup();
            }
            // The picture's check: every text fits.
            const char* names[] = {"-width-short", "-width", "-width-long", "-width-longer"};
            EXPECT_TRUE(screens::save(*d, d->nibName() + names[int(raw)]));
        }
    }
}

TEST_F(ImageSettingView, AtBothSizes)
{
    for (bool big : {false, true}) {
        auto d = open(big);
        // The test screen is small; the detached window takes the dialog's own size.
        d->resize(d->sizeHint());
        EXPECT_TRUE(screens::save(*d, d->nibName()));
    }
}
