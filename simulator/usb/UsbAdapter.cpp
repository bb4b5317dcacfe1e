#include "simulator/usb/UsbAdapter.h"

#include "ptp/PtpContainer.h"
#include "simulator/core/PtpCodes.h"

namespace sim::usb {

namespace {

namespace ptp = solvane::ptp;

std::vector<std::uint8_t> encode(ptp::ContainerType type, std::uint16_t code, std::uint32_t tid,
                                 std::vector<std::uint32_t> parameters)
{
    ptp::PtpContainer c;
    c.type = type;
    c.code = code;
    c.transactionId = tid;
    c.parameters = std::move(parameters);
    return ptp::encodeContainer(c).value;
}

} // namespace

UsbAdapter::UsbAdapter(std::shared_ptr<CameraCore> core, FaultOptions faults)
    : core_(std::move(core)), faults_(faults)
{
    core_->injectFaults(faults_);
}

std::string UsbAdapter::productName() const { return core_->model().identity.model; }

Reply UsbAdapter::handle(const Request& request, const std::vector<std::uint8_t>* dataOut)
{
    Reply reply;
    if (faults_.stallOperation != 0 && request.code == faults_.stallOperation && !stallDone_) {
        stallDone_ = true;
        reply.fault = Reply::Fault::silence;
        return reply;
    }
    if (faults_.malformedOperation != 0 && request.code == faults_.malformedOperation && !malformedDone_) {
        malformedDone_ = true;
        reply.fault = Reply::Fault::stall;
        return reply;
    }
    sim::Reply r = core_->handle(Command{request.code, request.transactionId, request.parameters}, dataOut);
    if (r.disconnect) {
        reply.fault = Reply::Fault::disconnect;
        return reply;
    }
    if (faults_.dropAfterBytes != 0 && r.hasData && r.payload().size() > faults_.dropAfterBytes && !dropDone_) {
        dropDone_ = true;
        reply.fault = Reply::Fault::disconnect;
        return reply;
    }
    reply.code = r.code;
    reply.parameters = r.parameters;
    reply.hasData = r.hasData;
    reply.data = std::move(r.data);
    reply.sharedData = std::move(r.object);
    return reply;
}

std::optional<Event> UsbAdapter::nextEvent()
{
    const std::optional<PendingEvent> e = core_->nextEvent();
    if (!e)
        return std::nullopt;
    return Event{e->code, 0, e->parameters};
}

ContainerReply UsbAdapter::transact(std::span<const std::uint8_t> command, const std::vector<std::uint8_t>* dataOut)
{
    ContainerReply out;
    const ptp::PtpResult<ptp::PtpContainer> decoded =
        ptp::decodeContainer(command, ptp::ContainerLimits{static_cast<std::uint16_t>(ptp::ContainerType::Command),
                                                           ptp::kContainerHeaderSize + 4 * ptp::kMaxCommandParameters});
    if (!decoded.ok()) {
        const ptp::PtpResult<ptp::ContainerHeader> header = ptp::decodeContainerHeader(command);
        out.response = encode(ptp::ContainerType::Response, code::kGeneralError, header->transactionId, {});
        return out;
    }
    Reply reply = handle(Request{decoded->code, decoded->transactionId, decoded->parameters}, dataOut);
    out.fault = reply.fault;
    if (reply.fault != Reply::Fault::none)
        return out;
    out.response = encode(ptp::ContainerType::Response, reply.code, decoded->transactionId, std::move(reply.parameters));
    out.hasDataIn = reply.hasData;
    if (reply.sharedData)
        out.dataIn = *reply.sharedData;
    else
        out.dataIn = std::move(reply.data);
    return out;
}

std::optional<std::vector<std::uint8_t>> UsbAdapter::nextEventContainer()
{
    const std::optional<Event> e = nextEvent();
    if (!e)
        return std::nullopt;
    return encode(ptp::ContainerType::Event, e->code, e->transactionId, e->parameters);
}

} // namespace sim::usb
