#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "BellgateExport.h"
#include "platform/usbcamera/PtpUsbLink.h"

namespace bellgate {

using Bytes = std::vector<std::uint8_t>;

inline constexpr const char* kBGLErrorDomain = "org.solvane.Bellgate";

// A failure as the framework reports it: its own domain, a code and details.
struct BGLError {
    std::string domain = kBGLErrorDomain;
    long code = -1;
    std::map<std::string, std::string> userInfo; // "description" and the like
    std::optional<std::uint16_t> responseCode;   // the "ResponseCode" entry
};
using BGLErrorOpt = std::optional<BGLError>;

// Raised inside the framework and turned into a BGLError at its public edges.
struct BGLException : std::exception {
    BGLException(std::string n, std::string r, std::map<std::string, std::string> info = {})
        : name(std::move(n)), reason(std::move(r)), userInfo(std::move(info))
    {
    }
    const char* what() const noexcept override { return reason.c_str(); }
    std::string name;
    std::string reason;
    std::map<std::string, std::string> userInfo;
};

inline BGLError errorFrom(const BGLException& e, long code) { return BGLError{kBGLErrorDomain, code, e.userInfo, {}}; }

// A caller's buffer that a data-in phase is received into directly, so the
// bytes are not copied again on their way up (one type on both roads).
using BGLDataSink = platform::usbcamera::DataInBuffer;

// Waits of the framework. The defaults are the camera's; tests shorten them.
struct BGLSettings {
    std::chrono::milliseconds streamOpenTimeout{10000};
    // Finer than a millisecond for a test's camera that answers at once.
    std::chrono::microseconds responseTimeout{std::chrono::seconds(30)};
    // Bound of one whole PTP-IP operation, however its answer trickles in;
    // it grows by the time its data phase takes at transferFloor.
    std::chrono::milliseconds operationTimeout{600000};
    // Init Command and Init Event exchanges; a camera that never acknowledges fails.
    std::chrono::milliseconds handshakeTimeout{10000};
    std::chrono::microseconds settleDelay{102400};
    std::chrono::milliseconds deviceInfoRetryPause{250};
    std::chrono::milliseconds usbCloseSettle{1000};
    // A USB camera's removed items leave the catalog this long after the report.
    std::chrono::milliseconds usbRemovalDelay{1000};
    // A network camera that could not be reached, or whose connection dropped,
    // is tried again while it is announced: after the first pause, each
    // further failure doubling it up to the limit.
    std::chrono::milliseconds reconnectFirst{1000};
    std::chrono::milliseconds reconnectLimit{10000};
    // A connection that ends sooner than this after it was made or after its
    // last OpenSession counts as a failure: the pause keeps growing. One that
    // lasted longer starts the pauses again from the first.
    std::chrono::milliseconds steadyConnection{5000};
    std::uint16_t eventPort = 15740;
};

// The slowest rate at which a data phase counts as moving (bytes a second):
// a transfer earns this much more time for every byte it has delivered, so a
// movie of gigabytes is no camera that never answers, and a camera that drips
// a few bytes a second is.
inline constexpr std::uint64_t kTransferFloorBytesPerSecond = 1u << 20;

inline std::chrono::milliseconds transferCredit(std::uint64_t bytes)
{
    return std::chrono::milliseconds(bytes * 1000 / kTransferFloorBytesPerSecond);
}

// Process-wide settings; SOLVANE_PTPIP_RESPONSE_TIMEOUT_MS overrides the response
// wait, SOLVANE_PTPIP_OPERATION_TIMEOUT_MS the bound of a whole operation.
SLV_BELLGATE_API BGLSettings& bglSettings();

// Transport types: each constant's text is its own name.
SLV_BELLGATE_API extern const char* const BGLTransportTypeUSB;
SLV_BELLGATE_API extern const char* const BGLTransportTypeFireWire;
SLV_BELLGATE_API extern const char* const BGLTransportTypeBluetooth;
SLV_BELLGATE_API extern const char* const BGLTransportTypeTCPIP;
SLV_BELLGATE_API extern const char* const BGLTransportTypeMassStorage;

// Camera capabilities.
SLV_BELLGATE_API extern const char* const BGLCameraDeviceCanTakePicture;
SLV_BELLGATE_API extern const char* const BGLCameraDeviceCanTakePictureUsingShutterReleaseOnCamera;
SLV_BELLGATE_API extern const char* const BGLCameraDeviceCanDeleteOneFile;
SLV_BELLGATE_API extern const char* const BGLCameraDeviceCanDeleteAllFiles;
SLV_BELLGATE_API extern const char* const BGLCameraDeviceCanSyncClock;
SLV_BELLGATE_API extern const char* const BGLCameraDeviceCanReceiveFile;
SLV_BELLGATE_API extern const char* const BGLCameraDeviceCanAcceptPTPCommands;

} // namespace bellgate

#include <functional>

namespace bellgate {
// Runs callables on the calling thread's run loop.
std::function<void(std::function<void()>)> currentLoopExecutor();
} // namespace bellgate
