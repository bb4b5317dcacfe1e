/*
 * Carries one PTP request over USB or PTP-IP and returns the result in the same Answer form. The
 * USB road passes the request to the camera and shapes what its callback brings. The IP road first
 * gives the service a new transaction id and the timeout, then sends. Neither callback captures
 * the transport itself.
 */
#include "BGLPtpTransport.h"

#include <algorithm>

#include "platform/usbcamera/UsbCamera.h"

namespace bellgate {

BGLErrorOpt bglUsbLinkError(std::optional<int> e)
{
    // Indexed by the link error's integer value, so the order must follow that numbering.
    static const char* const texts[] = {"no error", "transfer timed out", "endpoint stalled", "camera disconnected",
                                        "malformed container"};
    // Values 1 to 4 yield an error, so 3 gives "camera disconnected"; none, 0, -1 or 5 gives no
    // error.
    if (!e || *e <= 0 || *e >= int(std::size(texts)))
        return std::nullopt;
    BGLError error;
    error.userInfo["description"] = texts[*e];
    return error;
}

void BGLUsbPtpTransport::transact(const Bytes& command, const std::optional<Bytes>& dataOut, const Options& options,
                                  Completion completion)
{
    // With a sink the camera's thread reads the phase straight into it.
    camera_->sendCommand(
        command, dataOut,
        [options, completion](std::vector<std::uint8_t>* in, const std::vector<std::uint8_t>& response,
                              std::optional<platform::usbcamera::LinkError> e) {
            Answer answer;
            if (in) {
                answer.dataIn = std::move(*in);
                // The cut comes after the read: with a limit of 4, ten bytes received become the
                // first four.
                if (answer.dataIn->size() > options.dataInLimit)
                    answer.dataIn->resize(std::size_t(options.dataInLimit));
            }
            if (!response.empty())
                answer.response = response;
            answer.error = bglUsbLinkError(e ? std::optional<int>(int(*e)) : std::nullopt);
            if (completion)
                completion(answer);
        },
        options.sink);
}

void BGLPtpIpTransport::transact(const Bytes& command, const std::optional<Bytes>& dataOut, const Options& options,
                                 Completion completion)
{
    service_.incrementTransactionId();
    const bool customTimeout = options.responseTimeoutSeconds.has_value();
    if (customTimeout)
        service_.setCustomResponseTimeout(true, *options.responseTimeoutSeconds);
    BGLPtpIpService* service = &service_;
    service_.sendGenericPtp(
        command, dataOut,
        [service, customTimeout, completion](std::optional<Bytes> response, std::optional<Bytes> dataIn,
                                             BGLErrorOpt error) {
            // Turned off before the completion runs, since the completion may start a transaction
            // with a timeout of its own.
            if (customTimeout)
                service->setCustomResponseTimeout(false, 0);
            // Answer takes the data first while the callback gets the response first; both have
            // the same type, so a swap would still compile.
            Answer answer{std::move(dataIn), std::move(response), std::move(error)};
            if (completion)
                completion(answer);
        },
        options.dataInLimit, options.sink);
}

} // namespace bellgate
