// Started under a desktop whose numbers use a decimal comma (de_DE.UTF-8),
// the program still writes its numbers with a point: the grid's own texts
// and the camera module's value texts alike.
#include "GridUser.h"

#include <QLocale>

#include <clocale>
#include <cstdlib>
#include <locale.h>

using namespace usertest;

namespace {

class CommaLocaleUser : public GridUser {};

bool commaLocaleInstalled()
{
    locale_t german = newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", locale_t(0));
    if (!german)
        return false;
    freelocale(german);
    return true;
}

} // namespace

TEST_F(CommaLocaleUser, GridAndModuleTextsKeepTheDecimalPoint)
{
    ASSERT_TRUE(commaLocaleInstalled()) << "de_DE.UTF-8 is not generated (localedef -i de_DE -f UTF-8 de_DE.UTF-8)";
    ASSERT_STREQ(std::getenv("LC_ALL"), "de_DE.UTF-8");
    // The toolkit took the desktop's locale for its own texts.
    ASSERT_EQ(QLocale().decimalPoint(), QString(","));
    // The aperture's text is the module's ("%g" of the camera's 560); the
    // compensation's is the grid's own ("%.1f" of 0).
    const auto hasDigit = [](const std::string& t) { return t.find_first_of("0123456789") != std::string::npos; };
    ASSERT_TRUE(waitUntil([&] { return hasDigit(cellText(CellId::Aperture)); })) << cellText(CellId::Aperture);
    ASSERT_TRUE(waitUntil([&] { return hasDigit(cellText(CellId::ExposureCompensation)); }))
        << cellText(CellId::ExposureCompensation);
    EXPECT_NE(cellText(CellId::Aperture).find("5.6"), std::string::npos) << cellText(CellId::Aperture);
    EXPECT_EQ(cellText(CellId::ExposureCompensation), "0.0");
}
