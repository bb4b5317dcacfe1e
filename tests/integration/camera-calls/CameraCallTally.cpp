#include "CameraCallTally.h"

#include "ptp/PtpIpPacket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <span>
#include <variant>

namespace cameracalls {

struct CameraCallTally::Link {
    int host = -1;
    int camera = -1;
    std::vector<std::uint8_t> fromHost; // bytes not yet read as whole packets
    bool unreadable = false;            // a header that cannot be framed: stop looking
    ~Link()
    {
        ::close(host);
        ::close(camera);
    }
};

namespace {

sockaddr_in loopback(std::uint16_t port)
{
    sockaddr_in a {};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

bool sendAll(int fd, const std::uint8_t* p, std::size_t n)
{
    while (n > 0) {
        const ssize_t sent = ::send(fd, p, n, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        p += sent;
        n -= std::size_t(sent);
    }
    return true;
}

std::uint32_t le32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

} // namespace

CameraCallTally::~CameraCallTally() { stop(); }

bool CameraCallTally::start(std::uint16_t port, std::uint16_t cameraPort, std::string& error)
{
    cameraPort_ = cameraPort;
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    const int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    const sockaddr_in at = loopback(port);
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<const sockaddr*>(&at), sizeof at) != 0
        || ::listen(listenFd_, 4) != 0 || ::pipe(wake_) != 0) {
        error = std::strerror(errno);
        return false;
    }
    thread_ = std::thread([this] { serve(); });
    return true;
}

void CameraCallTally::stop()
{
    if (thread_.joinable()) {
        const char byte = 0;
        [[maybe_unused]] const ssize_t n = ::write(wake_[1], &byte, 1);
        thread_.join();
    }
    for (int* fd : {&listenFd_, &wake_[0], &wake_[1]}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

std::size_t CameraCallTally::mark() const
{
    std::lock_guard lock(mutex_);
    return calls_.size();
}

std::vector<CameraCall> CameraCallTally::since(std::size_t mark) const
{
    std::lock_guard lock(mutex_);
    return {calls_.begin() + std::ptrdiff_t(std::min(mark, calls_.size())), calls_.end()};
}

void CameraCallTally::note(Link& link)
{
    auto& bytes = link.fromHost;
    std::size_t used = 0;
    while (!link.unreadable && bytes.size() - used >= 8) {
        const std::uint32_t length = le32(bytes.data() + used);
        if (length < 8) {
            link.unreadable = true;
            break;
        }
        if (bytes.size() - used < length)
            break;
        if (le32(bytes.data() + used + 4) == std::uint32_t(solvane::ptp::PtpIpPacketType::OperationRequest)) {
            const auto packet = solvane::ptp::decodePtpIpPacket(std::span(bytes.data() + used, length));
            if (const auto* request = packet ? std::get_if<solvane::ptp::OperationRequest>(&*packet) : nullptr) {
                std::lock_guard lock(mutex_);
                calls_.push_back({request->code, request->parameters.empty() ? 0u : request->parameters.front()});
            }
        }
        used += length;
    }
    bytes.erase(bytes.begin(), bytes.begin() + std::ptrdiff_t(used));
    if (link.unreadable)
        bytes.clear();
}

void CameraCallTally::serve()
{
    std::vector<std::unique_ptr<Link>> links;
    std::vector<std::uint8_t> chunk(1 << 16);
    for (;;) {
        std::vector<pollfd> fds {{wake_[0], POLLIN, 0}, {listenFd_, POLLIN, 0}};
        for (const auto& l : links) {
            fds.push_back({l->host, POLLIN, 0});
            fds.push_back({l->camera, POLLIN, 0});
        }
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[0].revents != 0)
            return;
        if (fds[1].revents & POLLIN) {
            const int host = ::accept(listenFd_, nullptr, nullptr);
            const int camera = host >= 0 ? ::socket(AF_INET, SOCK_STREAM, 0) : -1;
            const sockaddr_in to = loopback(cameraPort_);
            if (camera >= 0 && ::connect(camera, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0) {
                auto link = std::make_unique<Link>();
                link->host = host;
                link->camera = camera;
                links.push_back(std::move(link));
            } else {
                if (camera >= 0)
                    ::close(camera);
                if (host >= 0)
                    ::close(host);
            }
            continue; // the list of links changed under the poll set
        }
        std::vector<Link*> closed;
        for (std::size_t i = 2; i < fds.size(); ++i) {
            if (fds[i].revents == 0)
                continue;
            Link& link = *links[(i - 2) / 2];
            const bool fromHost = fds[i].fd == link.host;
            const ssize_t n = ::read(fds[i].fd, chunk.data(), chunk.size());
            if (n <= 0 || !sendAll(fromHost ? link.camera : link.host, chunk.data(), std::size_t(n))) {
                closed.push_back(&link);
                continue;
            }
            if (fromHost) {
                link.fromHost.insert(link.fromHost.end(), chunk.begin(), chunk.begin() + n);
                note(link);
            }
        }
        std::erase_if(links, [&](const std::unique_ptr<Link>& l) {
            return std::find(closed.begin(), closed.end(), l.get()) != closed.end();
        });
    }
}

} // namespace cameracalls
