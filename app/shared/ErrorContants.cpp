#include "app/shared/ErrorContants.h"

#include "app/shared/lang/HvLocalizedString.h"

#define MESSAGE(member, key)                                        \
    const std::string& ErrorContants::member()                      \
    {                                                               \
        static const std::string value = HvLocalizedString(key);   \
        return value;                                               \
    }
#include "app/shared/Messages.def"
#undef MESSAGE
