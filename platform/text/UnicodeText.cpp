/*
 * Compares two UTF-8 texts by bringing each to one comparable form with GLib and then matching the
 * bytes. The forms are buffers that free themselves, and a null one stands for text that could not
 * be converted.
 */
#include "platform/text/UnicodeText.h"

#include <glib.h>

#include <memory>
#include <string>

namespace platform::text {

namespace {

using GText = std::unique_ptr<gchar, decltype(&g_free)>;

GText owned(gchar* text) { return GText(text, &g_free); }

// The canonical decomposition; folded when asked, then decomposed again,
// as folding may itself give composed characters.
GText comparable(std::string_view text, bool fold)
{
    // This also turns down a zero byte inside the text, which would otherwise cut short the
    // NUL-terminated forms below.
    if (!g_utf8_validate_len(text.data(), static_cast<gsize>(text.size()), nullptr))
        return owned(nullptr);
    GText decomposed = owned(g_utf8_normalize(text.data(), static_cast<gssize>(text.size()), G_NORMALIZE_NFD));
    if (!decomposed || !fold)
        return decomposed;
    GText folded = owned(g_utf8_casefold(decomposed.get(), -1));
    return folded ? owned(g_utf8_normalize(folded.get(), -1, G_NORMALIZE_NFD)) : owned(nullptr);
}

} // namespace

bool sameText(std::string_view text, std::string_view other, bool ignoreCase)
{
    const GText a = comparable(text, ignoreCase);
    const GText b = comparable(other, ignoreCase);
    return a && b && std::string_view(a.get()) == std::string_view(b.get());
}

} // namespace platform::text
