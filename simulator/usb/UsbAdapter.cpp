#include "simulator/usb/UsbAdapter.h"

#include "simulator/core/PtpCodes.h"

namespace sim::usb {

namespace {

constexpr std::size_t kHeader = 12;

std::uint32_t get32(std::span<const std::uint8_t> b, std::size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::vector<std::uint8_t> container(std::uint16_t type, std::uint16_t code, std::uint32_t tid,
                                    const std::vector<std::uint32_t>& parameters)
{
    std::vector<std::uint8_t> c;
    auto put = [&c](std::uint32_t v, int width) {
        for (int i = 0; i < width; ++i)
            c.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    put(static_cast<std::uint32_t>(kHeader + 4 * parameters.size()), 4);
    put(type, 2);
    put(code, 2);
    put(tid, 4);
    for (std::uint32_t p : parameters)
        put(p, 4);
    return c;
}

} // namespace

UsbAdapter::UsbAdapter(std::shared_ptr<CameraCore> core, FaultOptions faults)
    : core_(std::move(core)), faults_(faults)
{
    if (faults_.busyOperations > 0)
        core_->answerBusy(faults_.busyOperations);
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
    const sim::Reply r = core_->handle(Command{request.code, request.transactionId, request.parameters}, dataOut);
    if (faults_.dropAfterBytes != 0 && r.hasData && r.data.size() > faults_.dropAfterBytes && !dropDone_) {
        dropDone_ = true;
        reply.fault = Reply::Fault::disconnect;
        return reply;
    }
    reply.code = r.code;
    reply.parameters = r.parameters;
    reply.hasData = r.hasData;
    reply.data = r.data;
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
    const std::uint32_t length = command.size() >= kHeader ? get32(command, 0) : 0;
    if (length < kHeader || length > command.size() || length > kHeader + 20 || command[4] != 1 || command[5] != 0) {
        out.response = container(3, code::kGeneralError, command.size() >= kHeader ? get32(command, 8) : 0, {});
        return out;
    }
    Request request;
    request.code = static_cast<std::uint16_t>(command[6] | command[7] << 8);
    request.transactionId = get32(command, 8);
    for (std::size_t at = kHeader; at + 4 <= length; at += 4)
        request.parameters.push_back(get32(command, at));
    Reply reply = handle(request, dataOut);
    out.fault = reply.fault;
    if (reply.fault != Reply::Fault::none)
        return out;
    out.response = container(3, reply.code, request.transactionId, reply.parameters);
    out.hasDataIn = reply.hasData;
    out.dataIn = std::move(reply.data);
    return out;
}

std::optional<std::vector<std::uint8_t>> UsbAdapter::nextEventContainer()
{
    const std::optional<Event> e = nextEvent();
    if (!e)
        return std::nullopt;
    return container(4, e->code, e->transactionId, e->parameters);
}

} // namespace sim::usb
