// The drawing options the dialogs' looks are given: rounded corners on a
// button's and a view's layer, and the weight of an underline.
#include "platform/ui/Button.h"
#include "platform/ui/Controls.h"
#include "platform/ui/View.h"

#include "QtTestApp.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace platform::ui;

namespace {

class Drawing : public QtAppSuite { };

QImage drawn(QWidget& w, QColor ground)
{
    QImage image(w.size(), QImage::Format_ARGB32);
    image.fill(ground);
    w.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Rows in which every pixel from x0 to x1 is lit: the underline's rows.
int litRows(const QImage& image, int x0, int x1)
{
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) {
        bool all = true;
        for (int x = x0; x <= x1 && all; ++x)
            all = qRed(image.pixel(x, y)) > 200;
        rows += all ? 1 : 0;
    }
    return rows;
}

} // namespace

// The corner pixel is covered only while the layer is square.
TEST_F(Drawing, ACornerRadiusLeavesTheCornersOfBackgroundAndBorderOpen)
{
    struct Case {
        double radius;
        bool cornerCovered;
    };
    const Case cases[] {{0, true}, {2, false}, {10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        View view;
        view.resize(40, 40);
        view.setBackgroundColor(Color::components(1, 1, 1));
        view.setCornerRadius(c.radius);
        EXPECT_EQ(qAlpha(drawn(view, Qt::transparent).pixel(0, 0)) == 255, c.cornerCovered);

        View framed;
        framed.resize(40, 40);
        framed.setBorderWidth(1);
        framed.setBorderColor(Color::components(1, 1, 1));
        framed.setCornerRadius(c.radius);
        const QImage f = drawn(framed, Qt::transparent);
        EXPECT_EQ(qAlpha(f.pixel(0, 0)) == 255, c.cornerCovered);
        EXPECT_EQ(qAlpha(f.pixel(20, 0)), 255); // the edge itself is drawn

        Button button;
        button.resize(40, 20);
        button.setBackgroundColor(Color::components(1, 1, 1));
        button.setCornerRadius(c.radius);
        EXPECT_EQ(qAlpha(drawn(button, Qt::transparent).pixel(0, 0)) == 255, c.cornerCovered);
    }
}

// A thick underline is drawn with twice the rows of a single one, under the
// run it belongs to only.
TEST_F(Drawing, AThickUnderlineIsTwiceTheSingleLineUnderItsRunOnly)
{
    const auto rows = [](std::vector<TextRun> runs, int x0, int x1) {
        RunLabel label;
        label.setPointSize(20);
        label.setTextColor(Qt::white);
        label.setRuns(std::move(runs));
        label.resize(label.sizeHint());
        return litRows(drawn(label, Qt::black), x0, x1);
    };
    RunLabel probe;
    probe.setPointSize(20);
    probe.setRuns({{"-dB ", Underline::none}});
    const int plainWidth = probe.sizeHint().width() - 1;
    probe.setRuns({{"-dB ", Underline::none}, {"40", Underline::thick}});
    const int allWidth = probe.sizeHint().width() - 1;
    ASSERT_GT(allWidth - plainWidth, 6);

    const int x0 = plainWidth + 2, x1 = allWidth - 3;
    const int single = rows({{"-dB ", Underline::none}, {"40", Underline::single}}, x0, x1);
    const int thick = rows({{"-dB ", Underline::none}, {"40", Underline::thick}}, x0, x1);
    EXPECT_GE(single, 1);
    EXPECT_EQ(thick, 2 * single);
    EXPECT_EQ(rows({{"-dB ", Underline::none}, {"40", Underline::none}}, x0, x1), 0);
    // Nothing under the run left plain.
    EXPECT_EQ(rows({{"-dB ", Underline::none}, {"40", Underline::thick}}, 2, plainWidth - 3), 0);
}

// A button that is on shows its alternate title in the alternate title's own
// colour, size and weight; off, or without one, it shows its title.
TEST_F(Drawing, AButtonThatIsOnDrawsItsAlternateTitleInItsOwnStyle)
{
    const auto titled = [](Button& b, const std::string& text, const Color& colour, double size, Button::FontWeight weight) {
        b.resize(120, 30);
        b.setBackgroundColor(Color::components(0, 0, 0));
        b.setTitle(text);
        b.setTitleColor(colour);
        b.setTitleFont(size, weight);
    };
    const Color white = Color::components(1, 1, 1);
    const Color red = Color::components(1, 0, 0);
    Button button;
    titled(button, "Zone", white, 12, Button::FontWeight::regular);
    button.setAlternateTitle("Zone", red, 15, Button::FontWeight::semibold);
    Button plain;
    titled(plain, "Zone", white, 12, Button::FontWeight::regular);
    Button chosen;
    titled(chosen, "Zone", red, 15, Button::FontWeight::semibold);
    const QImage off = drawn(plain, Qt::transparent);
    const QImage on = drawn(chosen, Qt::transparent);
    ASSERT_NE(off, on);

    EXPECT_EQ(drawn(button, Qt::transparent), off);
    button.setOn(true);
    EXPECT_EQ(drawn(button, Qt::transparent), on);
    button.setOn(false);
    EXPECT_EQ(drawn(button, Qt::transparent), off);

    // Without an alternate title the on state keeps the title.
    plain.setOn(true);
    EXPECT_EQ(drawn(plain, Qt::transparent), off);
}
