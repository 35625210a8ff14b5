// A realtime database for tests on 127.0.0.1 (cpp-httplib's server): GET child.json answers
// the child's value, GET with Accept: text/event-stream streams "put" events for it (the whole
// value first, then every change), PUT stores a value. Tests change values, inject raw stream
// text, count stream connections and stop or restart the server; every wait is bounded.
#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace vexlo::testing {

class LoopbackDatabaseServer {
  public:
    // port 0: any free port.
    explicit LoopbackDatabaseServer(int port = 0) { Start(port); }
    ~LoopbackDatabaseServer() { Stop(); }
    LoopbackDatabaseServer(const LoopbackDatabaseServer&) = delete;
    LoopbackDatabaseServer& operator=(const LoopbackDatabaseServer&) = delete;

    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // Sets a child's value (null deletes) and streams a put of it.
    void Set(const std::string& child, const nlohmann::json& value) {
        std::lock_guard lock(mutex_);
        values_[child] = value;
        QueueLocked(child, Event("put", {{"path", "/"}, {"data", value}}));
    }
    // Streams a patch (values_ follows it for later readers).
    void Patch(const std::string& child, const nlohmann::json& data) {
        std::lock_guard lock(mutex_);
        nlohmann::json& v = values_[child];
        if (!v.is_object()) v = nlohmann::json::object();
        for (const auto& [k, x] : data.items()) v[k] = x;
        QueueLocked(child, Event("patch", {{"path", "/"}, {"data", data}}));
    }
    // Sends text as it is on every open stream of child.
    void SendRaw(const std::string& child, const std::string& text) {
        std::lock_guard lock(mutex_);
        QueueLocked(child, text);
    }
    // Further stream requests get headers and then nothing (a stalled line).
    void StallNewStreams(bool stall) {
        std::lock_guard lock(mutex_);
        stall_ = stall;
    }
    // GET of child answers this status instead of the value.
    void FailReads(const std::string& child, int status) {
        std::lock_guard lock(mutex_);
        failStatus_[child] = status;
    }

    // Stream connections opened so far for child.
    int StreamsOpened(const std::string& child) {
        std::lock_guard lock(mutex_);
        return opened_[child];
    }
    // Waits until at least n streams of child were opened; false after `bound`.
    bool WaitForStreams(const std::string& child, int n,
                        std::chrono::milliseconds bound = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, bound, [&] { return opened_[child] >= n; });
    }
    // Waits for a PUT of child; its body, or none after `bound`.
    std::optional<nlohmann::json> WaitForWrite(const std::string& child,
                                               std::chrono::milliseconds bound = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex_);
        if (!changed_.wait_for(lock, bound, [&] { return writes_.count(child) > 0; })) return std::nullopt;
        return writes_[child];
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
        std::string child;
        std::deque<std::string> out;
    };

    static std::string Event(const char* name, const nlohmann::json& data) {
        return std::string("event: ") + name + "\ndata: " + data.dump() + "\n\n";
    }

    void QueueLocked(const std::string& child, const std::string& text) {
        for (auto& c : connections_) {
            if (c->child == child) c->out.push_back(text);
        }
        changed_.notify_all();
    }

    static std::string ChildOf(const std::string& path) {
        std::string p = path.substr(1);
        if (p.size() > 5 && p.ends_with(".json")) p.resize(p.size() - 5);
        return p;
    }

    void Start(int port) {
        server_ = std::make_unique<httplib::Server>();
        server_->Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            Answer(req, res);
        });
        server_->Put(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            const std::string child = ChildOf(req.path);
            writes_[child] = nlohmann::json::parse(req.body, nullptr, false);
            values_[child] = writes_[child];
            changed_.notify_all();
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
        const std::string child = ChildOf(req.path);
        std::unique_lock lock(mutex_);
        if (req.get_header_value("Accept") != "text/event-stream") {
            if (auto f = failStatus_.find(child); f != failStatus_.end()) {
                res.status = f->second;
                return;
            }
            res.set_content(values_[child].dump(), "application/json");
            return;
        }
        auto connection = std::make_shared<Connection>();
        connection->child = child;
        if (!stall_) connection->out.push_back(Event("put", {{"path", "/"}, {"data", values_[child]}}));
        connections_.push_back(connection);
        ++opened_[child];
        changed_.notify_all();
        res.set_chunked_content_provider(
            "text/event-stream", [this, connection](std::size_t, httplib::DataSink& sink) {
                std::unique_lock l(mutex_);
                changed_.wait_for(l, std::chrono::milliseconds(100),
                                  [&] { return stopping_ || !connection->out.empty(); });
                if (stopping_) return false;
                while (!connection->out.empty()) {
                    const std::string text = std::move(connection->out.front());
                    connection->out.pop_front();
                    if (!sink.write(text.data(), text.size())) return false;
                }
                return true;
            },
            [this, connection](bool) {
                std::lock_guard l(mutex_);
                std::erase(connections_, connection);
            });
    }

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = -1;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool stopping_ = false;
    bool stall_ = false;
    std::map<std::string, nlohmann::json> values_;
    std::map<std::string, nlohmann::json> writes_;
    std::map<std::string, int> failStatus_;
    std::map<std::string, int> opened_;
    std::vector<std::shared_ptr<Connection>> connections_;
};

}  // namespace vexlo::testing
