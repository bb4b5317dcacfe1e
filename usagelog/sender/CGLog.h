#pragma once

// The usage-log sender: reads or stores the user's consent ("/S"), uploads
// the usage values of the installed products ("/G") and writes the consent
// status into a result file ("/O").
#include "UlixTypes.h"

#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <vector>

class CGLog {
public:
    struct SwitchEntry {
        char name = 0;                // the switch letter, lower case
        std::vector<std::string> values;
    };

    // Sender settings: where to upload (empty: upload off) and how long one
    // send may start new products.
    struct Settings {
        std::string serverAddress;
        std::chrono::milliseconds sendTimeout {30000};
    };
    static Settings loadSettings();

    CGLog();
    explicit CGLog(Settings settings);
    virtual ~CGLog() = default;

    int Run(int argc, const char* const* argv);
    void ParseArguments(int argc, const char* const* argv);
    static bool IsSwitch(const char* argument);
    int ReadStatus();
    int SetStatus(int status);
    int Output(const std::string& path);
    int Send();

    int status() const { return status_; }
    const std::vector<SwitchEntry>& switches() const { return switches_; }

    // "/S" value as atoi reads it: leading blanks, a sign and digits; text
    // that is no number gives 0, a number beyond int the nearest bound.
    static int parseStatus(const std::string& text);

private:
    int CollectProducts();
    int SendAll();
    int SendProduct(const std::string& address, const char* today, ulix_ProductInfo& product);
    // The product's version date as stored (group 10020), converted unchecked.
    void ReadVersionDate(const ulix_ProductInfo& product, char* date);
    void WriteSendResults(const char* today, const std::vector<int>& results);
    static void TimeoutProc(void* argument);
    static int SummarizeResults(const std::vector<int>& results);

    std::vector<SwitchEntry> switches_;
    int status_ = 2;
    std::map<int, int> codeOfFlag_;
    std::vector<ulix_ProductInfo> products_;
    Settings settings_;

    static std::atomic<bool> timedOut_;
    static std::atomic<int> timeoutMs_;
};
