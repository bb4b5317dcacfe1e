#pragma once

// What every library call shares: the process-wide objects made by obj_init
// and released by obj_close, the error stack and trace, and the call frame.
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

class CLogger;
class CQException;
class CPCInfo;
class CRecordInfo;
class CKeyValue;
class CEnvironment;
class CDate;
class CUniqueNaming;
class CFileIO;
class CRegistry;
class CNetwork;
class CXML;
class CPNG;
class CHashCRC32;
class CHashMD5;
class CHashSHA1;
class CHashSHA256;
class CCryptAES;
class CCryptWAKEOFB;

struct UlixObjects {
    std::unique_ptr<CLogger> logger;
    std::unique_ptr<CQException> exceptions;
    std::unique_ptr<CPCInfo> pcInfo;
    std::unique_ptr<CRecordInfo> recordInfo;
    std::unique_ptr<CKeyValue> pcInfoStore;
    std::unique_ptr<CKeyValue> recordStore;
    std::unique_ptr<CEnvironment> environment;
    std::unique_ptr<CDate> date;
    std::unique_ptr<CUniqueNaming> naming;
    std::unique_ptr<CFileIO> fileIO;
    std::unique_ptr<CRegistry> registry;
    std::unique_ptr<CNetwork> network;
    std::unique_ptr<CXML> xml;
    std::unique_ptr<CPNG> png;
    std::unique_ptr<CHashCRC32> crc32;
    std::unique_ptr<CHashMD5> md5;
    std::unique_ptr<CHashSHA1> sha1;
    std::unique_ptr<CHashSHA256> sha256;
    std::unique_ptr<CCryptAES> aes;
    std::unique_ptr<CCryptWAKEOFB> wake;
    // Own the bytes of store items copied out of the loaded files. A later
    // load keeps the earlier blocks while a store it did not replace may
    // still point into them.
    std::vector<std::unique_ptr<char[]>> copiedValues;
};

// The current objects; their pointers are null outside a lifetime.
UlixObjects& ulixObjects();

void obj_init(int* error);
void obj_close(int* error);
void log_flash();

// Trace entry (library, module, function, step, level); nothing outside a lifetime.
void ulixTrace(int library, int module, int function, int step, int level);
// A failure: error stack entry and trace entry (255, 255, 255, position, code).
void ulixRecordFailure(int function, int position, int code);

// Runs `work` and answers its result (0 for work without one), or `code`
// when memory runs out inside it: no allocation failure leaves the library.
template <typename Work>
int ulixOutOfMemoryAs(int code, Work&& work) noexcept
{
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Work&>>) {
            work();
            return 0;
        } else {
            return work();
        }
    } catch (const std::bad_alloc&) {
        return code;
    }
}

// The frame of a library call: sets the error word to 0, makes the shared
// objects (unless told not to) and traces entry and exit.
class UlixCall {
public:
    UlixCall(int* error, int function, bool makeObjects = true);
    ~UlixCall();
    UlixCall(const UlixCall&) = delete;
    UlixCall& operator=(const UlixCall&) = delete;

    // False for a null error word: the call must do nothing.
    bool active() const { return error_ != nullptr; }
    bool ok() const { return error_ && *error_ == 0; }
    int code() const { return error_ ? *error_ : 0; }

    void argument(int value);
    void begin();
    void step(int number, int level = 2);
    // Records a failure; the first code stays in the error word.
    void fail(int position, int code);
    // Records a failure whose code replaces an earlier one.
    void override(int position, int code);

private:
    int* error_;
    int function_;
};

// Inside a library call: memory running out in `work` fails the call with
// 301 at `position`. True when memory lasted.
template <typename Work>
bool ulixAllocatesAt(UlixCall& call, int position, Work&& work)
{
    if (ulixOutOfMemoryAs(301, [&] { work(); }) == 0)
        return true;
    call.fail(position, 301);
    return false;
}
