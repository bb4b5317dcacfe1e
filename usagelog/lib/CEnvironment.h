#pragma once

// Facts about the computer for the usage log, read at the moment of the
// call through platform/sysinfo, one kind per question:
//  1 OS name and version, 2 OS version, 3 locale region, 4 first preferred
//  language, 5 network hardware addresses (list, 6 bytes each), 6 processor,
//  7 graphics adapters (list), 8 physical memory, 9 screens (list, 16 bytes
//  each), 10 platform identifier, 11 random bytes.
#include "platform/sysinfo/Hardware.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class IEnvironment {
public:
    virtual ~IEnvironment() = default;
    virtual void GetEnvironment(int* error, int kind, int* index, int* size, void* destination) = 0;
};

class CEnvironment : public IEnvironment {
public:
    struct Resolution {
        std::int64_t width;
        std::int64_t height;
    };

    CEnvironment() = default;
    // The lists read from these folders instead of the system's.
    explicit CEnvironment(platform::sysinfo::SysfsRoots roots) : roots_(std::move(roots)) {}

    // Without a size: the last valid index (-1 for an empty list); without a
    // destination: the bytes needed; else the entry at the index.
    void GetEnvironment(int* error, int kind, int* index, int* size, void* destination) override;

    // Kind 5's order: the interfaces named en0, en1 and en2, then up to five
    // further Ethernet ones, then the rest, each group in the system's order.
    static std::vector<std::array<std::uint8_t, 6>> OrderMacAddresses(
        std::vector<platform::sysinfo::NetworkInterface> interfaces);

    static int UpdateSizeOrValueFromNSString(int* size, void* destination, const std::string* text);
    static int UpdateIndexOrSizeOrValueFromMaxIndexOrNSString(int* index, int* size, void* destination, int lastIndex,
        const std::string* text);

private:
    platform::sysinfo::SysfsRoots roots_;
};
static_assert(sizeof(CEnvironment::Resolution) == 16);
