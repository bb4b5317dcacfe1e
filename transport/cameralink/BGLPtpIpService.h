#pragma once

#include <functional>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BGLStreams.h"
#include "BGLTypes.h"

namespace platform::dnssd {
class Service;
}

namespace bellgate {

class BGLPtpIpService;

class BGLPtpIpServiceDelegate {
public:
    virtual ~BGLPtpIpServiceDelegate() = default;
    virtual void didLostConnectedDevice(BGLPtpIpService&) = 0;
    virtual void didAddStorage(std::uint32_t) {}
    virtual void didRemoveStorage(std::uint32_t) {}
    virtual void didAddObject(std::uint32_t) {}
    virtual void didRemoveObject(std::uint32_t) {}
    virtual void didReceiveOtherEvent(std::uint32_t) {}
    virtual void didReceivePTPEvent(const Bytes&) {}
};

// PTP-IP initiator for one network camera: the command connection to the host
// and port that discovery resolved, the event connection to the camera's host
// on the event port, the two handshakes, requests with data phases either way,
// events, probes and a response timer. Runs on the run loop of the thread that
// made it; carries one request at a time.
class SLV_BELLGATE_API BGLPtpIpService : public BGLCommandInputStreamDelegate,
                                         public BGLEventInputStreamDelegate,
                                         public BGLOutputStreamDelegate {
public:
    // (response container or none, data-in bytes or none, error or none)
    using AnswerHandler = std::function<void(std::optional<Bytes>, std::optional<Bytes>, BGLErrorOpt)>;
    using DataCompletion = std::function<void(std::optional<Bytes>, BGLErrorOpt)>;
    using ErrorCompletion = std::function<void(BGLErrorOpt)>;
    using Continuation = std::function<void()>;

    // Raises "Get Bonjour streams." when the service has no address to connect to.
    explicit BGLPtpIpService(const platform::dnssd::Service& service);
    BGLPtpIpService(const std::string& host, std::uint16_t port, std::string cameraName);
    ~BGLPtpIpService() override;

    void connectPtpIp(DataCompletion completion);
    void connectPtpIpCheck(ErrorCompletion completion);
    void closeStreams();
    void invokeLostConnectionEvent();

    void openSession(AnswerHandler handler);
    void closeSession(AnswerHandler handler);
    void getDeviceInfo(DataCompletion completion);
    void sendRequestPtpCommand(std::uint16_t code, const std::vector<Bytes>& parameters, DataCompletion completion);
    // dataInLimit: the most data-in bytes the caller takes; more is read and dropped.
    // With a sink the data-in phase is received into it (the handler then gets none).
    void sendRequestPtpCommandWith(std::uint16_t code, const std::vector<Bytes>& parameters, std::int32_t dataPhase,
                                   AnswerHandler handler,
                                   std::uint64_t dataInLimit = BGLCommandInputStream::kMaxDataPhase,
                                   std::shared_ptr<BGLDataSink> sink = nullptr);
    void sendGenericPtp(const Bytes& container, const std::optional<Bytes>& outData, AnswerHandler handler,
                        std::uint64_t dataInLimit = BGLCommandInputStream::kMaxDataPhase,
                        std::shared_ptr<BGLDataSink> sink = nullptr);
    void incrementTransactionId() { ++transactionId_; }
    // Writes one packet of a data-out phase; the completion runs at each
    // write-completed report of the command output stream until it is replaced
    // or cleared. Raises what the write raises.
    void sendBulkPtp(const Bytes& packet, Continuation completion);
    void setBulkDataSentBlock(Continuation block) { bulkDataSentBlock_ = std::move(block); }
    // The identifier the camera was paired under: an Init Command Ack whose GUID
    // differs from it ends the connection. An identifier that is not a 16-byte
    // GUID text cannot be compared and admits any GUID.
    void setPairedGuid(std::string guid) { pairedGuid_ = std::move(guid); }
    static bool pairingAdmits(const std::string& paired, const solvane::ptp::Guid& peer);
    void setCustomResponseTimeout(bool use, double seconds);

    static Bytes convertPtpResponseFrom(const Bytes& packet);
    static std::uint16_t getOperationResponseCode(const std::optional<Bytes>& container);
    static bool isError(const std::optional<Bytes>& container);
    static bool isNoError(const std::optional<Bytes>& container) { return !isError(container); }
    // The part of a buffer from start up to end, at most 65,535 bytes of it.
    struct Range {
        std::size_t location = 0;
        std::size_t length = 0;
    };
    static Range getDataRangeFrom(std::size_t start, std::size_t end);

    Bytes buildInitCommandReqPacket() const;
    Bytes buildInitEventReqPacket() const;
    static Bytes buildProbeResponsePacket();
    Bytes buildPtpCommandPacket(std::int64_t code, const std::vector<Bytes>& parameters, std::int32_t dataPhase) const;
    Bytes buildStartDataPacket(std::int32_t total) const;
    Bytes buildDataPacket(const Bytes& payload, std::size_t from, std::size_t length, std::uint32_t type) const;

    std::int64_t connectionId() const { return connectionId_; }
    std::int64_t transactionId() const { return transactionId_; }
    const std::string& hostName() const { return hostName_; }
    const std::string& cameraName() const { return cameraName_; }
    void setDelegate(BGLPtpIpServiceDelegate* d) { delegate_ = d; }
    bool isConnected() const { return connected_; }

    // Stream reports.
    void commandInputDidReceiveError(BGLCommandInputStream&, const BGLError&) override;
    void commandInputDidReceiveException(BGLCommandInputStream&, const BGLError&) override;
    void commandInputDidReceiveInitCommandAck(BGLCommandInputStream&, std::int32_t) override;
    void commandInputDidReceiveCommandResponse(BGLCommandInputStream&, const Bytes&, std::optional<Bytes>) override;
    void commandInputDidDetectEol(BGLCommandInputStream&) override;
    void commandInputHasBytesAvailable(BGLCommandInputStream&) override;
    void commandInputDidReceiveInitFail(BGLCommandInputStream&) override;
    void eventInputDidReceiveInitEventAck(BGLEventInputStream&) override;
    void eventInputDidReceiveEvent(BGLEventInputStream&, const Bytes&) override;
    void eventInputDidReceiveProbeRequest(BGLEventInputStream&) override;
    void eventInputDidReceiveError(BGLEventInputStream&, const BGLError&) override;
    void eventInputDidReceiveException(BGLEventInputStream&, const BGLError&) override;
    void eventInputDidDetectEol(BGLEventInputStream&) override;
    void eventInputDidReceiveInitFail(BGLEventInputStream&) override;
    void commandOutputWriteCompleted(BGLCommandOutputStream&) override;
    void commandOutputDidReceiveError(BGLCommandOutputStream&, const BGLError&) override;
    void eventOutputDidReceiveError(BGLEventOutputStream&, const BGLError&) override;

private:
    void createCommandStreams(ErrorCompletion completion);
    void createEventStreams(ErrorCompletion completion);
    void initCommandRequest(Continuation continuation);
    void initEventRequest(Continuation continuation);
    void failConnection(const BGLError& error);
    void connectionSteps(bool check, DataCompletion completion);
    void sendPtpData(const Bytes& data);
    void continueOutData();
    void failRequest(const BGLError& error);
    void startOperationDeadline();
    void armOperationDeadline(std::chrono::nanoseconds after);
    void startResponseTimer();
    void stopResponseTimer();
    void resetResponseTimer();
    void responseTimeout();
    void startHandshakeTimer();
    void lost();
    // The camera broke the protocol or lost a connection: a connection being
    // made fails, a made one is dropped.
    void dropConnection(const char* why);

    // A request made while another waits for its answer waits its turn: the
    // camera answers one transaction at a time, and a second request would
    // take the first one's answer handler.
    struct PendingRequest {
        std::uint16_t code = 0;
        std::vector<Bytes> parameters;
        std::int32_t dataPhase = 1;
        AnswerHandler handler;
        std::uint64_t dataInLimit = 0;
        std::shared_ptr<BGLDataSink> sink;
        std::optional<Bytes> outData;
    };
    void startRequest(PendingRequest request);
    void startNextRequest();

    AnswerHandler responseBlock_;
    bool inFlight_ = false;
    std::deque<PendingRequest> pending_;
    std::int64_t lastSentTransaction_ = 0;
    Continuation initEventAckBlock_;
    Continuation bulkDataSentBlock_;
    std::shared_ptr<const Bytes> outData_; // out-data phase still being queued
    std::size_t outOffset_ = 0;
    bool useCustomTimeout_ = false;
    Continuation initCommandAckBlock_;
    std::string hostName_;
    std::string cameraName_;
    std::string pairedGuid_;
    std::string commandHost_;
    std::uint16_t commandPort_ = 0;
    std::unique_ptr<BGLCommandInputStream> commandInputStream_;
    std::unique_ptr<BGLOutputStream> commandOutputStream_;
    std::unique_ptr<BGLEventInputStream> eventInputStream_;
    std::unique_ptr<BGLOutputStream> eventOutputStream_;
    std::int64_t connectionId_ = 0;
    std::int64_t transactionId_ = 0;
    BGLPtpIpServiceDelegate* delegate_ = nullptr;
    platform::Timer responseTimer_;
    platform::Timer operationDeadline_;
    std::chrono::steady_clock::time_point operationStart_;
    double customTimeSec_ = 0;
    // Pending connection sequence: ends with an error on any failure or timeout.
    std::function<void(const BGLError&)> connectFailure_;
    platform::Timer handshakeTimer_;
    bool connected_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace bellgate
