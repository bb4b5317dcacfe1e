#include "simulator/ptpip/PtpIpResponder.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

#include "ptp/PtpIpFramer.h"
#include "ptp/PtpIpPacket.h"
#include "simulator/ptpip/PtpIpPackets.h"

namespace sim {

namespace {

constexpr int kTickMs = 100;
// Largest packet accepted from an initiator: a Data packet of 64 MiB and its header.
constexpr std::uint32_t kMaxPacket = solvane::ptp::kMaxPtpIpDataPacketLength;
constexpr std::size_t kDataChunk = 0x10000;

class Socket {
public:
    explicit Socket(int fd = -1) : fd_(fd) {}
    ~Socket() { reset(); }
    Socket(Socket&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
    Socket& operator=(Socket&& o) noexcept
    {
        if (this != &o) {
            reset();
            fd_ = o.fd_;
            o.fd_ = -1;
        }
        return *this;
    }
    int fd() const { return fd_; }
    void reset()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

// One TCP side with its not yet framed bytes.
class Connection {
public:
    explicit Connection(Socket s, int timeoutMs) : socket_(std::move(s)), timeoutMs_(timeoutMs) {}

    int fd() const { return socket_.fd(); }
    bool open() const { return socket_.fd() >= 0; }
    void close() { socket_.reset(); }

    // Reads what is there; false when the peer closed or the connection failed.
    bool receive()
    {
        std::uint8_t chunk[65536];
        const ssize_t n = ::recv(fd(), chunk, sizeof chunk, MSG_DONTWAIT);
        if (n > 0) {
            framer_.append(std::span<const std::uint8_t>(chunk, static_cast<std::size_t>(n)));
            return true;
        }
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
    }

    // The next whole packet; `bad` is set when the framing is impossible.
    std::optional<std::vector<std::uint8_t>> next(bool& bad)
    {
        std::vector<std::uint8_t> packet;
        const solvane::ptp::PtpIpFramer::Status status = framer_.next(packet);
        bad = status == solvane::ptp::PtpIpFramer::Status::Failed;
        if (status != solvane::ptp::PtpIpFramer::Status::Packet)
            return std::nullopt;
        return packet;
    }

    // Waits up to the I/O timeout for one whole packet.
    std::optional<std::vector<std::uint8_t>> waitPacket(const std::atomic<bool>& stopping)
    {
        int waited = 0;
        while (!stopping && waited < timeoutMs_) {
            bool bad = false;
            if (auto p = next(bad))
                return p;
            if (bad)
                return std::nullopt;
            pollfd pfd{fd(), POLLIN, 0};
            const int r = ::poll(&pfd, 1, kTickMs);
            waited += kTickMs;
            if (r > 0 && !receive())
                return std::nullopt;
        }
        return std::nullopt;
    }

    bool send(std::span<const std::uint8_t> bytes) { return send(bytes, {}); }

    // A packet in two parts (a header and a payload that stays where it lies), in one stream.
    bool send(std::span<const std::uint8_t> head, std::span<const std::uint8_t> body)
    {
        std::size_t done = 0;
        while (done < head.size() + body.size()) {
            iovec parts[2];
            int count = 0;
            if (done < head.size())
                parts[count++] = {const_cast<std::uint8_t*>(head.data() + done), head.size() - done};
            const std::size_t inBody = done > head.size() ? done - head.size() : 0;
            if (inBody < body.size())
                parts[count++] = {const_cast<std::uint8_t*>(body.data() + inBody), body.size() - inBody};
            msghdr message{};
            message.msg_iov = parts;
            message.msg_iovlen = static_cast<std::size_t>(count);
            const ssize_t n = ::sendmsg(fd(), &message, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0) {
                done += static_cast<std::size_t>(n);
                continue;
            }
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                return false;
            pollfd pfd{fd(), POLLOUT, 0};
            if (::poll(&pfd, 1, timeoutMs_) <= 0)
                return false;
        }
        return true;
    }

private:
    Socket socket_;
    int timeoutMs_;
    solvane::ptp::PtpIpFramer framer_{kMaxPacket};
};

// One initiator: its command and event connections and the transaction in progress.
class Session {
public:
    Session(CameraCore& core, const ResponderOptions& options, Connection command, Connection event)
        : core_(core), options_(options), command_(std::move(command)), event_(std::move(event))
    {
    }

    void run(const std::atomic<bool>& stopping, int wakeFd, int listenFd)
    {
        while (!stopping && command_.open() && event_.open()) {
            pollfd fds[4] = {{command_.fd(), POLLIN, 0}, {event_.fd(), POLLIN, 0}, {wakeFd, POLLIN, 0}, {listenFd, POLLIN, 0}};
            const int r = ::poll(fds, 4, kTickMs);
            if (r < 0 && errno != EINTR)
                break;
            if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
                if (!command_.receive() || !drainCommands())
                    break;
            }
            if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) {
                if (!event_.receive() || !drainEvents())
                    break;
            }
            if (!pushEvents())
                break;
            // Only after the own connections were read: a host that closed and comes back is not turned away.
            if (fds[3].revents & POLLIN)
                turnAway(listenFd);
        }
        command_.close();
        event_.close();
        core_.endSession();
    }

private:
    // The camera serves one initiator at a time: another one is told it is busy.
    void turnAway(int listenFd)
    {
        Connection other(Socket(::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC)), kTickMs);
        if (other.open())
            other.send(ptpip::initFail(ptpip::kFailBusy));
    }

    bool drainCommands()
    {
        bool bad = false;
        while (auto packet = command_.next(bad)) {
            if (!onCommandPacket(*packet))
                return false;
        }
        return !bad;
    }

    bool drainEvents()
    {
        bool bad = false;
        while (auto packet = event_.next(bad)) {
            if (ptpip::typeOf(*packet) == ptpip::kProbeRequest && !event_.send(ptpip::probeResponse()))
                return false;
        }
        return !bad;
    }

    bool pushEvents()
    {
        while (auto e = core_.nextEvent())
            if (!event_.send(ptpip::event(e->code, 0, e->parameters)))
                return false;
        return true;
    }

    bool onCommandPacket(const std::vector<std::uint8_t>& packet)
    {
        if (stalled_)
            return true; // a stalled camera reads but never answers
        switch (ptpip::typeOf(packet)) {
        case ptpip::kOperationRequest: {
            const std::optional<ptpip::OperationRequest> request = ptpip::parseOperationRequest(packet);
            if (!request)
                return false;
            pending_ = *request;
            dataOut_.clear();
            if (request->dataPhase == ptpip::kDataOut) {
                awaitingData_ = true;
                return true;
            }
            return execute(nullptr);
        }
        case ptpip::kStartData:
            if (!awaitingData_)
                return true;
            expected_ = ptpip::startDataLength(packet);
            if (expected_ > kMaxPacket)
                return false;
            dataOut_.reserve(static_cast<std::size_t>(expected_));
            return true;
        case ptpip::kData:
        case ptpip::kEndData: {
            if (!awaitingData_)
                return true;
            const std::span<const std::uint8_t> payload = ptpip::dataPayload(packet);
            if (dataOut_.size() + payload.size() > kMaxPacket)
                return false;
            dataOut_.insert(dataOut_.end(), payload.begin(), payload.end());
            if (ptpip::typeOf(packet) != ptpip::kEndData)
                return true;
            awaitingData_ = false;
            return execute(&dataOut_);
        }
        case ptpip::kProbeRequest:
            return command_.send(ptpip::probeResponse());
        default:
            return true; // cancel and unknown types are not acted on
        }
    }

    bool execute(const std::vector<std::uint8_t>* dataOut)
    {
        const FaultOptions& faults = options_.faults;
        if (faults.stallOperation != 0 && pending_.code == faults.stallOperation && !stallDone_) {
            stallDone_ = stalled_ = true;
            return true;
        }
        if (faults.malformedOperation != 0 && pending_.code == faults.malformedOperation && !malformedDone_) {
            malformedDone_ = true;
            return command_.send(ptpip::malformedResponse(pending_.transactionId));
        }
        Command c{pending_.code, pending_.transactionId, pending_.parameters};
        const Reply reply = core_.handle(c, dataOut);
        if (reply.disconnect) {
            // The camera goes away halfway through its answer.
            const auto payload = reply.payload();
            command_.send(ptpip::startData(pending_.transactionId, payload.size()));
            command_.send(ptpip::data(ptpip::kData, pending_.transactionId, payload.first(payload.size() / 2)));
            return false;
        }
        if (reply.hasData && !sendData(reply.payload()))
            return false;
        return command_.send(ptpip::operationResponse(reply.code, pending_.transactionId, reply.parameters)) &&
               pushEvents();
    }

    bool sendData(std::span<const std::uint8_t> data)
    {
        const std::uint32_t tid = pending_.transactionId;
        const std::uint64_t drop = options_.faults.dropAfterBytes;
        if (drop != 0 && !dropDone_ && data.size() > drop) {
            dropDone_ = true;
            command_.send(ptpip::startData(tid, data.size()));
            command_.send(ptpip::data(ptpip::kData, tid, std::span(data).first(static_cast<std::size_t>(drop))));
            return false; // the connection goes down mid-transfer
        }
        if (!command_.send(ptpip::startData(tid, data.size())))
            return false;
        // Each packet's payload goes out from the stored bytes, behind its own header.
        std::size_t offset = 0;
        for (;;) {
            const bool last = data.size() - offset <= kDataChunk;
            const auto payload = data.subspan(offset, last ? data.size() - offset : kDataChunk);
            if (!command_.send(solvane::ptp::encodePtpIpDataHeader(last, tid, payload.size()), payload))
                return false;
            if (last)
                return true;
            offset += kDataChunk;
        }
    }

    CameraCore& core_;
    const ResponderOptions& options_;
    Connection command_;
    Connection event_;
    ptpip::OperationRequest pending_;
    bool awaitingData_ = false;
    std::uint64_t expected_ = 0;
    std::vector<std::uint8_t> dataOut_;
    bool stalled_ = false, stallDone_ = false, malformedDone_ = false, dropDone_ = false;
};

} // namespace

PtpIpResponder::PtpIpResponder(CameraCore& core, ResponderOptions options) : core_(core), options_(std::move(options))
{
    core_.injectFaults(options_.faults);
}

PtpIpResponder::~PtpIpResponder()
{
    stop();
}

bool PtpIpResponder::start(std::string& error)
{
    if (::pipe2(wakeFds_, O_CLOEXEC | O_NONBLOCK) != 0) {
        error = std::strerror(errno);
        return false;
    }
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) {
        error = std::strerror(errno);
        return false;
    }
    const int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(options_.port);
    if (::inet_pton(AF_INET, options_.address.c_str(), &addr.sin_addr) != 1) {
        error = "invalid address " + options_.address;
        return false;
    }
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 4) != 0) {
        error = std::strerror(errno);
        return false;
    }
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    boundPort_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { serve(); });
    return true;
}

void PtpIpResponder::stop()
{
    stopping_ = true;
    if (wakeFds_[1] >= 0) {
        const char b = 1;
        [[maybe_unused]] const ssize_t n = ::write(wakeFds_[1], &b, 1);
    }
    if (thread_.joinable())
        thread_.join();
    auto closeFd = [](int& fd) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    };
    closeFd(listenFd_);
    closeFd(wakeFds_[0]);
    closeFd(wakeFds_[1]);
}

void PtpIpResponder::serve()
{
    std::uint32_t nextConnection = 1;
    std::optional<Connection> command;
    std::uint32_t commandNumber = 0;
    while (!stopping_) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakeFds_[0], POLLIN, 0}};
        if (::poll(fds, 2, kTickMs) <= 0 || !(fds[0].revents & POLLIN))
            continue;
        Connection conn(Socket(::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC)), options_.ioTimeoutMs);
        if (!conn.open())
            continue;
        const int one = 1;
        ::setsockopt(conn.fd(), IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        const std::optional<std::vector<std::uint8_t>> first = conn.waitPacket(stopping_);
        if (!first)
            continue;
        const std::uint32_t type = ptpip::typeOf(*first);
        if (type == ptpip::kInitCommandRequest) {
            commandNumber = nextConnection++;
            if (conn.send(ptpip::initCommandAck(commandNumber, options_.friendlyName)))
                command.emplace(std::move(conn));
            continue;
        }
        if (type != ptpip::kInitEventRequest) {
            continue;
        }
        if (!command || ptpip::initEventConnection(*first) != commandNumber) {
            conn.send(ptpip::initFail(ptpip::kFailRejected));
            continue;
        }
        if (!conn.send(ptpip::initEventAck())) {
            command.reset();
            continue;
        }
        Session session(core_, options_, std::move(*command), std::move(conn));
        command.reset();
        session.run(stopping_, wakeFds_[0], listenFd_);
        if (options_.singleSession) {
            finished_ = true;
            break;
        }
    }
}

} // namespace sim
