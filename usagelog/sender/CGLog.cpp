// Command line, consent status and result file of the sender.
#include "CGLog.h"

#include "Ulix.h"
#include "UsageLog.h"

#include "platform/defaults/Defaults.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kConsentProduct = 0;
constexpr int kConsentGroup = 1;
constexpr const char* kConsentKey = "";
constexpr std::size_t kPathLimit = 2048;

constexpr const char* kProgramName = "ULGLS001";
constexpr const char* kServerAddressSetting = "UploadServerAddress";

// Two hex digits a byte; anything else gives no bytes at all.
std::vector<unsigned char> bytesOfHex(const std::string& text)
{
    std::vector<unsigned char> bytes;
    if (text.size() % 2 != 0)
        return bytes;
    for (std::size_t at = 0; at < text.size(); at += 2) {
        unsigned value = 0;
        for (const char c : {text[at], text[at + 1]}) {
            if (!std::isxdigit(static_cast<unsigned char>(c)))
                return {};
            value = value * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c))
                        ? c - '0'
                        : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
        }
        bytes.push_back(static_cast<unsigned char>(value));
    }
    return bytes;
}

} // namespace

CGLog::CGLog()
    : enciphered_(bytesOfHex(platform::Defaults::forProgram(kProgramName).stringValue(kServerAddressSetting, "")))
{
    const int codes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 91, 92};
    for (int flag = 0; flag < 11; ++flag)
        codeOfFlag_[flag] = codes[flag];
}

bool CGLog::IsSwitch(const char* argument)
{
    return argument && std::strlen(argument) == 2 && (argument[0] == '/' || argument[0] == '-') &&
           ((argument[1] >= 'A' && argument[1] <= 'Z') || (argument[1] >= 'a' && argument[1] <= 'z'));
}

void CGLog::ParseArguments(int argc, const char* const* argv)
{
    switches_.clear();
    if (argc < 2)
        return;
    for (int i = 1; i < argc; ++i) {
        if (!IsSwitch(argv[i]))
            continue;
        SwitchEntry entry;
        entry.name = static_cast<char>(std::tolower(static_cast<unsigned char>(argv[i][1])));
        for (int k = i + 1; k < argc && !IsSwitch(argv[k]); ++k)
            entry.values.emplace_back(argv[k]);
        switches_.push_back(std::move(entry));
    }
}

int CGLog::parseStatus(const std::string& text)
{
    // strtol reads what atoi reads, and a value beyond int is no undefined behaviour.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value < INT_MIN)
        return INT_MIN;
    if (value > INT_MAX)
        return INT_MAX;
    return static_cast<int>(value);
}

int CGLog::Run(int argc, const char* const* argv)
{
    if (argc < 2)
        return 0;
    ParseArguments(argc, argv);
    status_ = 2;
    std::string outputPath;
    bool outputWanted = false;
    int result = 0;
    for (const SwitchEntry& entry : switches_) {
        int contribution = 0;
        switch (entry.name) {
        case 's':
            if (entry.values.empty()) {
                contribution = ReadStatus() != 0 ? 1 : 0;
            } else {
                status_ = parseStatus(entry.values.front());
                contribution = SetStatus(status_) != 0 ? 1 : 0;
            }
            break;
        case 'g':
            contribution = Send();
            break;
        case 'o':
            outputWanted = true;
            if (!entry.values.empty())
                outputPath = entry.values.front();
            break;
        default:
            break;
        }
        if (result == 0)
            result = contribution;
    }
    if (outputWanted && Output(outputPath) != 0)
        result = 1;
    return result;
}

int CGLog::ReadStatus()
{
    status_ = 2;
    int error = 0;
    glog_init(&error, kConsentProduct);
    int value = 2;
    glog_get_key_value_int_one(&error, kConsentProduct, kConsentGroup, kConsentKey, &value);
    int result = 104;
    if (static_cast<unsigned>(value) <= 2) {
        status_ = value;
        result = 0;
    }
    glog_close(&error, kConsentProduct);
    return result;
}

int CGLog::SetStatus(int status)
{
    if (static_cast<unsigned>(status) > 2)
        return 371;
    int error = 0;
    glog_init(&error, kConsentProduct);
    int old = -1;
    glog_get_key_value_int_one(&error, kConsentProduct, kConsentGroup, kConsentKey, &old);
    glog_set_key_value_int_one(&error, kConsentProduct, kConsentGroup, kConsentKey, status);
    if (old != status) {
        // A changed consent discards everything recorded so far.
        int count = 0;
        glog_get_productinfos(&error, nullptr, &count);
        if (error == 0 && count > 0) {
            std::vector<ulix_ProductInfo> records(static_cast<std::size_t>(count));
            ulix_ProductInfo* array = records.data();
            glog_get_productinfos(&error, &array, &count);
            // The list may have shrunk since it was counted: the rest of the
            // array names no product (and 0 is the consent record itself).
            records.resize(static_cast<std::size_t>(std::max(count, 0)));
            if (error == 0) {
                for (const ulix_ProductInfo& record : records) {
                    int ignored = 0;
                    glog_delete(&ignored, record.productId);
                }
            }
        }
    }
    // A consent that did not reach its store is no success.
    int saved = 0;
    glog_save(&saved, kConsentProduct);
    glog_close(&error, kConsentProduct);
    return saved == 0 ? 0 : 302;
}

int CGLog::Output(const std::string& path)
{
    if (path.empty())
        return 302;
    if (path.size() >= kPathLimit)
        return 302;
    // The library keeps a pointer to the path until the file is written.
    char buffer[kPathLimit] = {};
    std::memcpy(buffer, path.data(), path.size());
    int error = 0;
    ulix_SetPCInfo(&error, 2240, static_cast<unsigned>(path.size() + 1), buffer);
    if (error != 0)
        return error;
    char text[16] = {};
    std::snprintf(text, sizeof text, "%d", status_);
    ulix_SetPCInfo(&error, 2250, static_cast<unsigned>(path.size()), buffer);
    if (error != 0)
        return error;
    ulix_SetPCInfo(&error, 2270, static_cast<unsigned>(std::strlen(text)), text);
    return error;
}
