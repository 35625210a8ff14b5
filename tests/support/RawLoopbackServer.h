// A hostile server for tests on 127.0.0.1: plain TCP, each connection handled by a function on
// a thread of its own, which reads the request and writes whatever bytes it likes (an endless
// header, a reply that never comes). Stop (or the destructor) ends every connection; every wait
// is bounded. POSIX sockets only.
#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace vexlo::testing {

class RawConnection {
  public:
    RawConnection(int fd, const std::atomic<bool>& stopping) : fd_(fd), stopping_(stopping) {}

    // The request's head up to its blank line (at most 64 KB); empty when the peer went away.
    std::string ReadRequest() {
        std::string head;
        char buf[4096];
        while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
            if (!WaitReadable()) return {};
            const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
            if (n <= 0) return {};
            head.append(buf, static_cast<std::size_t>(n));
        }
        return head;
    }
    // False once the peer has gone or the server stops.
    bool Write(std::string_view bytes) {
        while (!bytes.empty()) {
            if (stopping_) return false;
            pollfd p{fd_, POLLOUT, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0) return false;
            written += static_cast<std::size_t>(n);
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }
    // Keeps the line open, saying nothing, until the peer closes it or the server stops.
    void HoldOpen() {
        char buf[256];
        while (WaitReadable()) {
            if (::recv(fd_, buf, sizeof buf, 0) <= 0) return;
        }
    }

    std::size_t written = 0;

  private:
    bool WaitReadable() {
        while (!stopping_) {
            pollfd p{fd_, POLLIN, 0};
            const int r = ::poll(&p, 1, 50);
            if (r > 0) return true;
            if (r < 0) return false;
        }
        return false;
    }

    int fd_;
    const std::atomic<bool>& stopping_;
};

class RawLoopbackServer {
  public:
    using Handler = std::function<void(RawConnection&)>;

    explicit RawLoopbackServer(Handler handler) : handler_(std::move(handler)) {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listen_, 16);
        socklen_t len = sizeof a;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        accepter_ = std::thread([this] { Accept(); });
    }
    ~RawLoopbackServer() { Stop(); }
    RawLoopbackServer(const RawLoopbackServer&) = delete;
    RawLoopbackServer& operator=(const RawLoopbackServer&) = delete;

    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // Waits until n connections have ended (the peer or the handler closed them).
    bool WaitForEnded(int n, std::chrono::milliseconds bound = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, bound, [&] { return ended_ >= n; });
    }
    bool WaitForAccepted(int n, std::chrono::milliseconds bound = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, bound, [&] { return accepted_ >= n; });
    }
    // Bytes the handlers managed to write, over every connection that ended.
    std::size_t Written() {
        std::lock_guard lock(mutex_);
        return written_;
    }

    void Stop() {
        if (stopping_.exchange(true)) return;
        accepter_.join();
        std::vector<std::thread> workers;
        {
            std::lock_guard lock(mutex_);
            workers.swap(workers_);
        }
        for (auto& w : workers) w.join();
        ::close(listen_);
    }

  private:
    void Accept() {
        while (!stopping_) {
            pollfd p{listen_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const int fd = ::accept(listen_, nullptr, nullptr);
            if (fd < 0) continue;
            std::lock_guard lock(mutex_);
            ++accepted_;
            changed_.notify_all();
            workers_.emplace_back([this, fd] {
                RawConnection c(fd, stopping_);
                handler_(c);
                ::shutdown(fd, SHUT_RDWR);
                ::close(fd);
                std::lock_guard l(mutex_);
                ++ended_;
                written_ += c.written;
                changed_.notify_all();
            });
        }
    }

    Handler handler_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread accepter_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::thread> workers_;
    int accepted_ = 0;
    int ended_ = 0;
    std::size_t written_ = 0;
};

}  // namespace vexlo::testing
