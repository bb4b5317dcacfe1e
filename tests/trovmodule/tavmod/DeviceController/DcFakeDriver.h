#pragma once

// A driver inside the test: the controller is bound to it, a normal session is
// made, and each PTP operation is answered by the test's function. The
// operations reach the log procedure and the list of what was sent.

#include <gtest/gtest.h>

#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DcInternal.h"
#include "DcLog.h"
#include "DcOperations.h"
#include "DcSession.h"
#include "HvDriverEntry.h"

namespace dctest {

struct Answer {
    uint16_t response = 0x2001;
    std::vector<uint8_t> data; // the data-in phase, cut to the caller's buffer
};

class FakeDriver {
public:
    using Answering = std::function<Answer(uint16_t operation, const uint32_t* params)>;

    // Binds the controller to this driver; the driver's open answers `openAnswer`.
    explicit FakeDriver(HVD_RESULT openAnswer = 0)
    {
        current() = this;
        m_openAnswer = openAnswer;
        m_key = 0x5DC00000 + (::getpid() & 0xFFFF);
        ::setenv("SOLVANE_CAMERA_LIST_KEY", std::to_string(m_key).c_str(), 1);
        m_bound = DRV_Initialize(&entry);
        dcState().NormalSession = std::make_unique<DcSession>();
        dcState().NormalSession->ulSessionHandle = 1;
    }
    ~FakeDriver()
    {
        dcState().NormalSession.reset();
        DRV_CloseDriver();
        if (const int id = ::shmget(m_key, 0, 0); id >= 0)
            ::shmctl(id, IPC_RMID, nullptr);
        ::unsetenv("SOLVANE_CAMERA_LIST_KEY");
        dclog::setProc(nullptr);
        current() = nullptr;
    }
    FakeDriver(const FakeDriver&) = delete;
    FakeDriver& operator=(const FakeDriver&) = delete;

    bool bound() const { return m_bound; }
    DcSession& session() { return *dcState().NormalSession; }
    void answer(Answering answering) { m_answering = std::move(answering); }
    // The operation codes sent, in order.
    const std::vector<uint16_t>& sent() const { return m_sent; }
    void clearSent() { m_sent.clear(); }

private:
    static FakeDriver*& current()
    {
        static FakeDriver* driver = nullptr;
        return driver;
    }

    static HVD_RESULT entry(uint32_t command, HVD_REQUEST* request, HVD_CONTEXT*)
    {
        FakeDriver* self = current();
        if (self == nullptr)
            return HVD_RESULT_OF(HVD_CODE_DRIVER, HVD_ERR_UNEXPECTED);
        if (command == HVD_SEL_OPEN_DRIVER)
            return self->m_openAnswer;
        if (command != HVD_SEL_EXECUTE_IO)
            return 0;
        const auto* block = reinterpret_cast<const HVD_PTP_BLOCK*>(static_cast<uintptr_t>(request->Word[6]));
        auto* response = reinterpret_cast<HVD_PTP_BLOCK*>(static_cast<uintptr_t>(request->Word[10]));
        self->m_sent.push_back(block->Code);
        const Answer answer = self->m_answering ? self->m_answering(block->Code, block->Param) : Answer{};
        auto* data = reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(request->Word[8]));
        if (data != nullptr && request->Word[1] == DcPhaseIn) {
            const size_t n = std::min<size_t>(answer.data.size(), static_cast<size_t>(request->Word[7]));
            std::memcpy(data, answer.data.data(), n);
            request->Word[7] = n;
        }
        response->Code = answer.response;
        return 0;
    }

    HVD_RESULT m_openAnswer = 0;
    key_t m_key = 0;
    bool m_bound = false;
    Answering m_answering;
    std::vector<uint16_t> m_sent;
};

// The data of an event poll: its count, then each event's code and parameters.
struct CameraEvent {
    uint16_t code;
    std::vector<uint32_t> params;
};

inline std::vector<uint8_t> eventPoll(const std::vector<CameraEvent>& events)
{
    std::vector<uint8_t> out;
    auto le = [&](uint64_t v, size_t n) {
        for (size_t i = 0; i < n; ++i)
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    le(events.size(), 2);
    for (const CameraEvent& e : events) {
        le(e.code, 2);
        le(e.params.size(), 2);
        for (uint32_t p : e.params)
            le(p, 4);
    }
    return out;
}

} // namespace dctest
