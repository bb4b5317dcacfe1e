#include "app/options/OptionsWindow.h"

#include "app/options/NameFieldFilter.h"
#include "app/options/TransferEntries.h"

#include "app/controls/AppWindows.h"
#include "app/controls/NSButton_Hover.h"
#include "app/shared/Constants.h"
#include "app/shared/Palette.h"
#include "app/shared/lang/HvLocalizedString.h"

#include "app/utilities/Sounds.h"
#include "app/utilities/Utilities.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Alert.h"
#include "platform/ui/ColorQt.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Keyboard.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QFontMetricsF>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>

namespace solvane::options {

namespace {

constexpr std::string_view kButtonNormalImage = "buttonbtn_bgsetting_btn-normal";

QString text(std::string_view key)
{
    return QString::fromStdString(HvLocalizedString(key));
}

std::vector<std::string> titlesOf(std::initializer_list<std::string_view> keys)
{
    std::vector<std::string> out;
    for (auto k : keys)
        out.push_back(HvLocalizedString(k));
    return out;
}

std::vector<std::string> numbers(int from, int to)
{
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i)
        out.push_back(std::to_string(i));
    return out;
}

// "Space", "Return", the letters and the digits: the keys a shortcut may take.
std::vector<std::string> shortcutKeys()
{
    std::vector<std::string> out {"Space", "Return"};
    for (char c = 'A'; c <= 'Z'; ++c)
        out.emplace_back(1, c);
    for (char c = '0'; c <= '9'; ++c)
        out.emplace_back(1, c);
    return out;
}

std::int64_t keyIndex(const std::optional<std::string>& key, const std::vector<std::string>& keys)
{
    const std::string k = key.value_or("A");
    if (k == " ")
        return 0;
    if (k == "\r")
        return 1;
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == k)
            return static_cast<std::int64_t>(i);
    return 0;
}

// The key label's text: the stored key as it stands, with the space and
// carriage return by name, "A" when none is stored.
std::string keyTitle(const std::optional<std::string>& key)
{
    const std::string k = key.value_or("A");
    return k == " " ? "Space" : k == "\r" ? "Return" : k;
}

std::string keyValue(const std::string& title)
{
    return title == "Space" ? " " : title == "Return" ? "\r" : title;
}

const std::vector<std::string>& separators()
{
    static const auto s = titlesOf({"IDS_OPTIONWINDOW_UNDER_BAR_TITLE", "IDS_OPTIONWINDOW_HYPHEN_TITLE",
        "IDS_OPTIONWINDOW_SPACE_TITLE", "IDS_OPTIONWINDOW_NONE_TITLE"});
    return s;
}

// The framing of each pop-up: the notification sound's frame and the live
// view's frames are filled, the environment's two choices sit on the dark
// pop-up face, the others show the page through their frame.
constexpr ValuePopUp::Look kFilledDark {.framed = true, .darkPopUp = true};
constexpr ValuePopUp::Look kDark {.framed = false, .darkPopUp = true};
constexpr ValuePopUp::Look kFilled {.framed = true, .darkPopUp = false};
constexpr ValuePopUp::Look kPlain {};

// The naming fields carry the pop-ups' rounded buttonNormalColor border
// themselves: the editable ones on buttonhoverColor, the sample on
// buttonNormalColor in textFieldDisabledColor, drawn at 0.7.
void styleNameField(QLineEdit& field, bool sample)
{
    auto css = [](const platform::ui::Color& c) { return platform::ui::toQColor(c).name(QColor::HexArgb); };
    const auto border = css(Palette::buttonNormalColor());
    field.setStyleSheet(QString("QLineEdit { background: %1; color: %2; border: 1.5px solid %3; border-radius: 4px;"
                                " padding: 0 4px; }")
                            .arg(sample ? border : css(Palette::buttonhoverColor()),
                                sample ? css(Palette::textFieldDisabledColor()) : QString("#ffffffff"), border));
    if (sample)
        platform::ui::setOpacity(field, 0.7);
}

// The whole number a field or label starts with, 0 when it starts with none;
// a control's value is a 32-bit number, held to that range.
std::int64_t leadingNumber(const QString& text)
{
    const std::string s = text.toStdString();
    std::int64_t n = 0;
    if (std::from_chars(s.data(), s.data() + s.size(), n).ec == std::errc::result_out_of_range)
        n = s.front() == '-' ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    return std::clamp<std::int64_t>(n, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
}

QColor qColor(const settings::RgbaColor& c)
{
    return QColor::fromRgbF(c.red, c.green, c.blue, c.alpha);
}

// A toolkit button that shows the keyboard's ring over its whole face, as
// the window's own buttons (OK, Cancel) draw it.
template <class Control>
class Ringed : public Control {
public:
    using Control::Control;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        Control::paintEvent(e);
        if (!platform::ui::showsFocusRing(*this))
            return;
        QPainter p(this);
        platform::ui::drawFocusRing(p, QRectF(this->rect()), 3);
    }
};

// The tab bar whose transfer tab follows the width rule of its title. Its
// tabs are buttons: the one under the pointer takes the hover colour, a
// pressed one the pressed colour, and the page changes when the press is
// released over the tab it began on without having left it.
class OptionsTabBar : public QTabBar {
public:
    explicit OptionsTabBar(bool view150)
        : view150_(view150)
    {
        setMouseTracking(true);
    }
protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton)
            return QTabBar::mousePressEvent(e);
        const int at = tabAt(e->position().toPoint());
        if (at == spent_)
            return;
        pressed_ = at;
        update();
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton)
            return QTabBar::mouseReleaseEvent(e);
        const int at = tabAt(e->position().toPoint());
        const int was = std::exchange(pressed_, -1);
        if (was >= 0 && at == was) {
            setCurrentIndex(was);
            // Clicked: the tab wears its page's colour, and takes no click,
            // until the pointer has left it and comes back.
            spent_ = was;
        }
        update();
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        const int at = tabAt(e->position().toPoint());
        if (at != spent_)
            spent_ = -1;
        // A press dragged off its tab is over: the release sends nothing.
        if (pressed_ >= 0 && at != pressed_) {
            pressed_ = -1;
            update();
        }
        if (at != hovered_) {
            hovered_ = at;
            update();
        }
        QTabBar::mouseMoveEvent(e);
    }
    // The page changes by a click only; the toolkit would step through the
    // tabs by the wheel.
    void wheelEvent(QWheelEvent* e) override { e->ignore(); }
    void leaveEvent(QEvent* e) override
    {
        spent_ = -1;
        hovered_ = -1;
        update();
        QTabBar::leaveEvent(e);
    }
    void paintEvent(QPaintEvent*) override
    {
        // The shown page's tab on Colorsblack_33, the others on Colorsblack_24.
        QPainter painter(this);
        painter.setFont(font());
        for (int i = 0; i < count(); ++i) {
            const bool down = i == pressed_;
            const bool over = i == hovered_ && i != spent_;
            const platform::ui::Color& back = down ? Palette::Colorsgrey_56()
                : over                            ? Palette::buttonhoverColor()
                : i == currentIndex()             ? Palette::Colorsblack_33()
                                                  : Palette::Colorsblack_24();
            // A click keeps the hover title while the pointer stays on the tab.
            const platform::ui::Color& title = down ? Palette::buttonTextNormalColor()
                : i == hovered_                    ? Palette::buttonTexthoverColor()
                                                   : Palette::Colorsgrey_c8();
            const QRect r = tabRect(i);
            painter.fillRect(r.adjusted(0, 0, -2, 0), platform::ui::toQColor(back));
            painter.setPen(platform::ui::toQColor(title));
            painter.drawText(r.adjusted(0, 0, -2, 0), Qt::AlignCenter, tabText(i));
        }
        // The arrows move between the tabs: the ring stands on the shown one.
        if (platform::ui::showsFocusRing(*this) && currentIndex() >= 0)
            platform::ui::drawFocusRing(painter, QRectF(tabRect(currentIndex()).adjusted(0, 0, -2, 0)), 3);
    }

    QSize tabSizeHint(int index) const override
    {
        QSize size = QTabBar::tabSizeHint(index);
        if (index == static_cast<int>(OptionsWindow::Tab::transfer)) {
            // The window's points are its pixels at either size; the title is measured in its own font.
            const double title = QFontMetricsF(font()).horizontalAdvance(tabText(index));
            size.setWidth(static_cast<int>(transferTabWidth(title, view150_) + 0.5));
        }
        return size;
    }

private:
    bool view150_;
    // The tab under the pointer, and the one pressed: -1 for none.
    int hovered_ = -1;
    int pressed_ = -1;
    int spent_ = -1;
};

// A page whose rows from `first` to `last` lie on a dark panel (the
// shortcut-key rows, the file-naming rows).
class PanelPage : public QWidget {
public:
    explicit PanelPage(int margin)
        : grid_(new QGridLayout(this))
        , margin_(margin)
    {
    }
    QGridLayout* grid() const { return grid_; }
    void setPanel(int first, int last)
    {
        first_ = first;
        last_ = last;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (first_ < 0)
            return;
        QRect r = grid_->cellRect(first_, 0).united(grid_->cellRect(last_, grid_->columnCount() - 1));
        r.adjust(-margin_, -margin_, margin_, margin_);
        QPainter(this).fillRect(r, platform::ui::toQColor(Palette::Colorsblack_19()));
    }

private:
    QGridLayout* grid_;
    int margin_;
    int first_ = -1;
    int last_ = -1;
};

class OptionsTabs : public QTabWidget {
public:
    OptionsTabs(bool view150, QWidget* parent)
        : QTabWidget(parent)
    {
        setTabBar(new OptionsTabBar(view150));
    }
};

} // namespace

namespace {

// The modal-panel level the window takes while its application chooser runs.
constexpr int kModalPanelWindowLevel = 8;

// The one options window the menu opens at a time.
QPointer<OptionsWindow> openWindow;

} // namespace

void setOpenOptionsWindowInFront(bool front)
{
    if (openWindow)
        platform::ui::setWindowLevel(
            *openWindow, front ? platform::ui::kPopUpMenuWindowLevel : platform::ui::kNormalWindowLevel);
}

int OptionsWindow::px(double points) const
{
    return static_cast<int>(points * scale_ + 0.5);
}

OptionsWindow::OptionsWindow(OptionsWindowHost host, QWidget* parent)
    : QDialog(parent)
    , host_(std::move(host))
    , session_(host_.app)
    , scale_(host_.isView150 ? 1.5 : 1.0)
{
    keysBefore_ = QApplication::activeWindow();
    openWindow = this;
    // Before the window loads: the close request heard (another part of the
    // application may close the window; its edits go as with Cancel), the
    // other windows' title-bar buttons resting.
    closeObserver_ = platform::NotificationCenter::defaultCenter().addObserver(
        std::string(Constants::close_optionView_DisplayNotif), nullptr, [this](const platform::Notification&) {
            if (!isVisible())
                return;
            reject();
        });
    titleBars_.emplace(host_.application.titleBarWindows());
    setObjectName(host_.isView150 ? "OptionsWindow150" : "OptionsWindow");
    setWindowTitle(text("IDS_OPTIONWINDOW_TITLE"));
    setModal(true);
    QFont labels = font();
    labels.setPixelSize(host_.isView150 ? 22 : 16);
    setFont(labels);
    QPalette p = palette();
    p.setColor(QPalette::Window, platform::ui::toQColor(Palette::Colorsblack_00()));
    p.setColor(QPalette::Base, QColor(0x33, 0x33, 0x33));
    p.setColor(QPalette::Button, QColor(0x33, 0x33, 0x33));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, QColor(0xC8, 0xC8, 0xC8));
    setPalette(p);

    tabs_ = new OptionsTabs(host_.isView150, this);
    QFont tabFont = labels;
    tabFont.setPixelSize(host_.isView150 ? 25 : 16);
    tabs_->tabBar()->setFont(tabFont);
    // No frame or base line: the tabs and the page are coloured areas alone.
    tabs_->setDocumentMode(true);
    tabs_->tabBar()->setDrawBase(false);
    // The shown page and its tab on Colorsblack_33, the other tabs on Colorsblack_24.
    const auto hex = [](const platform::ui::Color& c) { return platform::ui::toQColor(c).name(); };
    tabs_->tabBar()->setStyleSheet(
        QString("QTabBar::tab { background: %2; color: %3; border: 0; margin-right: 2px; padding: %4px %5px; }"
                "QTabBar::tab:selected { background: %1; }")
                             .arg(hex(Palette::Colorsblack_33()), hex(Palette::Colorsblack_24()),
                                 hex(Palette::Colorsgrey_c8()))
                             .arg(px(6))
                             .arg(px(12)));
    tabs_->addTab(environmentPage(), text("IDS_OPTIONWINDOW_ENVIRONMENT_BUTTON_TITLE"));
    tabs_->addTab(transferPage(), text("IDS_OPTIONWINDOW_TRANSFER_BUTTON_TITLE"));
    tabs_->addTab(liveViewPage(), text("IDS_MENU_ENVIRONMENT_LV_TITLE"));
    for (int i = 0; i < tabs_->count(); ++i) {
        QWidget* page = tabs_->widget(i);
        QPalette pageLook = page->palette();
        pageLook.setColor(QPalette::Window, platform::ui::toQColor(Palette::Colorsblack_33()));
        page->setPalette(pageLook);
        page->setAutoFillBackground(true);
    }

    // OK and Cancel: the settings face, its hover and pressed forms under the pointer.
    const double buttonPixels = host_.isView150 ? 21 : 16;
    auto* ok = new NSButton_Hover;
    auto* cancel = new NSButton_Hover;
    ok->setObjectName("okButton");
    cancel->setObjectName("cancelButton");
    for (auto [b, key] : {std::pair {ok, "IDS_OPTIONWINDOW_OK_BUTTON_TITLE"}, std::pair {cancel, "IDS_OPTIONWINDOW_CANCEL_BUTTON_TITLE"}}) {
        b->behaviour().ishoverImageChange = true;
        b->behaviour().isDeafultbuttonPressRequired = true;
        b->setImageName(std::string(kButtonNormalImage));
        b->setImagePosition(platform::ui::Button::ImagePosition::imageOverlaps);
        b->setImageScaling(platform::ui::Button::ImageScaling::axesIndependently);
        b->setOn(false);
        b->setTitle(HvLocalizedString(key));
        b->setTitleColor(Palette::Colorsgrey_c8());
        b->setTitleFont(buttonPixels * 72.0 / logicalDpiY(), platform::ui::Button::FontWeight::regular);
        b->setFixedSize(px(110), px(32));
        b->setCornerRadius(4);
    }
    ok->setAction([this](platform::ui::Button&) { okPressed(); });
    cancel->setAction([this](platform::ui::Button&) { cancelPressed(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(ok);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(px(16), px(16), px(16), px(16));
    layout->setSpacing(px(12));
    layout->addWidget(tabs_);
    layout->addLayout(buttons);
    setFixedSize(px(660), px(560));
    // Under the main window's style sheet a child does not take its font
    // from this window: titles and fields get the label size themselves.
    for (QWidget* w : findChildren<QWidget*>())
        if ((qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w)) && !w->testAttribute(Qt::WA_SetFont))
            w->setFont(labels);
    refreshSample();
}

OptionsWindow::~OptionsWindow()
{
    // A field losing its focus as the window goes must not reach a session that is gone.
    for (QLineEdit* f : {prefix_, suffix_, startNumber_})
        if (f)
            disconnect(f, &QLineEdit::editingFinished, this, nullptr);
    if (closeObserver_)
        platform::NotificationCenter::defaultCenter().removeObserver(closeObserver_);
}

ValuePopUp* OptionsWindow::combo(const std::vector<std::string>& titles, std::int64_t index, ValuePopUp::Look look,
    std::function<void(int)> changed, std::optional<std::string> label, std::function<void(int)>* chosenOut)
{
    auto* v = new ValuePopUp(look, scale_, host_.isView150 ? 22 : 16);
    auto* c = &v->popUp();
    for (const auto& t : titles)
        c->addItem(QString::fromStdString(t));
    // A stored index beyond the list shows the first entry.
    c->setCurrentIndex(index >= 0 && index < c->count() ? static_cast<int>(index) : 0);
    if (label)
        v->setLabel(*label);
    else
        v->showChosen();
    v->setMinimumWidth(px(150));
    auto chosen = [this, v, changed = std::move(changed)](int i) {
        changed(i);
        // What the handler left chosen; a chooser given up leaves the label naming the choice that holds.
        v->followChoice();
        refreshSample();
    };
    c->onPickedAgain(chosen);
    if (chosenOut)
        *chosenOut = chosen;
    connect(c, &QComboBox::currentIndexChanged, this, std::move(chosen));
    return v;
}

QCheckBox* OptionsWindow::takenAtOk(QCheckBox* box, std::optional<std::int64_t>& field)
{
    takenAtOk_.push_back([box, &field] { field = box->isChecked() ? 1 : 0; });
    return box;
}

ValuePopUp* OptionsWindow::takenAtOk(ValuePopUp* popUp, std::optional<std::int64_t>& field)
{
    takenAtOk_.push_back([popUp, &field] { field = popUp->popUp().currentIndex(); });
    return popUp;
}

void OptionsWindow::takeControls()
{
    for (const auto& take : takenAtOk_)
        take();
}

// The title stands three spaces further from the box than the box's own gap.
QCheckBox* OptionsWindow::check(const std::string& titleKey, bool on, std::function<void(bool)> changed)
{
    auto* b = new Ringed<QCheckBox>(titleKey.empty() ? QString() : QStringLiteral("   ") + text(titleKey));
    b->setChecked(on);
    QFont small = font();
    small.setPixelSize(host_.isView150 ? 18 : 13);
    small.setWeight(QFont::Medium);
    b->setFont(small);
    connect(b, &QCheckBox::toggled, this, [changed = std::move(changed)](bool v) { changed(v); });
    return b;
}

QWidget* OptionsWindow::environmentPage()
{
    auto& env = session_.working.Enviormental;
    auto* page = new PanelPage(px(10));
    auto* grid = page->grid();
    grid->setContentsMargins(px(20), px(20), px(20), px(20));
    grid->setVerticalSpacing(px(12));
    // A modifier's title stands nearer its own box than the next one.
    grid->setHorizontalSpacing(px(14));
    int row = 0;
    grid->addWidget(new QLabel(text("IDS_OPTIONWINDOW_NOTIFICATION_SOUND_LABEL_TITLE")), row, 0);
    grid->addWidget(takenAtOk(combo(titlesOf({"IDS_OPTIONWINDOW_NONE_TITLE", "IDS_OPTIONWINDOW_NOTIFICATION_SOUND_1",
                              "IDS_OPTIONWINDOW_NOTIFICATION_SOUND_2"}),
                        env.Notification_Sound.value_or(1), kFilledDark, [&env](int i) { env.Notification_Sound = i; }),
                  env.Notification_Sound),
        row++, 1, 1, 5);
    grid->addWidget(new QLabel(text("IDS_OPTIONWINDOW_DISPLAYSIZE_LABEL_TITLE")), row, 0);
    grid->addWidget(takenAtOk(combo(titlesOf({"IDS_OPTIONWINDOW_ICONSIZE_STANDARD", "IDS_OPTIONWINDOW_ICONSIZE_BIG"}),
                                  env.Display_Size.value_or(0), kDark, [&env](int i) { env.Display_Size = i; }),
                        env.Display_Size),
        row++, 1, 1, 5);
    grid->addWidget(new QLabel(text("IDS_OPTIONWINDOW_SHORTCUTKEY_LABEL_TITLE")), row++, 0, 1, 6);
    // A record the file lacks shows each value's fallback (off, the key
    // "A"), and is there to take what the user sets.
    if (!env.ShortcutKey)
        env.ShortcutKey.emplace();
    static const std::vector<std::string> keys = shortcutKeys();
    auto family = [&](const char* titleKey, const char* keyName, auto& record) {
        if (!record)
            record.emplace();
        auto& r = *record;
        auto flag = [](std::optional<std::int64_t>& f) { return [&f](bool on) { f = on ? 1 : 0; }; };
        auto& on = r.*std::remove_reference_t<decltype(r)>::kSwitch;
        auto box = [&](const char* title, std::optional<std::int64_t>& f) {
            return takenAtOk(check(title, f.value_or(0) == 1, flag(f)), f);
        };
        grid->addWidget(box(titleKey, on), row, 0);
        grid->addWidget(box("IDS_OPTIONWINDOW_CMD_TITLE", r.cmd_check), row, 1);
        grid->addWidget(box("IDS_OPTIONWINDOW_CTRL_TITLE", r.ctrl_check), row, 2);
        grid->addWidget(box("IDS_OPTIONWINDOW_OPT_TITLE", r.alt_check), row, 3);
        grid->addWidget(box("IDS_OPTIONWINDOW_SHIFT_TITLE", r.shift_check), row, 4);
        auto* key = combo(keys, keyIndex(r.alt_range, keys), kPlain,
            [&r](int i) { r.alt_range = keyValue(keys[i]); }, keyTitle(r.alt_range));
        // The key the label shows: "A" for none stored, and a stored key the
        // list lacks as it stands (the pop-up's first entry is no choice of it).
        takenAtOk_.push_back([key, &r] { r.alt_range = keyValue(key->label().text().toStdString()); });
        key->setMinimumWidth(px(90));
        key->setObjectName(keyName);
        grid->addWidget(key, row++, 5);
    };
    const int firstKeyRow = row;
    family("IDS_OPTIONWINDOW_PHOTOGRAPHY_TITLE", "photographyKey", env.ShortcutKey->Photography);
    family("IDS_OPTIONWINDOW_AFPHOTOGRAPHY_TITLE", "afKey", env.ShortcutKey->AF);
    family("IDS_OPTIONWINDOW_VIDEO_TITLE", "videoKey", env.ShortcutKey->Video);
    page->setPanel(firstKeyRow, row - 1);
    grid->setRowStretch(row, 1);
    return page;
}

namespace {

// The applications the user added: not the do-nothing entry, the image
// browser or the last entry, which adds another.
bool isAddedEntry(const std::vector<std::string>& entries, int index)
{
    if (index <= 0 || static_cast<std::size_t>(index) + 1 >= entries.size())
        return false;
    const std::string& entry = entries[static_cast<std::size_t>(index)];
    return entryKind(entry) != EntryKind::none && entry != kImageBrowserDesktopId;
}

} // namespace

QWidget* OptionsWindow::transferPage()
{
    auto& t = session_.working.Transfer;
    // Records the file lacks show each value's fallback, not the first-run values.
    if (!t.name_convention)
        t.name_convention.emplace();
    auto& nc = *t.name_convention;
    if (!nc.Serial)
        nc.Serial.emplace();
    if (!nc.Date)
        nc.Date.emplace();
    if (!nc.Interval)
        nc.Interval.emplace();
    auto* page = new PanelPage(px(10));
    auto* grid = page->grid();
    grid->setContentsMargins(px(20), px(20), px(20), px(20));
    grid->setVerticalSpacing(px(10));
    int row = 0;

    grid->addWidget(new QLabel(text("IDS_OPTIONWINDOW_IMAGEDISPLAY_LABEL_TITLE")), row, 0);
    std::vector<std::string> titles;
    std::int64_t chosen = 0;
    bool listed = false;
    for (std::size_t i = 0; i < host_.transferEntries.size(); ++i) {
        const std::string& e = host_.transferEntries[i];
        titles.push_back(transferTitleOf(e));
        if (t.image_transfer == e && !listed) {
            chosen = static_cast<std::int64_t>(i);
            listed = true;
        }
    }
    acceptedApp_ = static_cast<int>(chosen);
    // The stored choice is left as it was: with no application it and the
    // do-nothing text both mean that nothing is opened.
    // Without any application to offer, the pop-up stays empty and cannot
    // change, while its label names the do-nothing choice.
    const bool noApplications = titles.empty();
    // A stored application the list lacks stays the choice until another is
    // picked, so the label names it while the first entry is selected.
    std::optional<std::string> storedTitle;
    if (noApplications)
        storedTitle = HvLocalizedString("IDS_OPTIONWINDOW_TRANSFER_OPTION_DONOTHING");
    else if (!listed && t.image_transfer && entryKind(*t.image_transfer) != EntryKind::none)
        storedTitle = transferTitleOf(*t.image_transfer);
    auto* apps = combo(titles, chosen, kPlain, [this, &t](int i) {
        auto& entries = host_.transferEntries;
        if (i < 0 || static_cast<std::size_t>(i) >= entries.size())
            return;
        // The last entry adds an application before itself.
        if (static_cast<std::size_t>(i) + 1 == entries.size() && entries.size() > 1) {
            // The chooser stands above this window while it runs.
            platform::ui::setWindowLevel(*this, kModalPanelWindowLevel);
            const auto picked = host_.application.chooseApplication(this);
            platform::ui::setWindowLevel(*this, platform::ui::kPopUpMenuWindowLevel);
            auto& popUp = apps_->popUp();
            QSignalBlocker quiet(&popUp);
            if (!picked) {
                popUp.setCurrentIndex(acceptedApp_);
                apps_->keepLabel();
                return;
            }
            print(*picked);
            auto at = std::find(entries.begin(), entries.end(), *picked);
            if (at == entries.end()) {
                at = entries.insert(entries.end() - 1, *picked);
                popUp.insertItem(static_cast<int>(at - entries.begin()),
                    QString::fromStdString(transferTitleOf(*picked)));
            }
            i = static_cast<int>(at - entries.begin());
            popUp.setCurrentIndex(i);
        }
        else if (isAddedEntry(entries, i))
            print("Left click!");
        acceptedApp_ = i;
        t.image_transfer = entries[static_cast<std::size_t>(i)];
        t.image_TransferApp_Array = entries;
    }, storedTitle, &appChosen_);
    apps_ = apps;
    apps->popUp().setEnabled(!noApplications);
    // A right click on an added application offers its removal.
    apps->popUp().view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(apps->popUp().view(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const int index = apps_->popUp().view()->indexAt(at).row();
        apps_->popUp().hidePopup();
        rightClickEntry(index);
    });
    grid->addWidget(apps, row++, 1, 1, 3);

    const int firstNamingRow = row;
    auto* prefixTitle = new QLabel(text("IDS_OPTIONWINDOW_PREFIX_LABEL_TITLE"));
    grid->addWidget(prefixTitle, row, 0);
    prefix_ = new QLineEdit(QString::fromStdString(t.prefix.value_or("")));
    grid->addWidget(prefix_, row++, 1, 1, 3);
    auto* suffixTitle = new QLabel(text("IDS_OPTIONWINDOW_SUFIX_LABEL_TITLE"));
    grid->addWidget(suffixTitle, row, 0);
    suffix_ = new QLineEdit(QString::fromStdString(t.suffix.value_or("")));
    grid->addWidget(suffix_, row++, 1, 1, 3);
    nameParts_ = {prefixTitle, prefix_, suffixTitle, suffix_};
    takenAtOk_.push_back([this, &t] {
        t.prefix = prefix_->text().toStdString();
        t.suffix = suffix_->text().toStdString();
    });
    styleNameField(*prefix_, false);
    styleNameField(*suffix_, false);
    for (auto [field, value] : {std::pair {prefix_, &t.prefix}, std::pair {suffix_, &t.suffix}}) {
        connect(field, &QLineEdit::textEdited, this, [this, field, value](const QString& typed) {
            // What a file name cannot hold never stays in the field.
            const std::string clean = filterNamePart(typed.toStdString());
            if (clean != typed.toStdString())
                field->setText(QString::fromStdString(clean));
            *value = clean;
            emptyNameRule();
            refreshSample();
        });
    }
    grid->addWidget(new QLabel(text("IDS_OPTIONWINDOW_FILE_NAME_LABEL_TITLE")), row, 0);
    sample_ = new QLineEdit;
    sample_->setReadOnly(true);
    sample_->setObjectName("sample");
    styleNameField(*sample_, true);
    grid->addWidget(sample_, row++, 1, 1, 3);

    grid->addWidget(new QLabel(text("IDS_OPTIONWINDOW_NAME_CONVENTION_LABEL_TITLE")), row, 0);
    grid->addWidget(takenAtOk(combo(titlesOf({"IDS_OPTIONWINDOW_SERIAL_NUMBER_LABEL_TITLE", "IDS_OPTIONWINDOW_DATE_LABEL_TITLE",
                              "IDS_OPTIONWINDOW_DATE_AND_TIME_LABEL_TITLE", "IDS_OPTIONWINDOW_SAME_AS_CAMERA_LABEL_TITLE",
                              "IDS_OPTIONWINDOW_NONE_TITLE"}),
                        nc.type.value_or(0), kPlain,
                        [this, &nc](int i) {
                            nc.type = i;
                            ruleChosen(i);
                        }),
                        nc.type),
        row++, 1, 1, 3);

    // One row of settings per rule; the same-as-camera and none rules have none.
    ruleRows_ = new QStackedWidget;
    auto rowOf = [this](std::initializer_list<std::pair<std::string_view, QWidget*>> cells) {
        auto* w = new QWidget;
        auto* g = new QGridLayout(w);
        g->setContentsMargins(0, 0, 0, 0);
        int c = 0;
        for (const auto& [key, control] : cells) {
            g->addWidget(new QLabel(text(key)), 0, c);
            g->addWidget(control, 1, c++);
        }
        return w;
    };
    const std::vector<std::string> digits = numbers(2, 8);
    auto digitIndex = [](const std::optional<std::int64_t>& d) { return d && *d >= 2 && *d <= 8 ? *d - 2 : 0; };
    // The digit count's label reads the stored count, which OK keeps until
    // another is chosen; none stored reads as the naming takes it (a serial
    // number of no digits is left out).
    auto digitLabel = [](const std::optional<std::int64_t>& d, std::int64_t fallback) {
        return std::optional<std::string>(std::to_string(d.value_or(fallback)));
    };
    auto& serial = *nc.Serial;
    startNumber_ = new QLineEdit(QString::number(serial.start_number.value_or(0)));
    startNumber_->setObjectName("serialStartNumber");
    styleNameField(*startNumber_, false);
    serialDigits_ = combo(digits, digitIndex(serial.digits), kPlain, [this, &serial](int i) {
        serial.digits = i + 2;
        const std::string shortened = shortenStartNumber(startNumber_->text().toStdString(), i + 2);
        if (shortened != startNumber_->text().toStdString()) {
            startNumber_->setText(QString::fromStdString(shortened));
            serial.start_number = shortened.empty() ? 0 : std::stoll(shortened);
        }
    }, digitLabel(serial.digits, 0));
    serialDigits_->setObjectName("serialNumberDigits");
    // The start number and the digit count as their field and label read.
    takenAtOk_.push_back([this, &serial] {
        serial.start_number = leadingNumber(startNumber_->text());
        serial.digits = leadingNumber(serialDigits_->label().text());
    });
    connect(startNumber_, &QLineEdit::textEdited, this, [this, &serial](const QString& typed) {
        // The current count is the one the label shows.
        const auto current = static_cast<int>(leadingNumber(serialDigits_->label().text()));
        const StartNumber n = filterStartNumber(typed.toStdString(), current);
        if (n.text != typed.toStdString())
            startNumber_->setText(QString::fromStdString(n.text));
        // A count from the file can let more digits through than 64 bits hold.
        serial.start_number = leadingNumber(QString::fromStdString(n.text));
        if (n.digits != current) {
            // The pop-up may stand on that count already (the first item,
            // chosen for a count it lacks): the count and label are set here.
            serialDigits_->popUp().setCurrentIndex(n.digits - 2);
            serial.digits = n.digits;
            serialDigits_->showChosen();
        }
        emptyNameRule();
        refreshSample();
    });
    for (QLineEdit* f : {prefix_, suffix_, startNumber_})
        connect(f, &QLineEdit::editingFinished, this, &OptionsWindow::nameEditEnded);
    ruleRows_->addWidget(rowOf({{"IDS_OPTIONWINDOW_SEPARATION_LABEL_TITLE",
                                   takenAtOk(combo(separators(), serial.seperator.value_or(3), kPlain,
                                                 [&serial](int i) { serial.seperator = i; }),
                                       serial.seperator)},
        {"IDS_OPTIONWINDOW_START_NUMBER_LABEL_TITLE", startNumber_},
        {"IDS_OPTIONWINDOW_NUMBER_DIGITS_LABEL_TITLE", serialDigits_}}));
    auto& date = *nc.Date;
    // The items read the language file's texts; an index stands for its
    // pattern whatever the text says.
    const auto& dates = Constants::DateFormatArray();
    const auto& times = Constants::IntervalFormatArray();
    auto* dateDigits = combo(digits, digitIndex(date.dateDigits), kPlain, [&date](int i) { date.dateDigits = i + 2; },
        digitLabel(date.dateDigits, 2));
    takenAtOk_.push_back([dateDigits, &date] { date.dateDigits = leadingNumber(dateDigits->label().text()); });
    ruleRows_->addWidget(rowOf({{"IDS_OPTIONWINDOW_DATE_LABEL_TITLE",
                                   takenAtOk(combo(dates, date.date.value_or(0), kPlain, [&date](int i) { date.date = i; }),
                                       date.date)},
        {"IDS_OPTIONWINDOW_SEPARATION_LABEL_TITLE",
            takenAtOk(combo(separators(), date.seperator.value_or(3), kPlain, [&date](int i) { date.seperator = i; }),
                date.seperator)},
        {"IDS_OPTIONWINDOW_NUMBER_DIGITS_LABEL_TITLE", dateDigits}}));
    auto& interval = *nc.Interval;
    ruleRows_->addWidget(rowOf({{"IDS_OPTIONWINDOW_DATE_LABEL_TITLE",
                                   takenAtOk(combo(dates, interval.date.value_or(0), kPlain,
                                                 [&interval](int i) { interval.date = i; }),
                                       interval.date)},
        {"IDS_OPTIONWINDOW_INTERVAL_LABEL_TITLE",
            takenAtOk(combo(times, interval.interval.value_or(0), kPlain, [&interval](int i) { interval.interval = i; }),
                interval.interval)},
        {"IDS_OPTIONWINDOW_SEPARATION_LABEL_TITLE",
            takenAtOk(combo(separators(), interval.seperator.value_or(3), kPlain,
                          [&interval](int i) { interval.seperator = i; }),
                interval.seperator)}}));
    ruleRows_->addWidget(new QWidget);
    // The loaded rule is taken as if chosen.
    ruleChosen(nc.type.value_or(0));
    grid->addWidget(ruleRows_, row++, 0, 1, 4);
    page->setPanel(firstNamingRow, row - 1);
    grid->setRowStretch(row, 1);
    return page;
}

std::string OptionsWindow::transferTitleOf(const std::string& entry) const
{
    return host_.application.transferTitle(entry);
}

void OptionsWindow::print(const std::string& line)
{
    if (host_.app.console)
        *host_.app.console << line << std::endl;
}

void OptionsWindow::ruleChosen(std::int64_t rule)
{
    // The rule chosen, as loaded or picked.
    print(std::to_string(rule));
    ruleRows_->setCurrentIndex(static_cast<int>(std::clamp<std::int64_t>(rule, 0, 3)));
    for (QWidget* w : nameParts_)
        w->setVisible(namePartsShown(rule));
    emptyNameRule();
}

void OptionsWindow::emptyNameRule()
{
    // The none rule with nothing typed names files "Img".
    auto& t = session_.working.Transfer;
    if (!prefix_ || !t.name_convention)
        return;
    std::string p = t.prefix.value_or("");
    applyEmptyNameRule(t.name_convention->type == 4, p, t.suffix.value_or(""));
    if (p != t.prefix.value_or("")) {
        t.prefix = p;
        prefix_->setText(QString::fromStdString(p));
    }
}

void OptionsWindow::nameEditEnded()
{
    // Loaded names stand as stored until an edit ends or OK.
    auto& t = session_.working.Transfer;
    for (auto [field, value] : {std::pair {prefix_, &t.prefix}, std::pair {suffix_, &t.suffix}}) {
        const std::string shown = field->text().toStdString();
        const std::string clean = withoutForbidden(shown);
        if (clean != shown)
            field->setText(QString::fromStdString(clean));
        *value = clean;
    }
    emptyNameRule();
    refreshSample();
}

QWidget* OptionsWindow::liveViewPage()
{
    auto& lv = session_.working.LVSetting;
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(px(20), px(20), px(20), px(20));
    grid->setVerticalSpacing(px(10));
    int row = 0;
    grid->addWidget(new QLabel(text("IDS_OPTIONWINDOW_FUNCTION_LV_TOUCHED_LABEL_TITLE")), row, 0);
    grid->addWidget(takenAtOk(combo(titlesOf({"IDS_OPTIONWINDOW_FUNCTION_LV_TOUCHED_FOCUS_POINT",
                              "IDS_OPTIONWINDOW_FUNCTION_LV_TOUCHED_FOCUS_POINT_AF",
                              "IDS_OPTIONWINDOW_FUNCTION_LV_TOUCHED_FOCUS_POINT_AF_SHUTTER",
                              "IDS_OPTIONWINDOW_FUNCTION_LV_TOUCHED_NONE"}),
                        lv.lvTouchViewType.value_or(1), kFilled, [&lv](int i) { lv.lvTouchViewType = i; }),
                        lv.lvTouchViewType),
        row++, 1);
    grid->addWidget(new QLabel(text("IDS_OPTIONWINDOW_GRID_DISPLAY_LABEL_TITLE")), row, 0);
    grid->addWidget(takenAtOk(check("IDS_OPTIONWINDOW_GRID_DISPLAY_PREVIEW_LV", lv.lvDisplayGrid_check.value_or(0) == 1,
                        [this, &lv](bool on) {
                            lv.lvDisplayGrid_check = on ? 1 : 0;
                            // Off shows the opening grid; on again, what the controls show.
                            if (on)
                                gridChanged();
                            else
                                session_.showOpeningGrid(host_.application.liveViewShown());
                        }),
                        lv.lvDisplayGrid_check),
        row++, 1);

    auto* panel = new QWidget;
    panel->setAutoFillBackground(true);
    QPalette pp = panel->palette();
    pp.setColor(QPalette::Window, platform::ui::toQColor(Palette::Colorsblack_19()));
    panel->setPalette(pp);
    auto* g = new QGridLayout(panel);
    g->setContentsMargins(px(14), px(14), px(14), px(14));
    GridValues& shown = session_.shownGrid;
    g->addWidget(new QLabel(text("IDS_OPTIONWINDOW_NUMBER_OF_HORIZONTAL_LINE_LABEL_TITLE")), 0, 0);
    g->addWidget(combo(numbers(0, 12), shown.numberofRow, kFilled, [this, &shown](int i) {
        shown.numberofRow = i;
        gridChanged();
    }),
        0, 1);
    g->addWidget(new QLabel(text("IDS_OPTIONWINDOW_NUMBER_OF_VERTICAL_LINE_LABEL_TITLE")), 1, 0);
    g->addWidget(combo(numbers(0, 12), shown.numberOfCol, kFilled, [this, &shown](int i) {
        shown.numberOfCol = i;
        gridChanged();
    }),
        1, 1);
    g->addWidget(new QLabel(text("IDS_OPTIONWINDOW_LINETHICKNESS_LABEL_TITLE")), 2, 0);
    g->addWidget(combo(numbers(1, 10), shown.gridThick, kFilled, [this, &shown](int i) {
        shown.gridThick = i;
        gridChanged();
    }),
        2, 1);
    g->addWidget(new QLabel(text("IDS_OPTIONWINDOW_LINECOLOR_LABEL_TITLE")), 3, 0);
    colourButton_ = new Ringed<QPushButton>;
    colourButton_->setObjectName("gridColourButton");
    colourButton_->setFixedSize(px(60), px(26));
    paintColourButton(qColor(shown.gridColor.wrappedValue));
    connect(colourButton_, &QPushButton::clicked, this, [this] { chooseGridColour(); });
    g->addWidget(colourButton_, 3, 1);
    g->addWidget(check("IDS_OPTIONWINDOW_DISPLAYOF_DIAGONALLINE_LABEL_TITLE", shown.lvGridShowDiagonal_check == 1,
                     [this, &shown](bool on) {
                         shown.lvGridShowDiagonal_check = on ? 1 : 0;
                         gridChanged();
                     }),
        4, 0, 1, 2);
    grid->addWidget(panel, row++, 0, 1, 2);
    auto* note = new QLabel(text("IDS_OPTIONWINDOW_DISPLAYOF_APPLIESONLY_MODELSWITH_LVSUPPORT_LABEL_TITLE"));
    QFont small = font();
    small.setPixelSize(13);
    note->setFont(small);
    grid->addWidget(note, row++, 0, 1, 2);
    grid->setRowStretch(row, 1);
    return page;
}

void OptionsWindow::gridChanged()
{
    session_.takeShownGrid(host_.application.liveViewShown());
}

void OptionsWindow::chooseGridColour()
{
    // A panel beside the window, not a question: every colour it moves
    // through is the grid's at once (the live view follows while it shows
    // the grid); OK keeps the colour and Cancel returns to the one the
    // window opened with.
    if (!colourPanel_) {
        colourPanel_ = new QColorDialog(this);
        colourPanel_->setObjectName("gridColourDialog");
        colourPanel_->setOptions(QColorDialog::ShowAlphaChannel | QColorDialog::NoButtons);
        colourPanel_->setWindowModality(Qt::NonModal);
        connect(colourPanel_, &QColorDialog::currentColorChanged, this, [this](const QColor& c) {
            print("Color " + c.name(QColor::HexArgb).toStdString());
            takeGridColour(c);
        });
    }
    {
        // Opened on the edited colour: that is no change of it.
        QSignalBlocker quiet(colourPanel_);
        colourPanel_->setCurrentColor(qColor(session_.shownGrid.gridColor.wrappedValue));
    }
    colourPanel_->show();
    colourPanel_->raise();
    colourPanel_->activateWindow();
}

void OptionsWindow::takeGridColour(const QColor& c)
{
    if (!c.isValid())
        return;
    session_.shownGrid.gridColor.wrappedValue = {c.redF(), c.greenF(), c.blueF(), c.alphaF()};
    paintColourButton(c);
    gridChanged();
}

void OptionsWindow::paintColourButton(const QColor& c)
{
    colourButton_->setStyleSheet(
        QString("background-color: %1; border: 0; border-radius: 4px;").arg(c.name(QColor::HexArgb)));
}

void OptionsWindow::refreshSample()
{
    if (sample_)
        sample_->setText(QString::fromStdString(session_.previewFileName()));
}

std::string OptionsWindow::sampleName() const
{
    return sample_ ? sample_->text().toStdString() : std::string();
}

void OptionsWindow::showTab(Tab tab)
{
    tabs_->setCurrentIndex(static_cast<int>(tab));
}

void OptionsWindow::rightClickEntry(int index)
{
    if (isAddedEntry(host_.transferEntries, index))
        return removeTransferEntry(index);
    if (index < 0 || !apps_ || index >= apps_->popUp().count())
        return;
    // The entry selected already changes no index, and may lie under the
    // label of a stored application the list lacks: it is still a choice.
    if (index == apps_->popUp().currentIndex())
        appChosen_(index);
    else
        apps_->popUp().setCurrentIndex(index);
}

void OptionsWindow::removeTransferEntry(int index)
{
    if (!isAddedEntry(host_.transferEntries, index))
        return;
    print("Right click!");
    // The sheet is the window's child: it never answers a window that is gone.
    host_.application.confirmRemoval(*this, [this, index](int response) {
        print("returnCode: " + std::to_string(response));
        if (response == platform::ui::Alert::kFirstButtonReturn + 1)
            removeConfirmedEntry(index);
    });
}

void OptionsWindow::removeConfirmedEntry(int index)
{
    auto& entries = host_.transferEntries;
    if (!isAddedEntry(entries, index))
        return;
    entries.erase(entries.begin() + index);
    auto& popUp = apps_->popUp();
    QSignalBlocker quiet(&popUp);
    popUp.removeItem(index);
    acceptedApp_ = index - 1;
    popUp.setCurrentIndex(acceptedApp_);
    apps_->showChosen();
    auto& t = session_.working.Transfer;
    t.image_transfer = entries[static_cast<std::size_t>(acceptedApp_)];
    t.image_TransferApp_Array = entries;
    refreshSample();
}

void warningAlert(QWidget* parent, const std::string& messageKey)
{
    controls::WindowUtilities::makeAlert(text(messageKey).toStdString(), std::string("Warning"),
        platform::ui::Alert::Critical, false, parent)
        ->runModal();
}

void warningSheet(QWidget& window, const std::string& messageKey, std::function<void(int response)> answered)
{
    // The sheet is the window's child and deletes itself once answered.
    controls::WindowUtilities::makeAlert(text(messageKey).toStdString(), std::string("Warning"),
        platform::ui::Alert::Critical, false, &window)
        .release()
        ->beginSheetModalForWindow(window, std::move(answered));
}

void confirmRemovalAlert(QWidget& window, std::function<void(int response)> answered)
{
    // The alert's texts are fixed English, as are its two answers.
    auto* alert = new platform::ui::Alert;
    alert->setObjectName("removeApplicationAlert");
    alert->setAlertStyle(platform::ui::Alert::Critical);
    alert->setMessageText("Warning");
    alert->setInformativeText("Do you want to Delete the selected App?");
    QPushButton* no = alert->addButtonWithTitle("NO");
    alert->addButtonWithTitle("YES");
    // The toolkit would give Escape to YES, the one button it reads as a refusal.
    alert->setEscapeButton(no);
    alert->beginSheetModalForWindow(window, std::move(answered));
}

void OptionsWindow::okPressed()
{
    const auto store = host_.application.store();
    takeControls();
    const OptionsSession::Outcome outcome
        = session_.ok(store, std::string(Constants::transferAPP_Prismet()), host_.transferEntries);
    // The cleaned names (the prefix "Img" for the none rule) show also when OK is refused.
    prefix_->setText(QString::fromStdString(session_.working.Transfer.prefix.value_or("")));
    suffix_->setText(QString::fromStdString(session_.working.Transfer.suffix.value_or("")));
    if (outcome == OptionsSession::Outcome::duplicateShortcuts) {
        // A critical alert sounds the warning of the sound set in force.
        utilities::playSound(host_.app, utilities::soundFileName(host_.app, utilities::kWarningSound));
        // A sheet on this window, which stays open with the user's values.
        host_.application.warnOnSheet(*this, "IDS_ERROR_DUPLICATE_SHORTCUTKEY", [](int) {});
        return;
    }
    if (session_.displaySizeChanged()) {
        host_.application.setToolTipSize(session_.working.Enviormental.isView150() ? 19 : 13);
        // The sound of the options just applied.
        utilities::playSound(host_.app, utilities::soundFileName(host_.app, utilities::kWarningSound));
        // Only the warning's OK closes the window.
        host_.application.warnOnSheet(*this, "IDS_WARNING_TEXTSIZE_CHANGED", [this](int response) {
            if (response == platform::ui::Alert::kFirstButtonReturn && isVisible()) {
                closing_ = true;
                accept();
            }
        });
    } else {
        closing_ = true;
        accept();
    }
    // And once more, the window closed or its warning waiting.
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::shortcutKeyUpdateNotif));
}

void OptionsWindow::cancelPressed()
{
    reject();
}

void OptionsWindow::reject()
{
    // Cancel, the title bar's close, Escape and the close another part of the
    // application asks for all discard the edits, and all give the shutter
    // pane its shooting keys back: opening took them away.
    if (!closing_)
        session_.cancel();
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::shortcutKeyUpdateNotif));
    closing_ = true;
    QDialog::reject();
}

void OptionsWindow::done(int result)
{
    // Closed, the window waits only to be deleted: keep in front leaves it be.
    if (openWindow == this)
        openWindow = nullptr;
    QDialog::done(result);
    host_.application.closed();
    titleBars_.reset();
    if (colourPanel_)
        colourPanel_->close();
    platform::NotificationCenter::defaultCenter().removeObserver(closeObserver_);
    closeObserver_ = 0;
    // The keys go back to the window that had them, else to the one the
    // options stood over. Closed right after its warning closed, the window
    // manager may hand them to no window at all.
    QWidget* back = keysBefore_ && keysBefore_->isVisible() ? keysBefore_.data()
        : parentWidget()                                  ? parentWidget()->window()
                                                          : nullptr;
    if (back && back->isVisible())
        back->activateWindow();
}

void OptionsWindow::keyPressEvent(QKeyEvent* e)
{
    // Return is OK, as it was while OK was the dialog's default button.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        okPressed();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace solvane::options
