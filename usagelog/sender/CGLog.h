#pragma once

// The usage-log sender: reads or stores the user's consent ("/S"), uploads
// the usage values of the installed products ("/G") and writes the consent
// status into a result file ("/O").
#include "UlixTypes.h"

#include <atomic>
#include <map>
#include <optional>
#include <string>
#include <vector>

class CGLog {
public:
    struct SwitchEntry {
        char name = 0;                // the switch letter, lower case
        std::vector<std::string> values;
    };

    // The upload server's address is the sender's one setting,
    // "UploadServerAddress": the address in the library's stored form
    // (tools/ulix_encode.py --hex), deciphered at every send. None, or one
    // that cannot be deciphered: upload off.
    CGLog();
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
    // The deciphered address; none when it cannot be had.
    std::optional<std::string> ServerAddress() const;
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
    std::vector<unsigned char> enciphered_;

    static std::atomic<bool> timedOut_;
};
