// A realtime database for tests on 127.0.0.1 (cpp-httplib's server, plain or with a test
// certificate): it holds one JSON tree; GET of <location>.json with Accept: text/event-stream
// streams "put" events for that location (its whole value first, then every change at or
// below it), PUT stores a value. Tests change values, inject raw stream text, make new streams
// fail, stall, redirect or hang up after a keep-alive, count stream connections and stop or
// restart the server; every wait is bounded.
#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/TestCertificate.h"

namespace vexlo::testing {

class LoopbackDatabaseServer {
  public:
    // port 0: any free port. With a certificate it speaks https.
    explicit LoopbackDatabaseServer(int port = 0, const TestCertificate* tls = nullptr)
        : tls_(tls) {
        Start(port);
    }
    ~LoopbackDatabaseServer() { Stop(); }
    LoopbackDatabaseServer(const LoopbackDatabaseServer&) = delete;
    LoopbackDatabaseServer& operator=(const LoopbackDatabaseServer&) = delete;

    int port() const { return port_; }
    std::string url() const {
        return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
    }

    // Sets the value at path ("" the root, "a/b"; null deletes) and streams a put of it.
    void Set(const std::string& path, const nlohmann::json& value) {
        std::lock_guard lock(mutex_);
        SetLocked(path, value);
        for (auto& c : connections_) {
            if (auto rel = Below(path, c->location)) {
                c->out.push_back(Event("put", {{"path", *rel}, {"data", value}}));
            } else if (Below(c->location, path)) {
                c->out.push_back(
                    Event("put", {{"path", "/"}, {"data", ValueAtLocked(c->location)}}));
            }
        }
        changed_.notify_all();
    }
    // Merges children into the value at path and streams a patch of them there.
    void Patch(const std::string& path, const nlohmann::json& data) {
        std::lock_guard lock(mutex_);
        for (const auto& [k, v] : data.items()) SetLocked(path.empty() ? k : path + "/" + k, v);
        for (auto& c : connections_) {
            if (auto rel = Below(path, c->location)) {
                c->out.push_back(Event("patch", {{"path", *rel}, {"data", data}}));
            }
        }
        changed_.notify_all();
    }
    // Sends text as it is on every open stream of location.
    void SendRaw(const std::string& location, const std::string& text) {
        std::lock_guard lock(mutex_);
        for (auto& c : connections_) {
            if (c->location == location) c->out.push_back(text);
        }
        changed_.notify_all();
    }
    // Further stream requests get headers and then nothing (a stalled line).
    void StallNewStreams(bool stall) {
        std::lock_guard lock(mutex_);
        stall_ = stall;
    }
    // Further streams send their first reading and a keep-alive, then hang up.
    void HangUpAfterKeepAlive(bool hangUp) {
        std::lock_guard lock(mutex_);
        hangUp_ = hangUp;
    }
    // Stream requests for location answer this status instead.
    void FailStreams(const std::string& location, int status) {
        std::lock_guard lock(mutex_);
        failStatus_[location] = status;
    }
    // Stream requests for location answer 307 to target.
    void RedirectStreams(const std::string& location, const std::string& target) {
        std::lock_guard lock(mutex_);
        redirects_[location] = target;
    }

    // Stream requests seen so far for location (whatever they were answered).
    int StreamsOpened(const std::string& location) {
        std::lock_guard lock(mutex_);
        return opened_[location];
    }
    bool WaitForStreams(const std::string& location, int n,
                        std::chrono::milliseconds bound = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, bound, [&] { return opened_[location] >= n; });
    }
    // Waits for a PUT of path; its body, or none after `bound`.
    std::optional<nlohmann::json> WaitForWrite(
        const std::string& path, std::chrono::milliseconds bound = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex_);
        if (!changed_.wait_for(lock, bound, [&] { return writes_.count(path) > 0; }))
            return std::nullopt;
        return writes_[path];
    }

    void Stop() {
        if (!thread_.joinable()) return;
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        // listen_after_bind may not have begun; stop() only works once it runs.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!server_->is_running() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
        }
        server_->stop();
        thread_.join();
    }

  private:
    struct Connection {
        std::string location;
        std::deque<std::string> out;
        bool hangUp = false;
    };

    static std::string Event(const char* name, const nlohmann::json& data) {
        return std::string("event: ") + name + "\ndata: " + data.dump() + "\n\n";
    }

    // The path of `path` relative to `location` ("/" when equal), when it is at or below it.
    static std::optional<std::string> Below(const std::string& path, const std::string& location) {
        if (path == location) return "/";
        if (location.empty()) return "/" + path;
        if (path.size() > location.size() && path.compare(0, location.size(), location) == 0 &&
            path[location.size()] == '/') {
            return path.substr(location.size());
        }
        return std::nullopt;
    }

    static std::vector<std::string> Segments(const std::string& path) {
        std::vector<std::string> out;
        for (std::size_t pos = 0; pos < path.size();) {
            const std::size_t slash = std::min(path.find('/', pos), path.size());
            out.push_back(path.substr(pos, slash - pos));
            pos = slash + 1;
        }
        return out;
    }

    // Sets like the database: what lies on the way becomes an object, null deletes.
    void SetLocked(const std::string& path, const nlohmann::json& value) {
        const std::vector<std::string> segments = Segments(path);
        nlohmann::json* node = &root_;
        for (std::size_t i = 0; i < segments.size(); ++i) {
            if (!node->is_object()) {
                if (value.is_null()) return;
                *node = nlohmann::json::object();
            }
            if (i + 1 == segments.size() && value.is_null()) {
                node->erase(segments[i]);
                return;
            }
            node = &(*node)[segments[i]];
        }
        *node = value;
    }
    nlohmann::json ValueAtLocked(const std::string& location) const {
        const nlohmann::json* node = &root_;
        for (const std::string& segment : Segments(location)) {
            if (!node->is_object() || !node->contains(segment)) return nullptr;
            node = &(*node)[segment];
        }
        return *node;
    }

    static std::string LocationOf(const std::string& path) {
        std::string p = path.substr(1);
        if (p.ends_with(".json")) p.resize(p.size() - 5);
        return p;
    }

    void Start(int port) {
        if (tls_) {
            server_ = std::make_unique<httplib::SSLServer>(tls_->cert(), tls_->key());
        } else {
            server_ = std::make_unique<httplib::Server>();
        }
        server_->Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            Answer(req, res);
        });
        server_->Put(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string path = LocationOf(req.path);
            const auto body = nlohmann::json::parse(req.body, nullptr, false);
            {
                std::lock_guard lock(mutex_);
                writes_[path] = body;
            }
            Set(path, body);
            res.set_content(req.body, "application/json");
        });
        if (port == 0) {
            port_ = server_->bind_to_any_port("127.0.0.1");
        } else {
            port_ = server_->bind_to_port("127.0.0.1", port) ? port : -1;
        }
        thread_ = std::thread([this] { server_->listen_after_bind(); });
    }

    void Answer(const httplib::Request& req, httplib::Response& res) {
        const std::string location = LocationOf(req.path);
        std::unique_lock lock(mutex_);
        if (req.get_header_value("Accept") != "text/event-stream") {
            res.set_content(ValueAtLocked(location).dump(), "application/json");
            return;
        }
        ++opened_[location];
        changed_.notify_all();
        if (auto f = failStatus_.find(location); f != failStatus_.end()) {
            res.status = f->second;
            return;
        }
        if (auto r = redirects_.find(location); r != redirects_.end()) {
            res.set_redirect(r->second, 307);
            return;
        }
        auto connection = std::make_shared<Connection>();
        connection->location = location;
        if (!stall_)
            connection->out.push_back(
                Event("put", {{"path", "/"}, {"data", ValueAtLocked(location)}}));
        if (hangUp_) {
            connection->out.push_back("event: keep-alive\ndata: null\n\n");
            connection->hangUp = true;
        }
        connections_.push_back(connection);
        res.set_chunked_content_provider(
            "text/event-stream",
            [this, connection](std::size_t, httplib::DataSink& sink) {
                std::unique_lock l(mutex_);
                changed_.wait_for(l, std::chrono::milliseconds(100),
                                  [&] { return stopping_ || !connection->out.empty(); });
                if (stopping_) return false;
                while (!connection->out.empty()) {
                    const std::string text = std::move(connection->out.front());
                    connection->out.pop_front();
                    if (!sink.write(text.data(), text.size())) return false;
                }
                if (connection->hangUp) sink.done();
                return true;
            },
            [this, connection](bool) {
                std::lock_guard l(mutex_);
                std::erase(connections_, connection);
            });
    }

    const TestCertificate* tls_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = -1;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool stopping_ = false;
    bool stall_ = false;
    bool hangUp_ = false;
    nlohmann::json root_;
    std::map<std::string, nlohmann::json> writes_;
    std::map<std::string, int> failStatus_;
    std::map<std::string, std::string> redirects_;
    std::map<std::string, int> opened_;
    std::vector<std::shared_ptr<Connection>> connections_;
};

}  // namespace vexlo::testing
