#pragma once

#include <string>

// The catalogue of message texts: each member is the text of its key in the
// language loaded at the member's first read, kept for the run.
class ErrorContants {
public:
    ErrorContants() = delete;
#define MESSAGE(member, key) static const std::string& member();
#include "app/shared/Messages.def"
#undef MESSAGE
};
