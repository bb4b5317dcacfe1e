#include "ErrorContants.h"

#include "HvLocalizedString.h"

#define MESSAGE(member, key)                                        \
    const std::string& ErrorContants::member()                      \
    {                                                               \
        static const std::string value = HvLocalizedString(key);   \
        return value;                                               \
    }
#include "Messages.def"
#undef MESSAGE
