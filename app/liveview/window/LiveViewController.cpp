/*
 * Runs the compact live-view window: it builds the widgets, starts and stops the camera's live
 * view, draws each frame with its overlays, and turns presses and clicks into camera work. The
 * constructor lays out the widgets, viewDidLoad subscribes to notices and queues the start, and
 * viewWillDisappear queues the stop. Each frame notice leads to updateLiveViewData, which replaces
 * the picture, the focus and zoom areas and the grid. Camera work goes out through tasks_, and its
 * results return to the widgets through onMain, which drops them once the screen is gone. The grid
 * settings in controls_ are written by the pop-ups and read with the next frame.
 */
#include "app/liveview/window/LiveViewController.h"
#include "app/model/DeviceDetails.h"
#include "app/model/SettingNumbers.h"
#include "app/model/areas/ImageDetails.h"
#include "app/model/areas/IntervalDetails.h"
#include "app/model/areas/LiveViewDetails.h"
#include "app/model/areas/MovieDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/shared/AppLog.h"

#include "app/bridge/TrovNotifications.h"
#include "app/controls/CustomSlider.h"
#include "app/controls/NSButton_Hover.h"
#include "app/shared/Constants.h"
#include "app/shared/Palette.h"
#include "app/shared/lang/HvLocalizedString.h"
#include "app/utilities/AppState.h"

#include "platform/ui/ColorQt.h"
#include "platform/ui/GeometryQt.h"

#include <QAbstractItemView>
#include <QMouseEvent>

#include <cmath>
#include <filesystem>
#include <utility>

namespace solvane::liveview {
namespace {

using platform::ui::Color;

constexpr const char* kAFOffImage = "Icon_shootare_AF_OFF";
constexpr const char* kAFOnImage = "AF-ON_Normal";
constexpr const char* kMovieRecordingImage = "movieshutter";
constexpr const char* kMovieIdleImage = "Icon_Video_Rec_Shoot";
// The live view's still-or-movie selector on movie.
constexpr std::int32_t kMovieSelectorIndex = 1;

// Sizes at 100 %; the 150 % screen multiplies them.
constexpr double kWidth = 900, kHeight = 560;

// The notice carries its name alone, with no sender and no data, so a listener has to fetch the
// state it needs.
void post(std::string_view name) { platform::NotificationCenter::defaultCenter().post(std::string(name)); }

// The colours are bytes scaled to the range 0 to 1: 0x56 is 86, and 86 / 255 is about 0.34.
NSButton_Hover* button(QWidget* parent, const char* name)
{
    auto* b = new NSButton_Hover(parent);
    b->setObjectName(name);
    b->setBackgroundColor(Color::components(0x56 / 255.0, 0x56 / 255.0, 0x56 / 255.0));
    b->setBorder(1, Color::components(0x6A / 255.0, 0x6A / 255.0, 0x6A / 255.0));
    return b;
}

} // namespace

// The camera getter is moved into camera_ and tasks_ then copies it from there. Members are
// initialised in the order the class declares them, so controller_ and camera_ have to be declared
// before tasks_.
LiveViewController::LiveViewController(bool view150, CompactLiveViewHost& host, camera::CameraLink& link,
    camera::LiveViewCamera* controller, std::function<std::shared_ptr<bridge::DeviceDetails>()> camera,
    utilities::AppState* app, QWidget* parent)
    : QWidget(parent)
    , scale_(view150 ? 1.5 : 1.0)
    , host_(host)
    , controller_(controller)
    , camera_(std::move(camera))
    , app_(app)
    , tasks_(link, controller_, camera_)
{
    const double s = scale_;
    resize(int(kWidth * s), int(kHeight * s));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x1e, 0x1e, 0x1e));
    setPalette(pal);

    mainImageView_ = new FrameImageView(this);
    mainImageView_->setObjectName("mainImageView");
    mainImageView_->setBackgroundColor(Color::components(0, 0, 0));
    // The grid is a child of the image view, so its frame is given in that view's own coordinates,
    // the same ones imageRect uses.
    Overlayer_ = new GridView(mainImageView_);
    Overlayer_->setFrame({}); // nothing until the first frame places it
    zoomImageView_ = new platform::ui::View(this);
    zoomImageView_->setObjectName("zoomImageView");
    zoomImageView_->setBackgroundColor(Color::components(0x33 / 255.0, 0x33 / 255.0, 0x33 / 255.0));
    controllsView_ = new platform::ui::View(this);
    controllsView_->setObjectName("controllsView");
    static const char* const kBoxes[] {"AFButtonView", "AFNaturalButtonView", "GridRowButtonView", "GridColButtonView",
        "GridColorButtonView", "GridThicknessButtonView"};
    // What each box chooses, above the choice it shows.
    static const char* const kCaptions[] {"AF", "Natural AF", "Grid rows", "Grid columns", "Grid colour",
        "Grid line thickness"};
    // Position i stands for tag 100 + i throughout: the box names, captions, labels, pop-ups and
    // the choices in compact::popUpItems share one order. Moving an entry in one of them means
    // moving it in all.
    for (std::size_t i = 0; i < popUps_.size(); ++i) {
        buttonViews_[i] = new platform::ui::View(controllsView_);
        buttonViews_[i]->setObjectName(kBoxes[i]);
        captions_[i] = new platform::ui::Label(buttonViews_[i]);
        captions_[i]->setText(kCaptions[i]);
        captions_[i]->setTextColor(platform::ui::toQColor(Palette::Colorsgrey_c8()));
        captions_[i]->setPointSize(8 * s, false);
        labels_[i] = new platform::ui::Label(buttonViews_[i]);
        labels_[i]->setTextColor(Qt::white);
        labels_[i]->setPointSize(12 * s, false);
        popUps_[i] = new platform::ui::PopUpButton(buttonViews_[i]);
        QFont font = popUps_[i]->font();
        font.setPointSizeF(11 * s);
        popUps_[i]->setFont(font);
        // The label beside it shows the choice: the closed pop-up draws only its arrow.
        QPalette closed = popUps_[i]->palette();
        // Copied before the text is made transparent, so the opened list can be given back its
        // visible text colours.
        const QPalette list = closed;
        for (auto role : {QPalette::ButtonText, QPalette::Text})
            closed.setColor(role, Qt::transparent);
        popUps_[i]->setPalette(closed);
        popUps_[i]->view()->setPalette(list);
        // The closed pop-up is only 24 points wide before scaling, too narrow for its entries, so
        // the open list gets a width of its own.
        popUps_[i]->view()->setMinimumWidth(int(140 * s));
        const int tag = compact::kAFPopUpTag + int(i);
        // The tag is captured by value, because the loop variables are gone by the time the user
        // picks something.
        popUps_[i]->setAction(
            [this, tag](platform::ui::PopUpButton& p) { popUpAction(tag, p.indexOfSelectedItem()); });
    }
    gridSlider_ = new CustomSlider(this);
    gridSlider_->setObjectName("gridSlider");
    gridSlider_->setAction([this](platform::ui::Slider& slider) { zoomSliderAction(slider.value()); });
    leftRotationButton_ = button(this, "leftRotationButton");
    rightRotationButton_ = button(this, "rightRotationButton");
    // The larger screen uses its own set of rotation images, told apart by this name ending.
    const std::string size = s > 1 ? "_150" : "";
    leftRotationButton_->setImages("LV_rotateLeft" + size, "LV_rotateLeft_hover" + size, "LV_rotateLeft" + size);
    rightRotationButton_->setImages("LV_rotateRight" + size, "LV_rotateRight_hover" + size, "LV_rotateRight" + size);
    for (auto* b : {leftRotationButton_, rightRotationButton_})
        b->behaviour().ishoverImageChange = true;
    AFShootButton_ = button(this, "AFShootButton");
    ShootingButton_ = button(this, "ShootingButton");
    movieRecordingButton_ = button(this, "movieRecordingButton");
    leftRotationButton_->setAction([this](auto&) { leftRotationAction(); });
    rightRotationButton_->setAction([this](auto&) { rightRotationAction(); });
    // The AF and movie buttons are two-state: the press flips the state the action reads.
    AFShootButton_->setAction([this](NSButton_Hover::Button& b) {
        b.setOn(!b.isOn());
        AFShootingAction();
    });
    ShootingButton_->setAction([this](auto&) { shootButtonAction(); });
    movieRecordingButton_->setAction([this](NSButton_Hover::Button& b) {
        b.setOn(!b.isOn());
        MovingShootingAction();
    });
    // The layout's first looks: AF on (a press switches the camera's AF drive on
    // and offers to switch it off), the release button, the idle movie button.
    AFShootButton_->setOn(true);
    AFShootButton_->setImageName(kAFOnImage);
    ShootingButton_->setImageName("Icon_Single_Shoot");
    movieRecordingButton_->setImageName(kMovieIdleImage);
    leftRotationButton_->setImageName("LV_rotateLeft" + size);
    rightRotationButton_->setImageName("LV_rotateRight" + size);
    for (auto* b : {leftRotationButton_, rightRotationButton_, AFShootButton_, ShootingButton_, movieRecordingButton_})
        b->setImagePosition(platform::ui::Button::ImagePosition::imageOnly);
    infoLabel_ = new platform::ui::Label(this);
    infoLabel_->setObjectName("infoLabel");
    infoLabel_->setTextColor(Qt::white);
    infoLabel_->setPointSize(13 * s, false);
    // Comes last because it places every widget made above. The window is still hidden, and Qt
    // holds back the resize event of a hidden widget until it is shown, so the first layout is
    // done directly.
    layoutViews();
}

// The notice handlers hold a plain pointer to this screen, so they must not outlive it. After a
// completed viewWillDisappear the list is already empty; this covers a screen destroyed before its
// stop was handed back.
LiveViewController::~LiveViewController()
{
    auto& center = platform::NotificationCenter::defaultCenter();
    for (auto id : observers_)
        center.removeObserver(id);
}

// Two coordinate systems meet here: setFrame takes points from the bottom left, setGeometry Qt's
// pixels from the top left. Sizes scale by the fixed scale_, and only the window's height
// stretches the layout. At 100 % and 560 high, the image view is 640 x 470, with 80 points below
// it and 10 above.
void LiveViewController::layoutViews()
{
    const double s = scale_, h = height();
    mainImageView_->setFrame({10 * s, 80 * s, 640 * s, h - 90 * s});
    zoomImageView_->setFrame({670 * s, h - 130 * s, 160 * s, 120 * s});
    controllsView_->setFrame({670 * s, 80 * s, 220 * s, h - 220 * s});
    for (std::size_t i = 0; i < popUps_.size(); ++i) {
        // Boxes are stacked downwards from the top of the control area, 46 points apart. With that
        // area 340 high, the first box starts at 340 - 46 = 294 and the sixth at 340 - 276 = 64.
        platform::ui::setFrame(*buttonViews_[i], {10 * s, controllsView_->height() - (i + 1) * 46 * s, 200 * s, 36 * s});
        // The caption over the choice; the pop-up is only its arrow at the box's right end.
        captions_[i]->setGeometry(int(8 * s), int(1 * s), int(160 * s), int(13 * s));
        labels_[i]->setGeometry(int(8 * s), int(12 * s), int(160 * s), int(23 * s));
        popUps_[i]->setGeometry(int(170 * s), int(5 * s), int(24 * s), int(26 * s));
    }
    platform::ui::setFrame(*gridSlider_, {10 * s, 44 * s, 400 * s, 26 * s});
    NSButton_Hover* const row[] {leftRotationButton_, rightRotationButton_, AFShootButton_, ShootingButton_,
        movieRecordingButton_};
    for (std::size_t i = 0; i < std::size(row); ++i)
        platform::ui::setFrame(*row[i], {(430 + 48.0 * double(i)) * s, 20 * s, 40 * s, 40 * s});
    infoLabel_->setGeometry(int(10 * s), int(h - 36 * s), int(410 * s), int(26 * s));
}

void LiveViewController::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    layoutViews();
}

// The observers are registered before the start is queued, so the first frame's notice finds a
// listener.
void LiveViewController::viewDidLoad()
{
    auto& center = platform::NotificationCenter::defaultCenter();
    observers_.push_back(center.addObserver(std::string(Constants::liveViewNotif), nullptr,
        [this](const platform::Notification&) {
            // The bridge's newest record when the notice is handled, whichever it announced.
            if (controller_)
                updateLiveViewData(controller_->hVLiveViewData());
        }));
    observers_.push_back(center.addObserver(std::string(Constants::movieRecordCompleteEvent), nullptr,
        [this](const auto&) { updateVideoUI(); }));
    // The model is read here on the main thread; the queued work keeps this copy and does not call
    // the getter.
    const auto cx = tasks_.context().withModelNow();
    camera::StartLiveView start;
    // Without a camera model there is nowhere to put the zoom lists, so they are not asked for.
    start.readZoomLists = cx.camera() != nullptr;
    start.done = [this, cx](const camera::LiveViewRead& read) {
        // The lists are handed on before the block below is queued, since that block sizes the
        // slider from the model.
        if (read.zoomLists)
            takeZoomLists(cx, *read.zoomLists);
        cx.onMain([this] {
            setUpUI();
            // The model is fetched again here, because the camera may have changed while the start
            // was running.
            if (const auto d = camera_()) {
                const auto count
                    = d->liveView().liveViewZoomArray ? double(d->liveView().liveViewZoomArray->size()) : 0.0;
                gridSlider_->setMinValue(0);
                // Slider positions are indexes into the zoom list: five entries give 0 to 4.
                gridSlider_->setMaxValue(count - 1);
                gridSlider_->setValue(d->liveView().liveViewZoomCurrentIndex);
                gridSlider_->setEnabled(true);
            }
        });
    };
    tasks_.command(std::move(start));
}

// Only the stop is queued here. The observers stay until it has been carried out, so frames that
// arrive meanwhile are still shown.
void LiveViewController::viewWillDisappear()
{
    applog::info("LiveviewWillDisappear"); // system-log lines, not a terminal's
    camera::StopLiveView stop;
    // The callback touches the screen only inside onMain, because the window may have been
    // destroyed by the time the camera has stopped.
    stop.done = [this, cx = tasks_.context().withModelNow()](const camera::LiveViewRead&) {
        cx.onMain([this] {
            auto& center = platform::NotificationCenter::defaultCenter();
            for (auto id : observers_)
                center.removeObserver(id);
            // Emptied so that the destructor does not remove the same observers a second time.
            observers_.clear();
            host_.enableLiveItem();
            applog::info("Live window Closed");
        });
    };
    tasks_.command(std::move(stop));
}

// Handles the notice that a movie recording is complete. The model's recording flag is cleared
// only if a camera is present; the text and the timer notice follow either way.
void LiveViewController::updateVideoUI()
{
    if (const auto d = camera_())
        d->edit().movie().isMovieRecordingStart = 0;
    tasks_.onMain([this] { infoLabel_->setText("Movie Recording Completed"); });
    post(Constants::timerShootingNotif);
}

void LiveViewController::updateLiveViewData(const std::shared_ptr<const bridge::LiveViewFrame>& frame)
{
    // The bridge hands frames over on the main loop; the frame is held for
    // the whole display, so a newer one arriving cannot free its bytes.
    if (!controller_ || !frame || frame->image.empty())
        return;
    // Kept beyond this call as well: rotate() places the focus area again from this frame's header
    // when no new frame has come.
    frame_ = frame;
    // A frame marked as prepared brings its decoded picture along; any other is decoded here, on
    // the calling thread. Either way the result can be null, and the view is then given no image.
    const auto shown = frame->prepared ? frame->shown : prepareFrame(frame->image);
    mainImageView_->setFrameImage(shown ? shown->image : nullptr);
    const HvLiveViewHeader& header = frame->record.stLiveViewHeader;
    // The focus area and the grid are both placed by the image view's imageRect, so the new
    // picture has to be set before them.
    makeFocusAreaView(header);
    makeZoomAreaView(header);
    Overlayer_->setFrame(mainImageView_->imageRect());
    // The grid turns with the picture: a quarter turn lays its rows across.
    const bool across = std::fmod(std::abs(mainImageView_->boundsRotation()), 180.0) == 90.0;
    // With 3 rows and 5 columns chosen, a picture turned by 90 degrees is drawn with 5 rows and 3
    // columns, so the lines keep their place on the subject.
    Overlayer_->numberOfRow = across ? controls_.numberOfCol : controls_.numberofRow;
    Overlayer_->numberOfCol = across ? controls_.numberofRow : controls_.numberOfCol;
    Overlayer_->tickness = controls_.gridThick;
    Overlayer_->gridLineColor = compact::gridColorNamed(controls_.gridColor);
    // The focus view has just been created anew, and Qt puts a new child on top of its siblings,
    // so the grid has to be raised again with every frame.
    Overlayer_->raise(); // over the focus area
    Overlayer_->setNeedsDisplay();
}

void LiveViewController::makeFocusAreaView(const HvLiveViewHeader& h)
{
    // Other recording states leave the information line alone, so messages from the buttons stay
    // readable.
    if (h.m_MovieRecState == 1)
        setMovieRecordingTime(h);
    // The view is rebuilt for each frame. Deleting it also takes it out of its parent, so one
    // focus area exists at a time; on the first frame the pointer has to be null.
    delete focusView_;
    focusView_ = new platform::ui::View(mainImageView_);
    focusView_->setObjectName("focusView");
    // Clicks pass through the outline; otherwise a click inside the current focus area would land
    // on this view instead of the picture.
    focusView_->setAttribute(Qt::WA_TransparentForMouseEvents);
    focusView_->setFrame(focusAreaFrame(h));
    const auto colour = compact::focusAreaColour(h.m_cFocused);
    focusView_->setBorderWidth(1.0);
    focusView_->setBorderColor(colour == compact::FocusColour::yellow ? Color::components(1, 1, 0)
            : colour == compact::FocusColour::green                   ? Color::components(0, 1, 0)
                                                                      : Color::components(1, 0, 0));
    // A child added to a window that is already visible stays hidden in Qt until it is shown
    // explicitly.
    focusView_->show();
}

void LiveViewController::makeZoomAreaView(const HvLiveViewHeader& h)
{
    delete zoomView_;
    zoomView_ = new platform::ui::View(zoomImageView_);
    zoomView_->setObjectName("zoomView");
    zoomView_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The rectangle marks which part of the whole picture the camera is displaying, so it shrinks
    // as the zoom grows.
    zoomView_->setFrame(compact::zoomAreaRect(h, zoomImageView_->frame()));
    // A 1-point outline in the layer's own border colour, opaque black.
    zoomView_->setBorderWidth(1.0);
    zoomView_->setBorderColor(Color::components(0, 0, 0));
    zoomView_->setBackgroundColor(Color::components(0.5, 0.5, 0.5));
    zoomView_->show();
}

void LiveViewController::setMovieRecordingTime(const HvLiveViewHeader& h)
{
    bool timeUp = false;
    // The remaining time is written first even when it has run out; the stop text further down
    // then replaces it within the same call.
    infoLabel_->setText(compact::recordingTimeText(compact::movieRemainMilliseconds(h), &timeUp));
    // Each frame that still reports the last second stops it again.
    if (!timeUp)
        return;
    // The camera call waits for the camera: it runs off the main thread.
    tasks_.command(camera::StopMovieRecording {});
    // Only the movie button returns to idle: the AF and release buttons keep what the user chose.
    movieRecordingButton_->setOn(false);
    // The button's state was switched off together with its picture, so the next press flips it to
    // on and asks for a new recording.
    movieRecordingButton_->setImageName(kMovieIdleImage);
    infoLabel_->setText("Recording Stop");
    post(Constants::timerShootingNotif);
}

// Runs on the main thread once the live view's start has been carried out, and fills the pop-ups
// and labels from controls_.
void LiveViewController::setUpUI()
{
    const auto grey = Palette::colorC8();
    rangeArray_ = compact::rangeArray();
    gridSlider_->iSdarwDownArrow = false;
    setBorderWidth(*controllsView_, 1.0);
    setBorderColor(*controllsView_, Color::components(1, 1, 1));
    for (std::size_t i = 0; i < popUps_.size(); ++i) {
        const int tag = compact::kAFPopUpTag + int(i);
        setCornerRadius(*buttonViews_[i], 3.0);
        setBorderWidth(*buttonViews_[i], 1.0);
        setBorderColor(*buttonViews_[i], grey);
        showLabel(tag);
        // Emptied first, so that running the setup again does not list every choice twice.
        popUps_[i]->removeAllItems();
        popUps_[i]->addItems(compact::popUpItems(tag));
        // The numeric choices start on "3"; the others on nothing chosen.
        const bool numeric = tag == compact::kGridRowPopUpTag || tag == compact::kGridColPopUpTag
            || tag == compact::kGridThicknessPopUpTag;
        // Index 2 is the third entry, "3", in the number lists. Selecting -1 leaves the other
        // pop-ups without a choice, while their labels still show the text held in controls_.
        popUps_[i]->selectItem(numeric ? 2 : -1);
    }
    leftRotationButton_->setCornerRadius(3.0);
    rightRotationButton_->setCornerRadius(3.0);
}

// The tag has to be between 100 and 105, since nothing here checks it: 103 reads label 3.
// popUpAction tests the range, and setUpUI makes its tags from the array positions.
void LiveViewController::showLabel(int tag)
{
    labels_[static_cast<std::size_t>(tag - compact::kAFPopUpTag)]->setText(controls_.label(tag));
}

void LiveViewController::popUpAction(int tag, int index)
{
    // A refused index leaves controls_ as it was, and the label is then simply written again with
    // the stored text.
    compact::popUpAction(controls_, tag, index);
    if (tag >= compact::kAFPopUpTag && tag <= compact::kGridThicknessPopUpTag)
        showLabel(tag);
}

// The header describes the unturned picture. The area is therefore laid over the upright rectangle
// and then turned about the shown picture's centre: a picture shown 300 x 400 after a quarter turn
// is measured as 400 x 300 first. Scaling straight into the turned rectangle would mix up width
// and height.
Rect LiveViewController::focusAreaFrame(const HvLiveViewHeader& h) const
{
    const double angle = mainImageView_->boundsRotation();
    const Rect shown = mainImageView_->imageRect();
    return compact::turnedAbout(
        compact::focusAreaRect(h, compact::uprightPicture(shown, angle)), {shown.midX(), shown.midY()}, angle);
}

// Takes effect at once instead of waiting for the next frame, which may be late or not come.
void LiveViewController::rotate(double degrees)
{
    mainImageView_->rotateByAngle(degrees);
    // The focus area and the grid turn with the picture; the grid keeps the
    // choice it was laid with until the next frame.
    if (focusView_ && frame_)
        focusView_->setFrame(focusAreaFrame(frame_->record.stLiveViewHeader));
    // The grid's frame is empty until a frame has been shown, and there is nothing to turn before
    // that.
    if (!Overlayer_->frame().isEmpty()) {
        Overlayer_->setFrame(mainImageView_->imageRect());
        // Each quarter turn exchanges rows and columns, and a second one restores them. This gives
        // the same layout updateLiveViewData works out from the angle.
        std::swap(Overlayer_->numberOfRow, Overlayer_->numberOfCol);
        Overlayer_->setNeedsDisplay();
    }
    // Qt's repaint paints before it returns, whereas update would only schedule the drawing.
    mainImageView_->repaint(); // drawn at once
}

void LiveViewController::rightRotationAction() { rotate(90.0); }

void LiveViewController::leftRotationAction() { rotate(-90.0); }

void LiveViewController::getZoomInOutCapbilities() { readZoomCapabilities(tasks_.context()); }

void LiveViewController::zoomSliderAction(double value)
{
    const auto d = camera_();
    // Without a zoom list an index means nothing, so a moved slider writes nothing to the camera.
    if (!d || !d->liveView().liveViewZoomArray || d->liveView().liveViewZoomArray->empty())
        return;
    // The slider's position loses its fraction: 2.7 selects index 2.
    setZoomValueToHvManager(static_cast<int>(value));
}

void LiveViewController::setZoomValueToHvManager(int value)
{
    // Once the lists have been read back, the slider goes to the index the model then holds. If
    // the camera kept another zoom than the one asked for, the slider shows the camera's.
    writeZoomIndex(tasks_, value, [this] {
        if (const auto d = camera_())
            gridSlider_->setValue(d->liveView().liveViewZoomCurrentIndex);
    });
}

void LiveViewController::mousePressEvent(QMouseEvent* e)
{
    // The left button places the AF point; the others do nothing here.
    if (e->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(e);
    const QPointF local = mainImageView_->mapFrom(this, e->position());
    // Qt counts y from the top and clickInImage from the bottom: in a view 470 high, a press 100
    // below the top becomes 370. Presses beside the picture come through here too and are refused
    // by afPointForClick.
    clickInImage({local.x(), mainImageView_->height() - local.y()});
}

void LiveViewController::mouseReleaseEvent(QMouseEvent* e)
{
    // The left button's release ends here, unused; the others' go on.
    if (e->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(e);
    e->accept();
}

// Takes a point in the image view's coordinates, counted from the bottom left, and queues one
// focus drive for it; a click outside the picture queues nothing.
void LiveViewController::clickInImage(Point p)
{
    // The bridge's newest record, whichever frame the screen shows.
    const auto frame = controller_ ? controller_->hVLiveViewData() : nullptr;
    const double dispW = frame ? frame->record.stLiveViewHeader.m_DispAreaW : 0;
    const double dispH = frame ? frame->record.stLiveViewHeader.m_DispAreaH : 0;
    const auto point = compact::afPointForClick(p, mainImageView_->imageRect(), mainImageView_->height(), dispW, dispH);
    if (!point)
        return;
    // The AF point alone, on the camera's road.
    camera::FocusDrive touch;
    touch.kind = camera::FocusDrive::Kind::touch;
    touch.plan.point = TouchPoint::afPoint;
    touch.point = {(*point)[0], (*point)[1]};
    touch.setting = bridge::setting::ContrastAFArea;
    // This callback also runs after the screen has closed, so it carries a watch on the screen's
    // life and no pointer to the screen.
    touch.done = [alive = tasks_.watch()](std::optional<camera::FocusDriven>) {
        if (alive())
            applog::print("Touched");
    };
    tasks_.drive(std::move(touch));
}

void LiveViewController::AFShootingAction()
{
    const bool on = AFShootButton_->isOn();
    // The state is captured with the press, so an answer that comes late shows what that press
    // asked for, whatever the button has become since.
    auto showChoice = [this, on] { AFShootButton_->setImageName(on ? kAFOnImage : kAFOffImage); };
    // Without a camera only switching off shows, and nothing is written.
    if (!camera_()) {
        if (!on)
            tasks_.onMain(showChoice);
        return;
    }
    // The written value is the opposite of the button's state. The button starts on, so the first
    // press turns it off, writes 1 and then shows the off picture. The picture follows the press
    // even if the camera refuses the write.
    tasks_.writeCall(bridge::setting::ContrastAF, camera::ValueKind::unsignedInt, on ? 0 : 1, [showChoice](bool) { showChoice(); });
}

void LiveViewController::shootButtonAction() { shootOnLiveView(releaseScreen()); }

// The namespace has to be spelled out, because this member function hides the free function of the
// same name.
void LiveViewController::checkFileTransferDestination() { liveview::checkFileTransferDestination(releaseScreen()); }

// The temporary shared pointer keeps the model alive until the call returns; the plain pointer
// passed on is null without a camera.
void LiveViewController::checkIntervalTimeShooting() { liveview::checkIntervalTimeShooting(camera_().get()); }

// Gathered afresh for each action. The text callback holds this screen's plain pointer and writes
// to a widget, so it may run only on the main thread while the screen lives.
LiveViewReleaseScreen LiveViewController::releaseScreen()
{
    return {tasks_, host_, [this](const std::string& text) { infoLabel_->setText(text); }, app_, true};
}

// Reads the button on the main thread, then does the rest as one queued piece of camera work. The
// task group keeps presses apart: each step enters it before it starts and leaves it when done.
void LiveViewController::MovingShootingAction()
{
    // The state the press left and whether a camera is connected, taken
    // here: a widget is not read off the main thread.
    auto press = MoviePress {tasks_.context().withModelNow(), dispatchGroup_, movieRecordingButton_->isOn(), this};
    auto isMovie = std::make_shared<bool>(false);
    tasks_.command(camera::CameraSteps {[press = std::move(press), isMovie](camera::LiveViewCalls* camera) mutable {
        press.group.enter();
        *isMovie = checkMovieMode(camera, press.group);
        // An earlier press's start or stop ends first.
        press.group.wait();
        // Entered only after the wait, which would otherwise wait for this very step.
        // movieRecordingStart leaves the group again.
        press.group.enter();
        movieRecordingStart(press, camera, *isMovie);
    }});
}

// Expects the caller to have entered the group and leaves it once. The group comes by value, so
// copies have to share one count for the caller's wait to end.
bool LiveViewController::checkMovieMode(camera::LiveViewCalls* camera, platform::TaskGroup group)
{
    // Not supported (-1) or unreadable (0) is not movie; without a bridge neither.
    const bool movie = camera && camera->liveViewSelector() == kMovieSelectorIndex;
    group.leave();
    return movie;
}

// Runs off the main thread with the group entered. The screen pointer is only passed along here
// and is used inside onMain, which drops the block when the screen is gone.
void LiveViewController::movieRecordingStart(MoviePress& press, camera::LiveViewCalls* camera, bool isMovie)
{
    const auto& cx = press.cx;
    LiveViewController* screen = press.screen;
    const bool start = press.buttonOn;
    if (!isMovie) {
        cx.onMain([screen] { screen->infoLabel_->setText("Live mode is ON please switch to Movie mode."); });
    } else {
        // The camera's answer is not looked at: the screen shows the outcome as asked.
        if (cx.camera()) {
            // Without a bridge the camera call is left out, but the model's flag and the screen
            // still change.
            if (camera)
                start ? void(camera->StartRecording()) : void(camera->StopRecording());
            // The flag is handed over instead of being set here, because the model is written on
            // the main thread.
            cx.onModel([start](bridge::DeviceDetails& d) { d.movie().isMovieRecordingStart = start ? 1 : 0; });
        }
        cx.onMain([screen, start] {
            screen->infoLabel_->setText(start ? "Recording Start" : "Recording Stop");
            screen->movieRecordingButton_->setImageName(start ? kMovieRecordingImage : kMovieIdleImage);
            post(Constants::timerShootingNotif);
        });
    }
    // Reached from both branches. A path that skipped it would leave the next press waiting in the
    // group without end.
    press.group.leave();
}

} // namespace solvane::liveview
