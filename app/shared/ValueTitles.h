#pragma once

#include <functional>
#include <string>
#include <string_view>

// The title functions: each turns a value label into the localized title the
// user sees, through a fixed table (ValueTitles.def). They keep no state.
// HalvoUIManager takes them over by deriving from this class, so callers
// write HalvoUIManager::setMovieQualityTypeTitle(type).
class HalvoUIManagerTitles {
public:
    using Localizer = std::function<std::string(std::string_view key)>;
    // Each function twice: through HvLocalizedString, and through the
    // caller's language lookup (a dialog's context, a test's texts).
#define TITLE_FUNCTION(function, fallback)                                 \
    static std::string function(std::string_view type);                  \
    static std::string function(std::string_view type, const Localizer& localized);
#define TITLE(function, label, key)
#define TITLE_SAME(function, label)
#include "app/shared/ValueTitles.def"
#undef TITLE_FUNCTION
#undef TITLE
#undef TITLE_SAME

    // The full-size main-window layout is used: true without a restore record.
    static bool checkFullSupported();
};
