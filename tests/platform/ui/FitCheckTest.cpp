// The desktop fit check: each kind of fault it names, and a window laid out
// by its layouts that it passes.
#include "FitCheck.h"
#include "QtTestApp.h"

#include "platform/ui/Button.h"
#include "platform/ui/PopUpButton.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

namespace {

class FitCheck : public QtAppSuite {};

bool mentions(const std::vector<std::string>& faults, const std::string& what)
{
    for (const auto& f : faults)
        if (f.find(what) != std::string::npos)
            return true;
    return false;
}

} // namespace

TEST_F(FitCheck, AWindowLaidOutByItsLayoutsFits)
{
    QWidget w;
    auto* rows = new QVBoxLayout(&w);
    rows->addWidget(new QLabel("Keep white (reduce warm colours)"));
    rows->addWidget(new QCheckBox("Transfer JPEG only"));
    auto* pop = new platform::ui::PopUpButton;
    pop->addItems({"RAW + JPEG Normal", "JPEG Fine"});
    rows->addWidget(pop);
    auto* edit = new QLineEdit;
    edit->setPlaceholderText("File name");
    rows->addWidget(edit);
    auto* own = new platform::ui::Button;
    own->setTitle("Underscore ( _ )");
    rows->addWidget(own);
    auto* line = new QHBoxLayout;
    line->addWidget(new QPushButton("Cancel"));
    line->addWidget(new QPushButton("OK"));
    rows->addLayout(line);
    w.adjustSize();
    w.show();
    EXPECT_EQ(screens::fitFaults(w, "fits"), std::vector<std::string>());
}

// Each fault in a window that otherwise fits: the fault's words and the control named.
TEST_F(FitCheck, EachFaultNamesTheScreenAndTheControl)
{
    const struct {
        const char* what;
        std::function<void(QWidget&)> make;
        const char* expected;
    } cases[] = {
        {"label", [](QWidget& w) { (new QLabel("Keep white (reduce warm colours)", &w))->setGeometry(0, 0, 60, 30); },
            "QLabel \"Keep white (reduce warm colours)\" is cut"},
        {"two-line label", [](QWidget& w) { (new QLabel("one\ntwo", &w))->setGeometry(0, 0, 100, 12); },
            "px tall"},
        {"check box", [](QWidget& w) {
             auto* c = new QCheckBox("Transfer JPEG only", &w);
             c->setObjectName("jpegOnly");
             c->setGeometry(0, 0, 50, 30);
         }, "jpegOnly \"Transfer JPEG only\" is cut"},
        {"push button", [](QWidget& w) { (new QPushButton("Apply to camera", &w))->setGeometry(0, 0, 40, 30); },
            "\"Apply to camera\" is cut"},
        {"pop-up item not shown", [](QWidget& w) {
             auto* p = new platform::ui::PopUpButton(&w);
             p->addItems({"L", "RAW + JPEG Normal"});
             p->setGeometry(0, 0, 70, 30);
         }, "\"RAW + JPEG Normal\" is cut"},
        {"pop-up sized to its value, the value not shown", [](QWidget& w) {
             auto* p = new platform::ui::PopUpButton(&w);
             p->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
             p->addItems({"L", "RAW + JPEG Normal"});
             p->selectItem(1);
             p->setGeometry(0, 0, 70, 30);
         }, "\"RAW + JPEG Normal\" is cut"},
        {"own button", [](QWidget& w) {
             auto* b = new platform::ui::Button(&w);
             b->setTitle("Underscore ( _ )");
             b->setGeometry(0, 0, 50, 30);
         }, "platform::ui::Button \"Underscore ( _ )\" is cut"},
        {"placeholder", [](QWidget& w) {
             auto* e = new QLineEdit(&w);
             e->setPlaceholderText("A file name of the camera");
             e->setGeometry(0, 0, 50, 30);
         }, "\"A file name of the camera\" is cut"},
        {"read-only field", [](QWidget& w) {
             auto* e = new QLineEdit("Shown only, never edited", &w);
             e->setReadOnly(true);
             e->setGeometry(0, 0, 50, 30);
         }, "\"Shown only, never edited\" is cut"},
        {"overlap", [](QWidget& w) {
             (new QLabel("a", &w))->setGeometry(0, 0, 40, 30);
             auto* b = new QLabel("b", &w);
             b->setObjectName("second");
             b->setGeometry(20, 10, 40, 30);
         }, "QLabel \"a\" and second \"b\" overlap by 20x20 px"},
        {"drawing over part of a control", [](QWidget& w) {
             (new QPushButton("OK", &w))->setGeometry(0, 0, 80, 30);
             (new QWidget(&w))->setGeometry(40, 0, 80, 30);
         }, "\"OK\" and QWidget overlap by 40x30 px"},
        {"too tall", [](QWidget& w) { w.resize(400, 1060); }, "does not fit a 1920x1080 screen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget w;
        w.resize(400, 300);
        c.make(w);
        w.show();
        const auto faults = screens::fitFaults(w, "screen-a");
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_TRUE(mentions(faults, "screen-a: ")) << faults.front();
        EXPECT_TRUE(mentions(faults, c.expected)) << faults.front();
    }
}

// Room that is not a fault: a hidden control, an editable field that
// scrolls, a text whose tool tip shows it whole, three pixels of rounding, a
// background under a control, two drawings over each other, a longer item of
// a pop-up sized to its value (its list opens as wide as the item).
TEST_F(FitCheck, WhatIsNotAFault)
{
    QWidget w;
    w.resize(400, 300);
    auto* hidden = new QLabel("A long text that is hidden", &w);
    hidden->setGeometry(0, 0, 20, 20);
    hidden->hide();
    (new QLineEdit("/a/folder/of/pictures/that/scrolls/in/its/field", &w))->setGeometry(0, 40, 60, 30);
    auto* tipped = new QLabel("A long text with its tool tip", &w);
    tipped->setToolTip("A long text with its tool tip");
    tipped->setGeometry(0, 80, 30, 30);
    (new QLabel("x", &w))->setGeometry(0, 120, 40, 30);
    (new QLabel("y", &w))->setGeometry(37, 120, 40, 30);
    (new QWidget(&w))->setGeometry(0, 160, 200, 40);
    (new QPushButton("On a background", &w))->setGeometry(10, 165, 150, 30);
    (new QWidget(&w))->setGeometry(0, 210, 100, 40);
    (new QWidget(&w))->setGeometry(50, 220, 100, 40);
    auto* byValue = new platform::ui::PopUpButton(&w);
    byValue->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    byValue->addItems({"RAW + JPEG Normal", "L"});
    byValue->selectItem(1);
    byValue->setGeometry(200, 0, 70, 30);
    w.show();
    EXPECT_EQ(screens::fitFaults(w, "quiet"), std::vector<std::string>());
}

// A text set just before the check, its layout still to run, is measured in
// the layout it asked for: the row has room for it.
TEST_F(FitCheck, ALabelChangedJustBeforeTheCheckIsMeasuredInItsNewLayout)
{
    QWidget w;
    auto* row = new QHBoxLayout(&w);
    auto* destination = new QLabel("--");
    row->addWidget(destination);
    row->addWidget(new QLabel("L, 14-bit Uncompressed"), 1);
    w.resize(600, 40);
    w.show();
    QCoreApplication::processEvents();
    destination->setText("Computer + Card");
    EXPECT_EQ(screens::fitFaults(w, "changed"), std::vector<std::string>());
}
