/*
 * Maps a subclass's two yes-or-no checks onto Qt's three validator states, the partial check
 * deciding first.
 */
#include "platform/ui/NumberFormatter.h"

namespace platform::ui {

QValidator::State NumberFormatter::validate(QString& input, int&) const
{
    const std::string text = input.toStdString();
    if (!isPartialStringValid(text))
        return Invalid;
    return isCompleteStringValid(text) ? Acceptable : Intermediate;
}

} // namespace platform::ui
