#include "HvDriverNames.h"

#include <cstdio>

#include "HvDriverEntry.h"

namespace hvdriver {

namespace {

struct Name {
    std::uint32_t value;
    const char* name;
};

#define HVD_NAME(x) Name{x, #x}

constexpr Name kSelectors[] = {
    HVD_NAME(HVD_SEL_OPEN_DRIVER),   HVD_NAME(HVD_SEL_GET_DEVICELIST), HVD_NAME(HVD_SEL_GET_DEVICEINFO),
    HVD_NAME(HVD_SEL_OPEN_DEVICE),   HVD_NAME(HVD_SEL_EXECUTE_IO),     HVD_NAME(HVD_SEL_CLOSE_DEVICE),
    HVD_NAME(HVD_SEL_CLOSE_DRIVER),  HVD_NAME(HVD_SEL_RESET_SESSION),  HVD_NAME(HVD_SEL_ABORT_IO),
};

constexpr Name kCodes[] = {
    HVD_NAME(HVD_INF_NONE),         HVD_NAME(HVD_INF_BUSY),          HVD_NAME(HVD_INF_OVERBUFFER),
    HVD_NAME(HVD_INF_ABORT),        HVD_NAME(HVD_INF_DISCONNECT),    HVD_NAME(HVD_INF_TIMEOUT),
    HVD_NAME(HVD_INF_STATUSCHANGE), HVD_NAME(HVD_INF_BUSRESET),      HVD_NAME(HVD_ERR_UNSUPPORT),
    HVD_NAME(HVD_ERR_NOMEMORY),     HVD_NAME(HVD_ERR_SEQUENCE),      HVD_NAME(HVD_ERR_INVALIDPARAM),
    HVD_NAME(HVD_ERR_NOINTERFACE),  HVD_NAME(HVD_ERR_VERSION),       HVD_NAME(HVD_ERR_UNEXPECTED),
    HVD_NAME(HVD_ERR_NODEVICE),     HVD_NAME(HVD_ERR_NORESOURCE),    HVD_NAME(HVD_ERR_SESSIONFAIL),
    HVD_NAME(HVD_ERR_ICADOWN),
};

constexpr Name kOrigins[] = {
    HVD_NAME(HVD_CODE_NONE), HVD_NAME(HVD_CODE_DRIVER), HVD_NAME(HVD_CODE_INTERFACE),
    HVD_NAME(HVD_CODE_DEVICE), HVD_NAME(HVD_CODE_NOTIFY),
};

#undef HVD_NAME

template <std::size_t N>
std::string lookup(const Name (&table)[N], std::uint32_t value, const char* unknown)
{
    for (const Name& n : table)
        if (n.value == value)
            return n.name;
    char text[48];
    std::snprintf(text, sizeof text, unknown, long(value));
    return text;
}

} // namespace

std::string hvdSelectorName(std::uint32_t selector)
{
    return lookup(kSelectors, selector, "HVD UNKNOWN SELECTOR %ld");
}

std::string hvdCodeName(std::uint32_t code) { return lookup(kCodes, code, "HVD UNKNOWN CODE %ld"); }

std::string hvdOriginName(std::uint32_t origin) { return lookup(kOrigins, origin, "HVD UNKNOWN CODE %ld"); }

} // namespace hvdriver
