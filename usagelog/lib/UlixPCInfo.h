#pragma once

// The PC-information settings: process-wide, set by ulix_SetPCInfo and kept
// across obj_close.
#include "UlixTypes.h"

#include <cstdint>
#include <string>

struct UlixPCInfoSettings {
    const char* server[2] = {nullptr, nullptr};   // the caller's texts, not copies
    unsigned serverSize[2] = {0, 0};
    int timeout[2] = {-1, -1};
    const void* requestCallback = nullptr;
    const void* responseCallback = nullptr;
    char baseDate[7] = {};
    char secondDate[7] = {};
    std::int64_t dateValue = 0;
    int dateOperation = 0;
    ulix_ProductInfo current{};
    char local[2208] = {};
    const char* outputPath = nullptr;
};

UlixPCInfoSettings& ulixPCInfoSettings();
// For tests: reads of PC-information `key` fail (104) until another key, or 0, is given.
void ulixRefusePCInfoRead(int key);

// The library's log file (key 1180), read without a call frame, so that
// nothing is traced: 0, or the failure.
int ulixLogFilePath(std::string& path);

class UlixCall;
// The keys answered from the machine information (1120, 1130, 1710 to 1810).
void ulixGetMachinePCInfo(UlixCall& call, int key, int* size, void* buffer);
