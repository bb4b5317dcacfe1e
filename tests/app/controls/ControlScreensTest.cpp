// Each control drawn offscreen at 100 % and 150 % into build/screens/ for
// people to look at, plus the checks that need a widget.
#include "CapturedLog.h"
#include "FakeAppDelegate.h"
#include "app/controls/CustomNSButtonCell.h"
#include "app/controls/CustomSlider.h"
#include "app/controls/HeaderViewController.h"
#include "app/controls/LVGraphicUtilities.h"
#include "app/controls/LVMicLevelView.h"
#include "app/controls/NSButton_Hover.h"
#include "app/controls/OnlyNumber.h"
#include "app/controls/SmallViews.h"
#include "app/controls/borderStackView.h"
#include "app/shared/Constants.h"
#include "app/shared/Palette.h"

#include "platform/runloop/RunLoop.h"

#include "../../platform/ui/QtTestApp.h"
#include "../../platform/ui/Screens.h"

#include "platform/ui/ColorQt.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ScrollView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QKeyEvent>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// The fixture is built anew for each test, so flags set on the delegate in one test do not reach
// the next. Its two helpers work as a pair: panel() makes the grid that place() fills.
class ControlScreens : public QtAppSuite {
protected:
    // Stands for the application's state: tests set the view size, shooting, modal and restore
    // flags here, before the control under test acts on them.
    FakeAppDelegate delegate;

    // A dark panel as the panes have, holding the controls in a grid.
    static QWidget* panel()
    {
        // The caller owns the panel. Deleting it also deletes the controls and captions placed on
        // it, since Qt parents delete their children.
        auto* w = new QWidget;
        w->setAutoFillBackground(true);
        QPalette p = w->palette();
        p.setColor(QPalette::Window, platform::ui::toQColor(Palette::Colorsblack_33()));
        p.setColor(QPalette::WindowText, platform::ui::toQColor(Palette::textColor194()));
        w->setPalette(p);
        // Constructed with the panel as its parent, the layout installs itself there, which is
        // where place() fetches it.
        new QGridLayout(w);
        return w;
    }
    // A row of the caller takes two rows of the grid, the caption above its control: row 1 becomes
    // grid rows 2 and 3. Adding a widget to the layout also makes the panel its parent.
    static void place(QWidget* panel, QWidget* w, int row, int col, const char* caption)
    {
        // The cast holds for widgets made by panel(), whose layout is a grid; another layout would
        // make it undefined.
        auto* grid = static_cast<QGridLayout*>(panel->layout());
        auto* label = new QLabel(caption);
        label->setStyleSheet("color: #C2C2C2; font-size: 10px;");
        grid->addWidget(label, row * 2, col);
        grid->addWidget(w, row * 2 + 1, col);
    }
};

// Returns a button without a parent; place() hands it to a panel. At 150 % the minimum size is cut
// to whole pixels, 135 by 39.
NSButton_Hover* makeButton(const char* title, double scale)
{
    auto* b = new NSButton_Hover;
    b->setTitle(title);
    b->awakeFromLayout();
    b->setBackgroundColor(Palette::buttonNormalColor());
    b->setTitleTextColor(Palette::buttonTextNormalColor());
    b->setMinimumSize(int(90 * scale), int(26 * scale));
    return b;
}

} // namespace

TEST_F(ControlScreens, HoverButtonStatesAndTitles)
{
    for (bool view150 : {false, true}) {
        // Set before any button of this round is made, so that creation, font and drawing all see
        // the same size.
        delegate.view150 = view150;
        const double scale = view150 ? 1.5 : 1.0;
        QWidget* p = panel();
        auto* normal = makeButton("Normal", scale);
        place(p, normal, 0, 0, "normal");
        auto* hovered = makeButton("Hover", scale);
        hovered->setEnabled(true);
        hovered->behaviour().ishoverColorChange = true;
        // The handlers are called directly, so the hover and pressed looks can be drawn without a
        // real pointer. The flag that asks for the look is set before the call.
        hovered->behaviour().mouseEntered();
        place(p, hovered, 0, 1, "hover (colour change)");
        auto* pressed = makeButton("Pressed", scale);
        pressed->behaviour().isbuttonPressRequired = true;
        pressed->behaviour().mouseDown();
        place(p, pressed, 0, 2, "pressed (press required)");
        auto* on = makeButton("AF-S", scale);
        on->setBackgroundColor(Palette::Primary_100());
        on->setTitleTextColor(Palette::Colorsblack_19());
        // The cast makes the compiler look up setOn in the base button class; setBorder below is
        // called in the same way.
        static_cast<platform::ui::Button*>(on)->setOn(true);
        place(p, on, 1, 0, "on (selected)");
        auto* special = makeButton("Interval", scale);
        special->behaviour().ishoverSpecicalShootingButton = true;
        // Shows the look the button returns to after the pointer has left, with the special flag
        // on.
        special->behaviour().mouseExited();
        static_cast<platform::ui::Button*>(special)->setBorder(1, Palette::Primary_100());
        place(p, special, 1, 1, "special shooting");
        auto* disabled = makeButton("Disabled", scale);
        disabled->setBackgroundColor(Palette::buttondisabledBGColor());
        disabled->setTitleTextColor(Palette::buttonTextdisabledColor());
        disabled->setEnabled(false);
        place(p, disabled, 1, 2, "disabled");
        auto* image = new NSButton_Hover;
        image->setImagePosition(platform::ui::Button::ImagePosition::imageOnly);
        // The larger layout uses a picture of its own, so the name is chosen by size and not just
        // the scale.
        image->setImageName(view150 ? "headerDisclosure_on_150" : "headerDisclosure_on");
        image->behaviour().ishoverImageChange = true;
        image->setMinimumSize(int(26 * scale), int(26 * scale));
        place(p, image, 2, 0, "image only");
        auto* withImage = makeButton("", scale);
        withImage->setImagePosition(platform::ui::Button::ImagePosition::imageOverlaps);
        withImage->setImageName("buttonbtn_bgsetting_btn-current");
        // Takes away the background colour makeButton() set, leaving the state picture on its own.
        withImage->setBackgroundColor(std::nullopt);
        place(p, withImage, 2, 1, "state image (current)");
        // The title font: 13 points, 18 at 150 %.
        EXPECT_EQ(normal->titleFontSize(), view150 ? 18 : 13);
        EXPECT_EQ(normal->titleTextColor(), Palette::buttonTextNormalColor());
        p->resize(int(420 * scale), int(180 * scale));
        // The 150 % layout is already larger: drawn at one pixel per point.
        EXPECT_TRUE(screens::save(*p, view150 ? "hover-button@150" : "hover-button"));
        // Deletes the buttons as well, so the checks on them have to come before this.
        delete p;
    }
}

TEST_F(ControlScreens, MicrophoneMeterAtBothSizes)
{
    for (bool mic150 : {false, true}) {
        QWidget* p = panel();
        auto* meter = new LVMicLevelView;
        // The flag chooses the segment places and the names below choose the pictures. They are
        // set separately and must agree, or the segments miss the lamps in the picture.
        meter->isMic150 = mic150;
        if (mic150) {
            meter->zeroVolumeImage = "LevelIndicator_0_150";
            meter->fullVolumeImage = "LevelIndicator_Full_150";
        }
        const QSize size = platform::ui::ImageStore::shared().pointSize(meter->zeroVolumeImage);
        // The meter is given the picture's own size, so segment coordinates and picture
        // coordinates are the same.
        meter->setFixedSize(size);
        // The arguments are peak left, peak right, current left and current right. The peaks lie
        // above the current levels, so each shows as a separate segment.
        meter->setPeakVolume(9, 7, 5, 3); // bars with separate peaks
        place(p, meter, 0, 0, "current 5 / 3, peak 9 / 7");
        // No volume is set on this one, so it shows the meter's starting state.
        auto* silent = new LVMicLevelView;
        silent->isMic150 = mic150;
        silent->zeroVolumeImage = meter->zeroVolumeImage;
        silent->fullVolumeImage = meter->fullVolumeImage;
        silent->setFixedSize(size);
        place(p, silent, 1, 0, "silence");
        EXPECT_TRUE(screens::save(*p, mic150 ? "mic-level-meter@150" : "mic-level-meter"));
        delete p;
    }
}

// Without its unlit picture the meter still lights its segments from the lit one.
TEST_F(ControlScreens, AMeterWithoutItsUnlitImageStillLightsItsSegments)
{
    const QSize size = platform::ui::ImageStore::shared().pointSize("LevelIndicator_Full");
    // Without the lit picture the size would be empty and the pixel comparisons below would mean
    // nothing.
    ASSERT_FALSE(size.isEmpty());
    // Draws a meter whose left level is the one thing that varies, so any difference between two
    // results comes from that level. The format is fixed for comparing pixels by value.
    auto drawn = [&](int currentLeft) {
        LVMicLevelView meter;
        meter.zeroVolumeImage = "no such image";
        meter.setFixedSize(size);
        meter.setPeakVolume(0, 0, currentLeft, 0);
        return meter.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    };
    const QImage lit = drawn(3);
    const QImage dark = drawn(0);
    // Never drawn; it serves to ask where the bar of level 3 lies.
    LVMicLevelView reference;
    reference.zeroVolumeImage = "no such image";
    reference.fullVolumeImage = "LevelIndicator_Full";
    // The middle of the bar of level 3 on the upper row (bottom-left coordinates).
    const platform::ui::Rect bar = reference.rectForCurrentVolumeLeft(3);
    // The bar is measured from the bottom, image rows from the top, so the middle's height is
    // subtracted from the picture's height.
    const QPoint inside(int(bar.minX() + bar.width() / 2), size.height() - int(bar.minY() + bar.height() / 2));
    const QImage full = platform::ui::ImageStore::shared()
                            .image("LevelIndicator_Full", lit.devicePixelRatio())
                            .scaled(lit.size())
                            .convertToFormat(QImage::Format_ARGB32);
    // Two separate claims: the segment changes when the level rises, and its colour is the lit
    // picture's own, not just something brighter.
    EXPECT_NE(lit.pixel(inside), dark.pixel(inside));
    EXPECT_EQ(lit.pixel(inside), full.pixel(inside));
}

TEST_F(ControlScreens, BorderedBoxTextFieldAndHighlightOverlay)
{
    for (bool view150 : {false, true}) {
        const double scale = view150 ? 1.5 : 1.0;
        QWidget* p = panel();
        auto* box = new borderStackView;
        box->setBackgroundColor(Palette::Colorsblack_19());
        box->setMinimumSize(int(160 * scale), int(60 * scale));
        auto* fromCode = new borderStackView; // made in code: no border
        fromCode->setMinimumSize(int(160 * scale), int(60 * scale));
        fromCode->setBackgroundColor(Palette::Colorsblack_19());
        // Being loaded from a layout is what gives the box its border of 3 points; the box made in
        // code never gets this call and so has no border colour.
        box->awakeFromLayout();
        EXPECT_EQ(box->borderWidth(), 3.0);
        EXPECT_FALSE(fromCode->borderColor());
        place(p, box, 0, 0, "bordered box");
        place(p, fromCode, 0, 1, "box made in code");
        auto* field = new QLineEdit;
        // The field is the formatter's parent and deletes it. setValidator alone does not take
        // ownership.
        auto* formatter = new OnlyNumber(field);
        // The default of two digits would refuse the "250" shown here.
        formatter->maxLength = 3;
        field->setValidator(formatter);
        field->setText("250");
        field->setMinimumWidth(int(80 * scale));
        QFont f = field->font();
        f.setPointSizeF(13 + (view150 ? 5 : 0));
        field->setFont(f);
        place(p, field, 1, 0, "digits-only field");
        // A frame with a bright sky and dark ground under the highlight overlay.
        QImage frame(int(160 * scale), int(60 * scale), QImage::Format_RGB32);
        // The sky's blue runs from 250 down to 246, which still leaves a luma of about 249.5 and
        // so above 248. The ground's luma is about 69, so the overlay should cover just the upper
        // half.
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                frame.setPixel(x, y, y < frame.height() / 2 ? qRgb(250, 250, 250 - x % 5) : qRgb(60, 80, 40));
        const QImage overlay = LVGraphicUtilities().createMaskImageWithJpegData(frame, 248);
        QImage shown = frame.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        {
            // The painter lives in its own block so that it has finished with the image before the
            // pixmap is made from it.
            QPainter painter(&shown);
            painter.drawImage(0, 0, overlay);
        }
        auto* label = new QLabel;
        label->setPixmap(QPixmap::fromImage(shown));
        place(p, label, 1, 1, "highlight overlay at 248");
        EXPECT_TRUE(screens::save(*p, view150 ? "box-field-highlight@150" : "box-field-highlight"));
        delete p;
    }
}

// The pattern is one picture stretched smoothly over the frame, not
// repeated: on an all-white frame the overlay is the pattern at the frame's
// size.
TEST_F(ControlScreens, HighlightPatternIsStretchedOverTheFrame)
{
    const QImage pattern = platform::ui::ImageStore::shared().image("LiveView_HighlightBlendImage_Slash");
    ASSERT_FALSE(pattern.isNull());
    // The two factors differ, 3 across and 2 down, so a repeated pattern, or one that kept its
    // proportions, would not match.
    QImage frame(pattern.width() * 3, pattern.height() * 2, QImage::Format_RGB32);
    frame.fill(Qt::white);
    const QImage overlay = LVGraphicUtilities().createMaskImageWithJpegData(frame, 248);
    ASSERT_EQ(overlay.size(), frame.size());
    QImage stretched(frame.size(), QImage::Format_ARGB32_Premultiplied);
    // Painting blends onto what is there, so the new image's undefined pixels have to be cleared
    // first.
    stretched.fill(Qt::transparent);
    {
        QPainter painter(&stretched);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(stretched.rect(), pattern);
    }
    // Converted so that both sides have the same pixel format before they are compared as whole
    // images.
    EXPECT_EQ(overlay.convertToFormat(QImage::Format_ARGB32_Premultiplied), stretched);
    // Black holds no highlight: nothing of the pattern shows.
    frame.fill(Qt::black);
    const QImage clear = LVGraphicUtilities().createMaskImageWithJpegData(frame, 248);
    // Samples each seventh pixel in both directions, which is enough for a uniformly black frame
    // and keeps the loop short.
    for (int y = 0; y < clear.height(); y += 7)
        for (int x = 0; x < clear.width(); x += 7)
            ASSERT_EQ(qAlpha(clear.pixel(x, y)), 0) << x << "," << y;
}

// Stretched over a frame of a camera's sizes, the pattern still hatches:
// every small part of an all-white frame shows both stripe and clear ground.
TEST_F(ControlScreens, EveryPartOfABlownOutFrameIsHatched)
{
    // The stretch is different for each size; at the largest one the smoothing has the most room
    // to wash out the stripes.
    for (const QSize size : {QSize(640, 426), QSize(1024, 682), QSize(3840, 2560)}) {
        SCOPED_TRACE(size.width());
        QImage frame(size, QImage::Format_RGB32);
        frame.fill(Qt::white);
        const QImage overlay = LVGraphicUtilities().createMaskImageWithJpegData(frame, 248);
        ASSERT_EQ(overlay.size(), size);
        const int block = 96;
        // Whole blocks are checked; a remainder at the right and bottom edge is left out. At 640
        // by 426 that is 6 by 4 blocks, leaving 64 columns and 42 rows.
        for (int by = 0; by + block <= size.height(); by += block)
            for (int bx = 0; bx + block <= size.width(); bx += block) {
                // Full opacity counts as stripe and full transparency as ground. The
                // half-transparent pixels along smoothed edges count for neither, so a blurred
                // pattern fails.
                bool stripe = false, ground = false;
                // The search ends after the first row by which both kinds have been seen, which
                // saves most of the work on large frames.
                for (int y = by; y < by + block && !(stripe && ground); ++y)
                    for (int x = bx; x < bx + block; ++x) {
                        const int a = qAlpha(overlay.pixel(x, y));
                        stripe = stripe || a == 255;
                        ground = ground || a == 0;
                    }
                ASSERT_TRUE(stripe && ground) << "block at " << bx << "," << by;
            }
    }
}

TEST_F(ControlScreens, ExternalBordersSitOutsideTheView)
{
    QWidget parent;
    parent.resize(400, 300);
    // Siblings are stacked in the order they are made, so the view starts with one neighbour below
    // it and one above.
    auto* below = new QWidget(&parent);
    auto* view = new platform::ui::View(&parent);
    auto* above = new QWidget(&parent);
    view->setGeometry(100, 50, 100, 50);
    parent.show(); // a hidden widget's moves reach it only when shown
    EXPECT_EQ(view->addExternalBorder(10, Palette::transparency_50Color()), nullptr); // no layer yet
    EXPECT_TRUE(view->externalBorders().empty());
    // The border gives the view the layer that the refused call above was lacking.
    view->addBorder(2, Palette::colorC8());
    QWidget* band = view->addExternalBorder(10, Palette::transparency_50Color());
    ASSERT_NE(band, nullptr);
    // The band reaches 10 points past the view on each side: 100 - 10, 50 - 10, 100 + 20 and 50 +
    // 20.
    EXPECT_EQ(band->geometry(), QRect(90, 40, 120, 70));
    // Stacked directly under its view: over what lies below the view, under what lies above it.
    const QObjectList order = parent.children();
    // The order of a parent's children is their stacking order, lowest first, so neighbouring
    // indices mean that nothing lies in between.
    EXPECT_EQ(order.indexOf(band) + 1, order.indexOf(view));
    EXPECT_LT(order.indexOf(below), order.indexOf(band));
    EXPECT_GT(order.indexOf(above), order.indexOf(view));
    QWidget* wide = view->addExternalBorder(platform::ui::View::kExternalBorderWidth, Palette::transparency_50Color());
    EXPECT_EQ(view->externalBorders(), (std::vector<QWidget*> {wide, band})); // the later one lowest
    // Raising moves the view to the top of its siblings. The band has to follow, or the sibling
    // above would come to lie between them.
    view->raise();
    EXPECT_EQ(parent.children().indexOf(band) + 1, parent.children().indexOf(view));
    // The band is a sibling and not a child, so Qt does not hide, show or move it along with the
    // view; the view has to do that.
    view->hide();
    EXPECT_TRUE(band->isHidden());
    view->show();
    EXPECT_FALSE(band->isHidden());
    view->move(150, 80); // the band moves with its view
    EXPECT_EQ(band->geometry(), QRect(140, 70, 120, 70));
    // It keeps its size and stays at the view's lower left, its origin.
    view->setGeometry(150, 80, 140, 50);
    EXPECT_EQ(band->geometry(), QRect(140, 70, 120, 70));
    // The lower edge stays at 50 + 80 = 130, as it was at 80 + 50, so the band does not move
    // although the view's top does.
    view->setGeometry(150, 50, 140, 80); // grown upwards: the origin stays
    EXPECT_EQ(band->geometry(), QRect(140, 70, 120, 70));
    // Now the lower edge goes from 130 to 160, and the band follows by the same 30 points, from 70
    // to 100.
    view->setGeometry(150, 80, 140, 80);
    EXPECT_EQ(band->geometry(), QRect(140, 100, 120, 70));
    view->removeExternalBorders();
    EXPECT_TRUE(view->externalBorders().empty());
    platform::ui::View lonely; // no parent: nothing to place a band in
    // The border is there this time, so the refusal below comes from the missing parent alone.
    lonely.addBorder(1, Palette::colorC8());
    EXPECT_EQ(lonely.addExternalBorder(5, Palette::transparency_50Color()), nullptr);
}

// Without arguments the band is 220 points of half-transparent black.
TEST_F(ControlScreens, AnExternalBorderHasItsDefaults)
{
    // Draws the same scene twice, once with the defaults and once with the values written out, so
    // the comparison covers colour as well as size.
    const auto framed = [](bool defaults) {
        QWidget parent;
        parent.resize(600, 600);
        // A white ground makes the half-transparent band visible; over a dark one its opacity
        // could change unnoticed.
        QPalette white;
        white.setColor(QPalette::Window, Qt::white);
        parent.setPalette(white);
        parent.setAutoFillBackground(true);
        auto* view = new platform::ui::View(&parent);
        view->setGeometry(250, 250, 100, 100);
        view->addBorder(1, Palette::colorC8());
        QWidget* band = defaults ? view->addExternalBorder()
                                 : view->addExternalBorder(220, Palette::transparency_50Color());
        // 250 - 220 = 30 and 100 + 2 * 220 = 540. A missing band is compared as an empty
        // rectangle, so the test fails without following a null pointer.
        EXPECT_EQ(band ? band->geometry() : QRect(), QRect(30, 30, 540, 540));
        return parent.grab().toImage();
    };
    EXPECT_EQ(framed(true), framed(false));
}

TEST_F(ControlScreens, SlidersWithTicksAndTheWheel)
{
    for (double scale : {1.0, 1.5}) {
        QWidget* p = panel();
        auto* exposure = new CustomSlider;
        exposure->awakeFromLayout();
        exposure->setMinValue(-3);
        exposure->setMaxValue(3);
        // 19 ticks make 18 gaps over a range of 6, thirds of a unit. Two short ticks lie between
        // the whole ones, and zero is the tenth tick, index 9.
        exposure->setNumberOfTickMarks(19);
        exposure->tickSteps = 2;
        exposure->tickZeroSteps = 9;
        exposure->setValue(0);
        exposure->setFixedSize(240, 30);
        place(p, exposure, 0, 0, "third steps, zero in the middle");
        auto* moved = new CustomSlider;
        moved->awakeFromLayout();
        moved->setNumberOfTickMarks(11);
        moved->tickSteps = 0;
        moved->setValue(20);
        moved->setFixedSize(240, 30);
        moved->grab(); // the first drawing captures the start place
        // The value must change after that first drawing; otherwise 70 would be taken as the start
        // place and the arrow would not mark 20.
        moved->setValue(70);
        place(p, moved, 1, 0, "moved from 20 to 70: the arrow marks 20");
        auto* tinted = new CustomSlider;
        tinted->awakeFromLayout();
        tinted->barColor = Palette::Color_Slider();
        tinted->isDrawNOTickMark = true;
        tinted->setNumberOfTickMarks(5);
        tinted->setValue(50);
        tinted->setFixedSize(240, 30);
        place(p, tinted, 2, 0, "colour track, no ticks");
        // Unlike the buttons, the slider is laid out the same at both sizes, so the scale is
        // handed to the drawing.
        EXPECT_TRUE(screens::save(*p, scale == 1.0 ? "slider" : "slider@150", scale));
        // Checked after saving, because saving draws the slider. The 8 points are the same
        // distance the tick calculation adds to the zero tick's position.
        EXPECT_NEAR(exposure->tickZeroXPosition, exposure->rectOfTickMarkAtIndex(9).minX() + 8, 1e-9);
        ASSERT_TRUE(moved->currentKnobRect());
        delete p;
    }
}

// Each tick is stroked (one point wide) and then filled: a zero-length tick
// still leaves its mark, and a tick covers a point more than its rectangle.
TEST_F(ControlScreens, TicksAreStrokedThenFilled)
{
    // Counts the reddish pixels of a slider whose bar is red and whose knob is blue. The arrow is
    // turned off, so nothing else disturbs the count.
    const auto markedPixels = [](int ticks, bool zeroLength) {
        CustomSlider slider;
        slider.awakeFromLayout();
        slider.barColor = platform::ui::Color::components(1, 0, 0);
        slider.knobColor = platform::ui::Color::components(0, 0, 1);
        slider.isKelvinDrawDownArrow = false;
        slider.isDrawNOTickMark = zeroLength;
        slider.setNumberOfTickMarks(ticks);
        slider.setValue(0);
        slider.setFixedSize(240, 30);
        const QImage image = slider.grab().toImage();
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // The margin of 60 over green and blue lets pixels count that are partly blended
                // at an edge, while greys do not.
                red += c.red() - c.green() > 60 && c.red() - c.blue() > 60;
            }
        return red;
    };
    // The bar is red as well, so its own pixels are measured without ticks and subtracted.
    const int bare = markedPixels(0, false);
    // Five zero-length ticks, the first and last on the bar: the three inner
    // ones are each a line of 3 points and the stroke's half point each side.
    EXPECT_GE(markedPixels(5, true) - bare, 3 * 4) << "zero-length ticks draw nothing";
}

TEST_F(ControlScreens, TheWheelMovesTheSliderAndStopsThere)
{
    // Counts the wheel events that get through to the parent, which happens when the slider leaves
    // one unaccepted.
    struct Parent : QWidget {
        int wheels = 0;
        void wheelEvent(QWheelEvent* e) override { ++wheels, e->accept(); }
    } parent;
    auto* slider = new CustomSlider(&parent);
    slider->awakeFromLayout();
    slider->setValue(50);
    int actions = 0;
    slider->setAction([&](platform::ui::Slider&) { ++actions; });
    // A notch is 120 units in Qt, so 240 stands for two.
    QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    using solvane::applog::Level;
    CapturedLog log;
    QApplication::sendEvent(slider, &e);
    // The default range is 0 to 100, so two notches of a hundredth each lead from 50 to 52.
    EXPECT_EQ(slider->value(), 52); // two notches, a hundredth of the range each
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(parent.wheels, 0);
    // The new value is logged before the old one, which the slider still holds at that point. The
    // third line appears when the change is carried out.
    EXPECT_EQ(log.lines, (CapturedLog::Lines {{Level::debug, "Value -------->52.000000"},
                             {Level::debug, " self.floatValue -------->50.000000"}, {Level::debug, " Timer called  -------->"}}));
    // A range of one value: only the two value lines.
    log.lines.clear();
    // Both ends are put at the current value, so the value stays valid while the range loses its
    // width.
    slider->setMinValue(52);
    slider->setMaxValue(52);
    QApplication::sendEvent(slider, &e);
    EXPECT_EQ(log.lines, (CapturedLog::Lines {{Level::debug, "Value -------->52.000000"},
                             {Level::debug, " self.floatValue -------->52.000000"}}));
    // Still the one action from before: a wheel event without an outcome does not notify the
    // holder.
    EXPECT_EQ(actions, 1);
    log.lines.clear();
    // Sends the action without touching the value and writes one line of its own.
    slider->actionTo();
    EXPECT_EQ(actions, 2);
    EXPECT_EQ(log.lines, (CapturedLog::Lines {{Level::debug, " Sleder action called -------->"}}));
    log.lines.clear();
    // A disabled slider does not even log, so the event is turned away before any value is worked
    // out.
    slider->setEnabled(false);
    QApplication::sendEvent(slider, &e);
    EXPECT_EQ(slider->value(), 52);
    EXPECT_TRUE(log.lines.empty());
}

// A linear slider at its end stays there: each notch further sets it to the
// end again and sends the action again.
TEST_F(ControlScreens, TheWheelKeepsALinearSliderWithinItsRange)
{
    CustomSlider slider;
    slider.awakeFromLayout();
    // The first event asks for 99 + 2 = 101, the second for 100 + 2 = 102. The wheel calculation
    // itself does not clamp; the slider does when the value is set.
    slider.setValue(99);
    int actions = 0;
    std::vector<double> seen;
    slider.setAction([&](platform::ui::Slider& s) { ++actions, seen.push_back(s.value()); });
    QWheelEvent up(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(&slider, &up);
    // The value is already 100, yet the action goes out again, so a holder cannot take an action
    // as proof of a change.
    QApplication::sendEvent(&slider, &up);
    EXPECT_EQ(actions, 2);
    EXPECT_EQ(seen, (std::vector<double> {100, 100}));
    slider.setValue(1);
    QWheelEvent down(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(&slider, &down);
    // 1 - 2 = -1 is held at the lower end.
    EXPECT_EQ(slider.value(), 0);
}

// Keys move a slider only when its holder asks: one tick per arrow key (a
// hundredth of the range without ticks), Home and End to the ends, held in
// the range, the action sent even when the value stays, and the action knows
// it runs for a key.
TEST_F(ControlScreens, KeysStepASliderThatTakesThem)
{
    // The event is sent straight to the widget, so the test does not depend on which window has
    // the keyboard focus.
    const auto press = [](QWidget& w, Qt::Key key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&w, &e);
    };
    CustomSlider slider;
    slider.awakeFromLayout();
    slider.setValue(50);
    std::vector<std::pair<double, bool>> seen;
    // The flag is read inside the action, because that is the time for which it holds.
    slider.setAction([&](platform::ui::Slider& s) { seen.emplace_back(s.value(), slider.isKeyChange()); });
    press(slider, Qt::Key_Right);
    EXPECT_TRUE(seen.empty()) << "a slider that does not take keys";
    EXPECT_EQ(slider.value(), 50);

    slider.takesKeys = true;
    struct Case {
        int ticks;
        double from;
        Qt::Key key;
        double to;
    };
    // Without ticks a step is 1, and the value is not snapped: 50.5 goes to 51.5. With 11 ticks a
    // step is 100 / 10 = 10, so 95 would reach 105 and is held at 100. At an end the value stays.
    const Case cases[] = {{0, 50, Qt::Key_Right, 51}, {0, 50, Qt::Key_Down, 49}, {0, 50.5, Qt::Key_Up, 51.5},
        {0, 99.5, Qt::Key_Right, 100}, {0, 100, Qt::Key_Up, 100}, {0, 0, Qt::Key_Left, 0}, {0, 30, Qt::Key_Home, 0},
        {0, 30, Qt::Key_End, 100}, {11, 50, Qt::Key_Left, 40}, {11, 95, Qt::Key_Right, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ticks << " ticks, " << c.from << " key " << c.key);
        slider.setNumberOfTickMarks(c.ticks);
        slider.setValue(c.from);
        // Cleared after the setup, so that what is counted below comes from the key press.
        seen.clear();
        press(slider, c.key);
        EXPECT_DOUBLE_EQ(slider.value(), c.to);
        // One action per key, also when the value stays at an end. A failure stops here because
        // the first entry is read next.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_DOUBLE_EQ(seen[0].first, c.to);
        EXPECT_TRUE(seen[0].second);
    }
    EXPECT_FALSE(slider.isKeyChange());
    seen.clear();
    // An action sent from code has the flag off. It is the single entry expected at the end, with
    // the 100 left by the last case; the letter key and the disabled slider add nothing.
    slider.sendAction();
    press(slider, Qt::Key_A); // not a slider key
    slider.setEnabled(false);
    press(slider, Qt::Key_Right);
    EXPECT_EQ(seen, (std::vector<std::pair<double, bool>> {{100, false}}));
}

// The slider's timer is its holder's to start; what changes the value now or
// sends the action stops it, and a wheel event that changes nothing does not.
TEST_F(ControlScreens, TheSlidersTimerStopsWhenTheValueOrActionGoesOut)
{
    CustomSlider slider;
    slider.awakeFromLayout();
    slider.setValue(50);
    // Being set up and given a value does not start the timer.
    EXPECT_FALSE(slider.timer.isActive());
    QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    CapturedLog log;
    // A minute is far longer than the test runs, so an inactive timer means that it was stopped,
    // not that it fired.
    slider.timer.start(60000);
    QApplication::sendEvent(&slider, &e);
    EXPECT_EQ(slider.value(), 51);
    EXPECT_FALSE(slider.timer.isActive()) << "a wheel change";
    // A range of one value again, so that the same event has no outcome and must leave the running
    // timer alone.
    slider.setMinValue(51);
    slider.setMaxValue(51);
    slider.timer.start(60000);
    QApplication::sendEvent(&slider, &e);
    EXPECT_TRUE(slider.timer.isActive()) << "a wheel event that changes nothing";
    slider.actionTo();
    EXPECT_FALSE(slider.timer.isActive()) << "actionTo";
}

namespace {

// Collects, in order, the names of two notifications while it lives. The observers hold a pointer
// to this object, so it must stay where it was made and must not be copied.
struct Recorder {
    std::vector<std::string> names;
    std::vector<platform::NotificationCenter::ObserverId> ids;
    Recorder()
    {
        for (auto n : {Constants::closeTopPopUpNotify, Constants::closeShootingButtonPopUpNotify})
            ids.push_back(platform::NotificationCenter::defaultCenter().addObserver(
                std::string(n), nullptr, [this](const platform::Notification& note) { names.push_back(note.name); }));
    }
    // Observers left behind would write into a destroyed object at the next post.
    ~Recorder()
    {
        for (auto id : ids)
            platform::NotificationCenter::defaultCenter().removeObserver(id);
    }
};

// Runs the main loop until a turn handles nothing within 20 milliseconds. Tests call it after a
// post whose effect arrives through the main queue.
void drainMainQueue()
{
    while (platform::RunLoop::main().runOnce(std::chrono::milliseconds(20)) == platform::RunLoop::RunResult::handledSource) {
    }
}

// A section header's window: it keeps the top constant and counts the rest.
struct HeaderWindowDouble : HeaderWindow {
    void setTopConstraintConstant(double c) override { topConstant = c; }
    void markStackNeedsDisplay() override { ++stackMarks; }
    void focusOverlayButton() override { ++overlayFocuses; }
    // Starts at a value the header never sets in these tests, so a set 0 can be told from no call.
    double topConstant = -1;
    int stackMarks = 0;
    int overlayFocuses = 0;
};

} // namespace

TEST_F(ControlScreens, SectionHeaderFoldsThroughItsHost)
{
    delegate.hasRestore = true;
    delegate.restore[AppDelegateState::RestoreFlag::isBottomArrow] = false;
    HeaderWindowDouble window;
    // The title key also decides which notification a fold posts: this header closes the top
    // pop-ups, the one made further down the pop-ups of the shooting buttons.
    HeaderViewController header(window, "IDS_CONNECTIONSETTINSPANEVC_HEADER_TITLE");
    int disclosed = 0;
    header.disclose = [&] { ++disclosed; };
    // A reference, so each check below sees the window's current value.
    const double& topConstant = window.topConstant;

    // While shooting, a press just clears the clicked flag: nothing is disclosed and the window
    // stays as it was.
    delegate.buttonsClicked = true;
    delegate.shooting = true;
    header.showHidePressed();
    EXPECT_FALSE(delegate.buttonsClicked);
    EXPECT_EQ(disclosed, 0);
    EXPECT_EQ(topConstant, -1);
    delegate.shooting = false;
    // With this flag on, the press moves the window's top constant to 0 instead of disclosing the
    // section.
    delegate.restore[AppDelegateState::RestoreFlag::isBottomArrow] = true;
    header.showHidePressed();
    EXPECT_EQ(topConstant, 0);
    EXPECT_EQ(disclosed, 0);
    delegate.restore[AppDelegateState::RestoreFlag::isBottomArrow] = false;
    EXPECT_EQ(window.stackMarks, 0);
    header.showHidePressed();
    EXPECT_EQ(disclosed, 1);
    EXPECT_EQ(window.stackMarks, 1); // a fold redraws the stack

    // Made after the presses, so that it records what update() posts and nothing from before.
    Recorder posts;
    delegate.restore[AppDelegateState::RestoreFlag::isConnectionPane] = false;
    header.update(StateValue::off);
    EXPECT_FALSE(header.headerSeperator->isHidden());
    // Read straight after the call: these notifications are delivered while update() runs, without
    // a turn of the main loop.
    EXPECT_EQ(posts.names, std::vector<std::string>({"closeTopPopUpNotify"}));
    // Unfolding hides the separator and posts nothing, so the count stays at one.
    delegate.restore[AppDelegateState::RestoreFlag::isConnectionPane] = true;
    header.update(StateValue::on);
    EXPECT_TRUE(header.headerSeperator->isHidden());
    EXPECT_EQ(posts.names.size(), 1u);

    HeaderViewController shooting(window, "IDS_SHOOTINGSETTINGSPANEVC_HEADER_TITLE");
    delegate.restore[AppDelegateState::RestoreFlag::isShootingSetting] = false;
    shooting.update(StateValue::off);
    EXPECT_EQ(posts.names.back(), "closeShootingButtonPopUpNotify");

    // An open modal window hands the keyboard focus to the window's cover.
    header.updateUIforAboutOption();
    EXPECT_EQ(window.overlayFocuses, 0);
    // The flag is looked at when the call is made, so opening the modal window alone changes
    // nothing until the header updates.
    delegate.modalOpen = true;
    header.updateUIforAboutOption();
    EXPECT_EQ(window.overlayFocuses, 1);
    delegate.modalOpen = false;
}

TEST_F(ControlScreens, SectionHeaderDimsWhileShooting)
{
    HeaderWindowDouble window;
    HeaderViewController header(window, "Shutter");
    delegate.shooting = true;
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::timerShootingNotif));
    // The header reacts on the main queue; without this turn the buttons would still be enabled
    // when they are checked.
    drainMainQueue();
    EXPECT_FALSE(header.showHideButton->isEnabled());
    EXPECT_FALSE(header.showHideBarButton->isEnabled());
    delegate.shooting = false;
    // The same notification serves both directions: the header reads whether shooting goes on at
    // that time, so a second post enables the buttons again.
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::timerShootingNotif));
    drainMainQueue();
    EXPECT_TRUE(header.showHideButton->isEnabled());
    // The two reasons for dimming have different strengths, 0.7 for a modal window and 0.5 while
    // shooting.
    EXPECT_EQ(headerLookForModal(true).foldButtonAlpha, 0.7);
    EXPECT_EQ(headerLookWhileShooting(true).foldButtonAlpha, 0.5);
}

TEST_F(ControlScreens, SectionHeaderBarButtonCoversTheWholeHeader)
{
    HeaderWindowDouble window;
    HeaderViewController header(window, "Shutter");
    // After the first showing the header grows in both directions and then shrinks, so the bar
    // button has to follow later sizes and not just the first.
    for (const QSize size : {QSize(400, 30), QSize(600, 45), QSize(250, 30)}) {
        header.resize(size);
        header.show();
        // Lets pending resize and layout events arrive before the geometry is read.
        QApplication::processEvents();
        EXPECT_EQ(header.showHideBarButton->geometry(), header.rect()) << size.width() << "x" << size.height();
    }
}

TEST_F(ControlScreens, SectionHeadersAtBothSizes)
{
    delegate.hasRestore = true;
    // Declared outside the loop because the headers keep using it; they are deleted with each
    // panel while it still exists.
    HeaderWindowDouble window;
    for (bool view150 : {false, true}) {
        delegate.view150 = view150;
        const double scale = view150 ? 1.5 : 1.0;
        QWidget* p = panel();
        auto* unfolded = new HeaderViewController(window, "Connection settings");
        unfolded->update(StateValue::on);
        unfolded->setFixedWidth(int(400 * scale));
        place(p, unfolded, 0, 0, "unfolded");
        auto* folded = new HeaderViewController(window, "Shooting settings");
        folded->update(StateValue::off);
        folded->setFixedWidth(int(400 * scale));
        place(p, folded, 1, 0, "folded");
        EXPECT_TRUE(screens::save(*p, view150 ? "section-header@150" : "section-header"));
        delete p;
    }
}

TEST_F(ControlScreens, WheelOverAScrollLockedViewMovesNothing)
{
    platform::ui::ScrollView outer;
    // Scrolling is locked by default, so the outer view is released here while the inner one keeps
    // the lock for the first event.
    outer.disableScroll = false;
    outer.resize(200, 100);
    auto* outerContent = new QWidget;
    outerContent->resize(200, 1000);
    auto* layout = new QVBoxLayout(outerContent);
    auto* inner = new platform::ui::ScrollView;
    inner->setFixedSize(180, 80);
    auto* innerContent = new QWidget;
    // Both contents are ten times as high as their views, so a scroll bar that stays at 0 shows
    // the lock and not a lack of room.
    innerContent->resize(180, 800);
    inner->setWidget(innerContent);
    layout->addWidget(inner);
    outer.setWidget(outerContent);
    outer.show();
    QWheelEvent e(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(inner->viewport(), &e);
    EXPECT_EQ(inner->verticalScrollBar()->value(), 0);
    // The locked view has to swallow the event. If it passed the event on, the outer view, which
    // may scroll, would move instead.
    EXPECT_EQ(outer.verticalScrollBar()->value(), 0);
    inner->disableScroll = false;
    QWheelEvent again(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(inner->viewport(), &again);
    EXPECT_GT(inner->verticalScrollBar()->value(), 0);
    // Once released, the inner view takes the event for itself and the outer one still stays.
    EXPECT_EQ(outer.verticalScrollBar()->value(), 0);
}

TEST_F(ControlScreens, OpaqueScrollerAtBothSizes)
{
    for (double scale : {1.0, 1.5}) {
        QWidget* p = panel();
        auto* bar = new OpaqGridScroller(Qt::Vertical);
        // Red is easy to recognise, so the corner pixel below can tell whether the background set
        // by hand was drawn.
        bar->background = platform::ui::Color::components(1, 0, 0); // replaced by the pattern at every drawing
        bar->setRange(0, 100);
        bar->setPageStep(30);
        bar->setValue(40);
        bar->setFixedSize(14, 160);
        place(p, bar, 0, 0, "grid scroller");
        EXPECT_TRUE(screens::save(*p, scale == 1.0 ? "scroller" : "scroller@150", scale));
        const QImage drawn = bar->grab().toImage();
        const QColor corner = drawn.pixelColor(1, 1);
        EXPECT_FALSE(corner.red() > 200 && corner.green() < 60) << "the set background stayed";
        // The drawing also changes the member itself, so a colour assigned by a holder does not
        // last.
        EXPECT_TRUE(bar->background && bar->background->isPattern());
        delete p;
    }
}

TEST_F(ControlScreens, LayoutsGiveTheLastViewOfTheirType)
{
    LayoutRegistry registry;
    EXPECT_EQ(SpotWBResultView::createFromNib(registry), nullptr); // no layout
    SpotWBResultView* second = nullptr;
    // Two views of the wanted type with another widget between them: taking the first, or the last
    // widget of any type, could not both pass. The builder runs when a view is asked for.
    registry.add("SpotWBResultView", [&] {
        std::vector<std::unique_ptr<QWidget>> v;
        v.push_back(std::make_unique<SpotWBResultView>());
        v.push_back(std::make_unique<QWidget>());
        auto last = std::make_unique<SpotWBResultView>();
        // The address is kept for the comparison. It stays valid because ownership passes on to
        // the returned view and the object itself does not move.
        second = last.get();
        v.push_back(std::move(last));
        return v;
    });
    const auto view = SpotWBResultView::createFromNib(registry);
    EXPECT_EQ(view.get(), second);
    LayoutRegistry other;
    other.add("SpotWBResultView", [] {
        std::vector<std::unique_ptr<QWidget>> v;
        v.push_back(std::make_unique<QWidget>());
        return v;
    });
    // A layout that exists but holds no view of the type gives the same null as no layout, so
    // callers check for one case.
    EXPECT_EQ(SpotWBResultView::createFromNib(other), nullptr);
    SpotWBResultView inCode;
    // The label is filled in by a layout; a view made in code has none, so the pointer must be
    // checked before use.
    EXPECT_EQ(inCode.resultLable, nullptr);
}

TEST_F(ControlScreens, ChoiceRowsAndGridItemsAtBothSizes)
{
    for (bool view150 : {false, true}) {
        delegate.view150 = view150;
        const double scale = view150 ? 1.5 : 1.0;
        QWidget* p = panel();
        auto* row = new RadioButtontableCell;
        row->radioButton->setTitle("Standard");
        row->radioButton->setText("Standard", Palette::buttonTextNormalColor(), 13);
        row->radioButton->setImagePosition(platform::ui::Button::ImagePosition::imageLeft);
        row->radioButton->setImageName("headerDisclosure_off");
        // Sizes are cut to whole pixels, here 330 by 42 at 150 %.
        row->setFixedSize(int(220 * scale), int(28 * scale));
        place(p, row, 0, 0, "choice row");
        auto* item = new GridCollectionItem;
        item->setFixedSize(int(60 * scale), int(40 * scale));
        place(p, item, 0, 1, "grid item");
        EXPECT_TRUE(screens::save(*p, view150 ? "small-views@150" : "small-views"));
        delete p;
    }
}

// A shown button is painted once or twice, not again after every paint (it
// kept the main thread busy while the application sat idle).
TEST_F(ControlScreens, AShownButtonIsNotPaintedOverAndOver)
{
    // Counts each paint and then lets the real button do the painting, so the button behaves as it
    // does in the application.
    struct Counting : NSButton_Hover {
        int paints = 0;
        void paintEvent(QPaintEvent* e) override
        {
            ++paints;
            NSButton_Hover::paintEvent(e);
        }
    } button;
    button.setTitle("Release");
    // A padding other than zero, so that the painting has to take it into account.
    button.horizontalImagePadding = 2;
    button.resize(90, 30);
    button.show();
    QElapsedTimer clock;
    clock.start();
    // Events are handled for 300 milliseconds. A button that asked for another paint from within
    // its own would exceed the limit of 3 many times over in that time.
    while (clock.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The lower bound guards the upper one: a button that was never painted would pass that too.
    EXPECT_GE(button.paints, 1);
    EXPECT_LE(button.paints, 3);
}

TEST_F(ControlScreens, PaddedCellShiftsOnlyWhatItPads)
{
    // Two buttons with the same title, colours and size; just the second gets a cell, so any
    // difference in the pictures is the cell's doing.
    NSButton_Hover plain;
    plain.setTitle("Title");
    plain.setBackgroundColor(Palette::buttonNormalColor());
    plain.setTitleTextColor(Palette::buttonTextNormalColor());
    plain.resize(90, 30);
    NSButton_Hover padded;
    padded.setTitle("Title");
    padded.setBackgroundColor(Palette::buttonNormalColor());
    padded.setTitleTextColor(Palette::buttonTextNormalColor());
    padded.resize(90, 30);
    // The cell works on a button that exists already, and its paddings reach the button when
    // apply() is called, which is why it is called again after the change below.
    CustomNSButtonCell cell(padded);
    cell.apply();
    EXPECT_EQ(plain.grab().toImage(), padded.grab().toImage()); // zero paddings: the same picture
    cell.textPaddingTop = 5;
    cell.apply();
    EXPECT_NE(plain.grab().toImage(), padded.grab().toImage());
    EXPECT_EQ(padded.contentPaddings().textTop, 5);
    // The text padding must not spill over into the image's, which is still 0.
    EXPECT_EQ(padded.contentPaddings().imageTop, 0);
}

TEST_F(ControlScreens, EveryImageTheCodeNamesIsDrawn)
{
    std::vector<std::string> names = {
        HoverButtonLogic::kHoverImage, HoverButtonLogic::kNormalImage, HoverButtonLogic::kCurrentImage,
        "buttonbtn_bgsetting_btn-pressed", "LevelIndicator_0", "LevelIndicator_Full", "LevelIndicator_0_150",
        "LevelIndicator_Full_150", "LiveView_HighlightBlendImage_Slash", "headerDisclosure_on", "headerDisclosure_off",
        "headerDisclosure_on_150", "headerDisclosure_off_150", "AppIcon",
    };
// Palette.def lists the colours as macro calls, and this test decides what each call becomes.
// Plain colours expand to nothing and a pattern adds its picture's name, so a pattern added to the
// palette is checked without a change here.
#define HEX(name, value)
#define COMPONENTS(name, r, g, b, a)
#define PATTERN(name, image) names.push_back(image);
#include "app/shared/Palette.def"
#undef HEX
#undef COMPONENTS
#undef PATTERN
    auto& store = platform::ui::ImageStore::shared();
    for (const auto& n : names) {
        // Two conditions per name: the store knows it, and its picture can really be loaded.
        // Neither stops the loop, so one run reports all missing pictures.
        EXPECT_TRUE(store.contains(n)) << n;
        EXPECT_FALSE(store.image(n).isNull()) << n;
    }
}
