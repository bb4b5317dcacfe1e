#include "BGLPtpIpService.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "BGLSupportUtil.h"
#include "platform/dnssd/Service.h"
#include "ptp/ByteWriter.h"
#include "ptp/PtpCodes.h"
#include "ptp/PtpContainer.h"
#include "ptp/PtpIpPacket.h"

namespace bellgate {

namespace ptp = solvane::ptp;

namespace {

constexpr std::uint32_t kData = std::uint32_t(ptp::PtpIpPacketType::Data);
constexpr std::uint32_t kEndData = std::uint32_t(ptp::PtpIpPacketType::EndData);
constexpr std::size_t kBulkChunk = 65535;
// Out-data packets queued ahead of the socket; the rest follows as it drains.
constexpr std::size_t kOutWindow = std::size_t(1) << 20;

Bytes u32Block(std::uint32_t v) { return ptp::ByteWriter().write(v).take(); }

std::string localHostName()
{
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return "localhost";
    return name;
}

BGLError timedOut(const char* what)
{
    BGLError e;
    e.userInfo["description"] = what;
    return e;
}

} // namespace

BGLPtpIpService::BGLPtpIpService(const platform::dnssd::Service& service)
{
    const auto addresses = service.addresses();
    const std::string host = addresses.empty() ? service.hostName() : addresses.front();
    if (!service.isResolved() || host.empty() || service.port() == 0)
        throw BGLException("Get Bonjour streams.", "Failed to get streams.");
    commandHost_ = host;
    commandPort_ = service.port();
    cameraName_ = service.hostName().empty() ? host : service.hostName();
    hostName_ = "RBU-" + localHostName();
    auto pair = makeBGLStreamPair(commandHost_, commandPort_);
    commandInputStream_ = std::make_unique<BGLCommandInputStream>(pair.input, this);
    commandOutputStream_ = std::make_unique<BGLOutputStream>(pair.output, this);
}

BGLPtpIpService::BGLPtpIpService(const std::string& host, std::uint16_t port, std::string cameraName)
    : cameraName_(std::move(cameraName)), commandHost_(host), commandPort_(port)
{
    hostName_ = "RBU-" + localHostName();
    auto pair = makeBGLStreamPair(commandHost_, commandPort_);
    commandInputStream_ = std::make_unique<BGLCommandInputStream>(pair.input, this);
    commandOutputStream_ = std::make_unique<BGLOutputStream>(pair.output, this);
}

BGLPtpIpService::~BGLPtpIpService()
{
    *alive_ = false;
    closeStreams();
}

// ---- packets -------------------------------------------------------------

Bytes BGLPtpIpService::buildInitCommandReqPacket() const
{
    ptp::InitCommandRequest request;
    request.guid.bytes = BGLSupportUtil::getGuid();
    request.friendlyName = hostName_;
    return ptp::encodePtpIpPacket(request);
}

Bytes BGLPtpIpService::buildInitEventReqPacket() const
{
    return ptp::encodePtpIpPacket(ptp::InitEventRequest{std::uint32_t(connectionId_)});
}

Bytes BGLPtpIpService::buildProbeResponsePacket() { return ptp::encodePtpIpPacket(ptp::ProbeResponse{}); }

Bytes BGLPtpIpService::buildPtpCommandPacket(std::int64_t code, const std::vector<Bytes>& parameters,
                                             std::int32_t dataPhase) const
{
    Bytes blocks;
    for (const Bytes& p : parameters)
        blocks.insert(blocks.end(), p.begin(), p.end());
    return ptp::encodeOperationRequest(std::uint32_t(dataPhase), std::uint16_t(code), std::uint32_t(transactionId_),
                                       blocks);
}

Bytes BGLPtpIpService::buildStartDataPacket(std::int32_t total) const
{
    return ptp::encodePtpIpPacket(ptp::StartData{std::uint32_t(transactionId_), std::uint64_t(std::int64_t(total))});
}

Bytes BGLPtpIpService::buildDataPacket(const Bytes& payload, std::size_t from, std::size_t length,
                                       std::uint32_t type) const
{
    Bytes part(payload.begin() + std::ptrdiff_t(from), payload.begin() + std::ptrdiff_t(from + length));
    if (type == kEndData)
        return ptp::encodePtpIpPacket(ptp::EndData{std::uint32_t(transactionId_), std::move(part)});
    return ptp::encodePtpIpPacket(ptp::DataPacket{std::uint32_t(transactionId_), std::move(part)});
}

// ---- connection ----------------------------------------------------------

void BGLPtpIpService::createCommandStreams(ErrorCompletion completion)
{
    commandInputStream_->setDelegate(this);
    commandInputStream_->openWith([this, completion](BGLErrorOpt error) {
        if (error) {
            completion(error);
            return;
        }
        commandOutputStream_->openWith(completion);
    });
}

void BGLPtpIpService::createEventStreams(ErrorCompletion completion)
{
    auto pair = makeBGLStreamPair(cameraName_, bglSettings().eventPort);
    eventInputStream_ = std::make_unique<BGLEventInputStream>(pair.input, this);
    eventOutputStream_ = std::make_unique<BGLOutputStream>(pair.output, this, BGLOutputStream::Role::event);
    eventInputStream_->openWith([this, completion](BGLErrorOpt error) {
        if (error) {
            completion(error);
            return;
        }
        eventOutputStream_->openWith(completion);
    });
}

void BGLPtpIpService::startHandshakeTimer()
{
    std::weak_ptr<bool> alive = alive_;
    handshakeTimer_.cancel();
    handshakeTimer_ = platform::RunLoop::current().addTimer(bglSettings().handshakeTimeout, [this, alive] {
        if (alive.lock())
            failConnection(timedOut("PTP-IP handshake timed out."));
    });
}

void BGLPtpIpService::initCommandRequest(Continuation continuation)
{
    initCommandAckBlock_ = std::move(continuation);
    startHandshakeTimer();
    try {
        commandOutputStream_->writeData(buildInitCommandReqPacket());
    } catch (const BGLException& e) {
        failConnection(errorFrom(e, -2));
    }
}

void BGLPtpIpService::initEventRequest(Continuation continuation)
{
    initEventAckBlock_ = std::move(continuation);
    startHandshakeTimer();
    try {
        eventOutputStream_->writeData(buildInitEventReqPacket());
    } catch (const BGLException& e) {
        failConnection(errorFrom(e, -2));
    }
}

void BGLPtpIpService::failConnection(const BGLError& error)
{
    if (!connectFailure_)
        return;
    auto failure = std::move(connectFailure_);
    connectFailure_ = nullptr;
    handshakeTimer_.cancel();
    closeStreams();
    failure(error);
}

void BGLPtpIpService::connectionSteps(bool check, DataCompletion completion)
{
    connectFailure_ = [completion](const BGLError& e) { completion(std::nullopt, e); };
    auto fail = [this](BGLErrorOpt e) {
        if (e)
            failConnection(*e);
    };
    createCommandStreams([this, check, completion, fail](BGLErrorOpt error) {
        if (error)
            return fail(error);
        if (!connectFailure_)
            return;
        initCommandRequest([this, check, completion, fail] {
            createEventStreams([this, check, completion, fail](BGLErrorOpt error) {
                if (error)
                    return fail(error);
                if (!connectFailure_)
                    return;
                if (check) {
                    connectFailure_ = nullptr;
                    connected_ = true;
                    completion(std::nullopt, std::nullopt);
                    return;
                }
                initEventRequest([this, completion] {
                    getDeviceInfo([this, completion](std::optional<Bytes> data, BGLErrorOpt error) {
                        if (!connectFailure_)
                            return;
                        connectFailure_ = nullptr;
                        connected_ = !error;
                        completion(std::move(data), std::move(error));
                    });
                });
            });
        });
    });
}

void BGLPtpIpService::connectPtpIp(DataCompletion completion) { connectionSteps(false, std::move(completion)); }

void BGLPtpIpService::connectPtpIpCheck(ErrorCompletion completion)
{
    connectionSteps(true, [completion](std::optional<Bytes>, BGLErrorOpt error) { completion(std::move(error)); });
}

void BGLPtpIpService::closeStreams()
{
    stopResponseTimer();
    handshakeTimer_.cancel();
    connected_ = false;
    // A closed service is not reopened: drop what its callbacks hold.
    initCommandAckBlock_ = nullptr;
    initEventAckBlock_ = nullptr;
    outData_.reset();
    // Requests that waited their turn end with the connection: their callers
    // learn of it as a lost camera.
    pending_.clear();
    inFlight_ = false;
    if (commandInputStream_)
        commandInputStream_->close();
    if (commandOutputStream_)
        commandOutputStream_->close();
    if (eventInputStream_)
        eventInputStream_->close();
    if (eventOutputStream_)
        eventOutputStream_->close();
}

void BGLPtpIpService::lost()
{
    stopResponseTimer();
    if (connectFailure_) {
        failConnection(timedOut("PTP-IP connection lost."));
        return;
    }
    // The camera is gone with its command connection: its event connection
    // (and the command socket's other side) go too, or every drop would leave
    // them open for as long as anything holds the device.
    invokeLostConnectionEvent();
}

void BGLPtpIpService::invokeLostConnectionEvent()
{
    closeStreams();
    if (delegate_)
        delegate_->didLostConnectedDevice(*this);
}

// ---- requests ------------------------------------------------------------

void BGLPtpIpService::openSession(AnswerHandler handler)
{
    ++transactionId_;
    ++connectionId_;
    sendRequestPtpCommandWith(ptp::op::STC_OpenSession, {u32Block(std::uint32_t(connectionId_))}, 1, std::move(handler));
}

void BGLPtpIpService::closeSession(AnswerHandler handler)
{
    ++transactionId_;
    sendRequestPtpCommandWith(ptp::op::STC_CloseSession, {}, 1, std::move(handler));
}

void BGLPtpIpService::getDeviceInfo(DataCompletion completion) { sendRequestPtpCommand(ptp::op::STC_GetDeviceInfo, {}, std::move(completion)); }

void BGLPtpIpService::sendRequestPtpCommand(std::uint16_t code, const std::vector<Bytes>& parameters,
                                            DataCompletion completion)
{
    ++transactionId_;
    sendRequestPtpCommandWith(
        code, parameters, 1,
        [completion](std::optional<Bytes> container, std::optional<Bytes> buffer, BGLErrorOpt error) {
            if (!completion)
                return;
            if (!error && buffer && !isError(container)) {
                completion(std::move(buffer), std::nullopt);
            } else if (error) {
                completion(std::move(buffer), error);
            } else {
                BGLError e;
                e.responseCode = getOperationResponseCode(container);
                completion(std::move(buffer), e);
            }
        });
}

void BGLPtpIpService::sendRequestPtpCommandWith(std::uint16_t code, const std::vector<Bytes>& parameters,
                                                std::int32_t dataPhase, AnswerHandler handler,
                                                std::uint64_t dataInLimit, std::shared_ptr<BGLDataSink> sink)
{
    PendingRequest request{code, parameters, dataPhase, std::move(handler), dataInLimit, std::move(sink), std::nullopt};
    if (inFlight_ || !pending_.empty()) {
        pending_.push_back(std::move(request));
        return;
    }
    startRequest(std::move(request));
}

void BGLPtpIpService::startRequest(PendingRequest request)
{
    // Transaction numbers only grow, also for a request that waited its turn.
    if (transactionId_ <= lastSentTransaction_)
        transactionId_ = lastSentTransaction_ + 1;
    lastSentTransaction_ = transactionId_;
    AnswerHandler handler = request.handler ? std::move(request.handler)
                                            : [](std::optional<Bytes>, std::optional<Bytes>, BGLErrorOpt) {};
    responseBlock_ = handler;
    inFlight_ = true;
    std::weak_ptr<bool> alive = alive_;
    try {
        commandInputStream_->resetDataPhase(std::uint32_t(transactionId_), request.dataInLimit, std::move(request.sink));
        commandOutputStream_->writeData(buildPtpCommandPacket(request.code, request.parameters, request.dataPhase));
        startResponseTimer();
        startOperationDeadline();
        if (request.outData)
            sendPtpData(*request.outData);
    } catch (const BGLException& e) {
        responseBlock_ = nullptr;
        inFlight_ = false;
        handler(std::nullopt, std::nullopt, errorFrom(e, -2));
        if (alive.lock())
            startNextRequest();
    }
}

void BGLPtpIpService::startNextRequest()
{
    if (inFlight_ || pending_.empty())
        return;
    PendingRequest next = std::move(pending_.front());
    pending_.pop_front();
    startRequest(std::move(next));
}

void BGLPtpIpService::sendGenericPtp(const Bytes& container, const std::optional<Bytes>& outData,
                                     AnswerHandler handler, std::uint64_t dataInLimit,
                                     std::shared_ptr<BGLDataSink> sink)
{
    // The caller's length field is trusted only as far as the block goes.
    const auto header = ptp::decodeContainerHeader(container);
    if (container.size() < ptp::kContainerHeaderSize) {
        if (handler)
            handler(std::nullopt, std::nullopt, timedOut("PTP command container too short."));
        return;
    }
    const std::size_t length = std::min<std::size_t>(header.value.length, container.size());
    std::vector<Bytes> parameters;
    if (length > ptp::kContainerHeaderSize)
        parameters.emplace_back(container.begin() + ptp::kContainerHeaderSize, container.begin() + std::ptrdiff_t(length));
    PendingRequest request{header.value.code, std::move(parameters), outData ? 2 : 1, std::move(handler), dataInLimit,
                           std::move(sink), outData};
    if (inFlight_ || !pending_.empty()) {
        pending_.push_back(std::move(request));
        return;
    }
    startRequest(std::move(request));
}

void BGLPtpIpService::sendPtpData(const Bytes& data)
{
    // Start Data, then Data packets of kBulkChunk and the End Data with the
    // rest, queued only a window ahead of the socket.
    bulkDataSentBlock_ = nullptr;
    auto shared = std::make_shared<const Bytes>(data);
    outData_ = shared;
    outOffset_ = 0;
    commandOutputStream_->writeData(buildStartDataPacket(std::int32_t(shared->size())));
    continueOutData();
}

void BGLPtpIpService::continueOutData()
{
    if (!outData_ || !commandOutputStream_)
        return;
    const Bytes& data = *outData_;
    while (commandOutputStream_->pendingBytes() < kOutWindow) {
        const std::size_t left = data.size() - outOffset_;
        if (left <= kBulkChunk) {
            commandOutputStream_->writeData(buildDataPacket(data, outOffset_, left, kEndData));
            outData_.reset();
            return;
        }
        commandOutputStream_->writeData(buildDataPacket(data, outOffset_, kBulkChunk, kData));
        outOffset_ += kBulkChunk;
    }
}

void BGLPtpIpService::sendBulkPtp(const Bytes& packet, Continuation completion)
{
    bulkDataSentBlock_ = std::move(completion);
    commandOutputStream_->writeData(packet);
}

void BGLPtpIpService::setCustomResponseTimeout(bool use, double seconds)
{
    useCustomTimeout_ = use;
    customTimeSec_ = seconds;
}

Bytes BGLPtpIpService::convertPtpResponseFrom(const Bytes& packet)
{
    const auto decoded = ptp::decodePtpIpPacket(packet);
    const auto* response = decoded.ok() ? std::get_if<ptp::OperationResponse>(&decoded.value) : nullptr;
    if (!response)
        throw BGLException("PtpIpException", "Invalid PTP-IP Response Argument.");
    return ptp::encodeContainer(ptp::makeResponse(response->code, response->transactionId, response->parameters))
        .value;
}

std::uint16_t BGLPtpIpService::getOperationResponseCode(const std::optional<Bytes>& container)
{
    // A response container holds at most five parameters: a longer one reads as a general error.
    if (!container)
        return ptp::rc::PTPResponseCodeGeneralError;
    const auto decoded = ptp::decodeContainer(*container, ptp::kResponseContainerLimits);
    return decoded.ok() ? decoded.value.code : std::uint16_t(ptp::rc::PTPResponseCodeGeneralError);
}

bool BGLPtpIpService::isError(const std::optional<Bytes>& container)
{
    return !container || getOperationResponseCode(container) != ptp::rc::PTPResponseCodeOK;
}

BGLPtpIpService::Range BGLPtpIpService::getDataRangeFrom(std::size_t start, std::size_t end)
{
    // An end before the start is an empty range, not a huge one.
    return {start, std::min<std::size_t>(end > start ? end - start : 0, 65535)};
}

// ---- timers --------------------------------------------------------------

void BGLPtpIpService::startResponseTimer()
{
    if (responseTimer_.isActive())
        return;
    std::chrono::nanoseconds interval = bglSettings().responseTimeout;
    if (useCustomTimeout_) {
        if (customTimeSec_ <= 0)
            return;
        interval = std::chrono::nanoseconds(std::int64_t(customTimeSec_ * 1e9));
    }
    std::weak_ptr<bool> alive = alive_;
    responseTimer_ = platform::RunLoop::current().addTimer(interval, [this, alive] {
        if (alive.lock())
            responseTimeout();
    });
}

void BGLPtpIpService::stopResponseTimer()
{
    responseTimer_.cancel();
    responseTimer_ = {};
    operationDeadline_.cancel();
    operationDeadline_ = {};
}

void BGLPtpIpService::startOperationDeadline()
{
    // Chunks that keep trickling in restart the response wait; this one bounds
    // the whole operation.
    if (operationDeadline_.isActive())
        return;
    operationStart_ = std::chrono::steady_clock::now();
    armOperationDeadline(bglSettings().operationTimeout);
}

void BGLPtpIpService::armOperationDeadline(std::chrono::nanoseconds after)
{
    std::weak_ptr<bool> alive = alive_;
    operationDeadline_ = platform::RunLoop::current().addTimer(after, [this, alive] {
        if (!alive.lock())
            return;
        // The bytes delivered so far buy their time at the floor rate.
        const std::uint64_t received = commandInputStream_ ? commandInputStream_->dataPhaseReceived() : 0;
        const auto end = operationStart_ + bglSettings().operationTimeout + transferCredit(received);
        const auto now = std::chrono::steady_clock::now();
        if (now < end)
            armOperationDeadline(end - now);
        else
            responseTimeout();
    });
}

void BGLPtpIpService::failRequest(const BGLError& error)
{
    stopResponseTimer();
    if (!responseBlock_)
        return;
    AnswerHandler handler = std::move(responseBlock_);
    responseBlock_ = nullptr;
    inFlight_ = false;
    std::weak_ptr<bool> alive = alive_;
    handler(std::nullopt, std::nullopt, error);
    if (alive.lock())
        startNextRequest();
}

void BGLPtpIpService::resetResponseTimer()
{
    if (!responseTimer_.isActive())
        return;
    responseTimer_.cancel();
    responseTimer_ = {};
    startResponseTimer();
}

void BGLPtpIpService::responseTimeout()
{
    stopResponseTimer();
    // The connection's own GetDeviceInfo went unanswered: the sequence fails,
    // so that its caller learns of it and tries the camera again.
    if (connectFailure_) {
        failConnection(timedOut("The camera did not answer in time."));
        return;
    }
    closeStreams();
    if (delegate_)
        delegate_->didLostConnectedDevice(*this);
}

// ---- stream reports ------------------------------------------------------

void BGLPtpIpService::commandInputDidReceiveInitCommandAck(BGLCommandInputStream& stream, std::int32_t number)
{
    // Each handshake answer is taken once: a second one would start the event
    // connection again over the working one.
    if (!initCommandAckBlock_)
        return dropConnection("PTP-IP Init Command Ack out of turn.");
    if (!pairingAdmits(pairedGuid_, stream.peerGuid()))
        return dropConnection("The camera's GUID differs from its pairing.");
    handshakeTimer_.cancel();
    connectionId_ = number;
    auto block = std::move(initCommandAckBlock_);
    initCommandAckBlock_ = nullptr;
    block();
}

void BGLPtpIpService::commandInputDidReceiveInitFail(BGLCommandInputStream&)
{
    if (connectFailure_) {
        failConnection(timedOut("The camera refused the PTP-IP connection."));
        return;
    }
    closeStreams();
    if (delegate_)
        delegate_->didLostConnectedDevice(*this);
}

void BGLPtpIpService::commandInputDidReceiveCommandResponse(BGLCommandInputStream& stream, const Bytes& packet,
                                                            std::optional<Bytes> data)
{
    stopResponseTimer();
    if (!responseBlock_)
        return;
    // One answer per request: a stray second response finds no handler.
    AnswerHandler handler = std::move(responseBlock_);
    responseBlock_ = nullptr;
    inFlight_ = false;
    std::weak_ptr<bool> alive = alive_;
    try {
        // A data phase cut short is no whole answer, whatever the response says.
        if (stream.dataPhaseShort())
            throw BGLException("PtpIpException", "The data phase ended before its announced length.",
                               {{"description", "The data phase ended before its announced length."}});
        handler(convertPtpResponseFrom(packet), std::move(data), std::nullopt);
    } catch (const BGLException& e) {
        if (alive.lock())
            handler(std::nullopt, std::nullopt, errorFrom(e, -1));
    }
    if (alive.lock())
        startNextRequest();
}

void BGLPtpIpService::commandInputHasBytesAvailable(BGLCommandInputStream&) { resetResponseTimer(); }

void BGLPtpIpService::commandInputDidReceiveError(BGLCommandInputStream&, const BGLError&) { lost(); }
void BGLPtpIpService::commandInputDidDetectEol(BGLCommandInputStream&) { lost(); }

void BGLPtpIpService::commandInputDidReceiveException(BGLCommandInputStream&, const BGLError& error)
{
    stopResponseTimer();
    if (connectFailure_) {
        failConnection(error);
        return;
    }
    // Framing cannot resume after bytes it refused: the request fails and the camera goes.
    std::weak_ptr<bool> alive = alive_;
    failRequest(error);
    if (alive.lock() && connected_)
        invokeLostConnectionEvent();
}

void BGLPtpIpService::eventInputDidReceiveInitEventAck(BGLEventInputStream&)
{
    if (!initEventAckBlock_)
        return dropConnection("PTP-IP Init Event Ack out of turn.");
    handshakeTimer_.cancel();
    auto block = std::move(initEventAckBlock_);
    initEventAckBlock_ = nullptr;
    block();
}

// While connecting it ends the sequence; later a well-framed Init Fail on the
// event connection changes nothing.
void BGLPtpIpService::eventInputDidReceiveInitFail(BGLEventInputStream&)
{
    if (connectFailure_)
        failConnection(timedOut("The camera refused the PTP-IP event connection."));
}

void BGLPtpIpService::dropConnection(const char* why)
{
    if (connectFailure_)
        failConnection(timedOut(why));
    else if (connected_)
        invokeLostConnectionEvent();
}

bool BGLPtpIpService::pairingAdmits(const std::string& paired, const ptp::Guid& peer)
{
    std::string digits;
    for (const char c : paired)
        if (c != '{' && c != '}' && c != '-')
            digits.push_back(char(std::toupper(static_cast<unsigned char>(c))));
    const auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    if (digits.size() != 32 || !std::all_of(digits.begin(), digits.end(), isHex))
        return true;
    // The text may be the GUID's bytes in order or its brace form.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string inOrder;
    for (const std::uint8_t b : peer.bytes) {
        inOrder.push_back(kHex[b >> 4]);
        inOrder.push_back(kHex[b & 0x0F]);
    }
    std::string braced;
    for (const char c : peer.toBraceString())
        if (c != '{' && c != '}' && c != '-')
            braced.push_back(c);
    return digits == inOrder || digits == braced;
}

void BGLPtpIpService::eventInputDidReceiveEvent(BGLEventInputStream&, const Bytes& packet)
{
    const auto decoded = ptp::decodePtpIpPacket(packet);
    const auto* event = decoded.ok() ? std::get_if<ptp::EventPacket>(&decoded.value) : nullptr;
    if (!event)
        return;
    const std::uint16_t code = event->code;
    const std::uint32_t first = event->parameters.empty() ? 0 : event->parameters[0];
    if (delegate_) {
        switch (code) {
        case ptp::ev::SEV_ObjectAdded:
            delegate_->didAddObject(first);
            break;
        case ptp::ev::SEV_ObjectRemoved:
            delegate_->didRemoveObject(first);
            break;
        case ptp::ev::VEV_StoreAdded:
            delegate_->didAddStorage(first);
            break;
        case ptp::ev::VEV_StoreRemoved:
            delegate_->didRemoveStorage(first);
            break;
        case ptp::ev::VEV_PtpIpOtherEvent:
            delegate_->didReceiveOtherEvent(code);
            break;
        default:
            break;
        }
        delegate_->didReceivePTPEvent(packet);
    }
}

void BGLPtpIpService::eventInputDidReceiveProbeRequest(BGLEventInputStream&)
{
    try {
        commandOutputStream_->writeData(buildProbeResponsePacket());
    } catch (const BGLException&) {
        // A camera that asks for answers it never reads is dropped.
        if (connectFailure_)
            failConnection(timedOut("PTP-IP command connection does not drain."));
        else if (connected_)
            invokeLostConnectionEvent();
    }
}

// While connecting, a failure of any stream ends the sequence. Once
// connected, an error or end of the event connection changes nothing: the
// commands still go through and the loss of the command connection is
// noticed on its own.
void BGLPtpIpService::eventInputDidReceiveError(BGLEventInputStream&, const BGLError& e)
{
    if (connectFailure_)
        failConnection(e);
}
void BGLPtpIpService::eventInputDidDetectEol(BGLEventInputStream&)
{
    if (connectFailure_)
        failConnection(timedOut("PTP-IP event connection ended."));
}

// Bytes the event connection cannot frame leave no way to find the next
// event: the camera is dropped.
void BGLPtpIpService::eventInputDidReceiveException(BGLEventInputStream&, const BGLError& e)
{
    if (connectFailure_)
        failConnection(e);
    else if (connected_)
        invokeLostConnectionEvent();
}
void BGLPtpIpService::commandOutputDidReceiveError(BGLCommandOutputStream&, const BGLError& e) { failConnection(e); }
void BGLPtpIpService::eventOutputDidReceiveError(BGLEventOutputStream&, const BGLError& e) { failConnection(e); }

void BGLPtpIpService::commandOutputWriteCompleted(BGLCommandOutputStream&)
{
    std::weak_ptr<bool> alive = alive_;
    try {
        continueOutData();
    } catch (const BGLException& e) {
        outData_.reset();
        failRequest(errorFrom(e, -2));
    }
    if (!alive.lock() || !bulkDataSentBlock_)
        return;
    // A copy: the completion may install the next one.
    const Continuation block = bulkDataSentBlock_;
    block();
}

} // namespace bellgate
