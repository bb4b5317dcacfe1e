#include "app/shared/ValueTitles.h"

#include "app/shared/AppDelegateState.h"
#include "app/shared/lang/HvLocalizedString.h"

namespace {

enum class Fallback { Empty, Unchanged };

struct Row {
    std::string_view function;
    std::string_view label;
    const char* key; // nullptr: the label is its own title
};

constexpr Row kRows[] = {
#define TITLE_FUNCTION(function, fallback)
#define TITLE(function, label, key) {#function, label, key},
#define TITLE_SAME(function, label) {#function, label, nullptr},
#include "app/shared/ValueTitles.def"
#undef TITLE_FUNCTION
#undef TITLE
#undef TITLE_SAME
};

// The rows of one function, in the order of evaluation; the first match decides.
std::string lookUp(std::string_view function, Fallback fallback, std::string_view type,
    const HalvoUIManagerTitles::Localizer& localized)
{
    for (const Row& row : kRows) {
        if (row.function == function && row.label == type)
            return row.key ? (localized ? localized(row.key) : HvLocalizedString(row.key)) : std::string(row.label);
    }
    return fallback == Fallback::Empty ? std::string() : std::string(type);
}

} // namespace

#define TITLE_FUNCTION(function, fallback)                                                          \
    std::string HalvoUIManagerTitles::function(std::string_view type)                               \
    {                                                                                               \
        return lookUp(#function, Fallback::fallback, type, nullptr);                                \
    }                                                                                               \
    std::string HalvoUIManagerTitles::function(std::string_view type, const Localizer& localized)   \
    {                                                                                               \
        return lookUp(#function, Fallback::fallback, type, localized);                              \
    }
#define TITLE(function, label, key)
#define TITLE_SAME(function, label)
#include "app/shared/ValueTitles.def"
#undef TITLE_FUNCTION
#undef TITLE
#undef TITLE_SAME

bool HalvoUIManagerTitles::checkFullSupported()
{
    return appDelegate().restoreFlag(AppDelegateState::RestoreFlag::isFullySupportedSize).value_or(true);
}
