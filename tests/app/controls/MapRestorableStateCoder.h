/*
 * Holds encoded integers in a map that a test can fill or inspect directly; a key absent from it
 * decodes to nullopt, not to zero, and encoding a key again replaces its value.
 */
#pragma once

#include "app/controls/StackItems.h"

#include <map>
#include <optional>
#include <string>

// A window's restorable state held in memory.
struct MapRestorableStateCoder : RestorableStateCoder {
    std::map<std::string, long long> numbers;
    void encodeInteger(const std::string& key, long long value) override { numbers[key] = value; }
    std::optional<long long> decodeInteger(const std::string& key) const override
    {
        const auto it = numbers.find(key);
        return it == numbers.end() ? std::nullopt : std::optional<long long>(it->second);
    }
};
