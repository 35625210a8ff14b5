// One followed database location: value, event stream, reconnects.
#include "platform/net/DatabaseStream.h"

#include <httplib.h>

#include "platform/net/BoundedJson.h"
#include "platform/net/HttpClientFactory.h"
#include "platform/os/Log.h"

namespace vexlo::platform::net {

namespace {

bool IsEventStream(const httplib::Response& response) {
    const std::string type = response.get_header_value("Content-Type");
    return type.rfind("text/event-stream", 0) == 0;
}

}  // namespace

DatabaseStream::DatabaseStream(Endpoint endpoint, std::string child, DatabaseOptions options,
                               Deliver deliver)
    : endpoint_(std::move(endpoint)),
      child_(std::move(child)),
      options_(std::move(options)),
      deliver_(std::move(deliver)),
      parser_(options_.maxEventBytes, [this](const SseEvent& e) { OnEvent(e); }) {
    thread_ = std::thread([this] { Run(); });
}

DatabaseStream::~DatabaseStream() {
    RequestStop();
    // A stop may land before the request has taken its socket; repeat until the thread is out.
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            if (wake_.wait_for(lock, std::chrono::milliseconds(20), [&] { return finished_; })) break;
        }
        std::lock_guard lock(clientMutex_);
        if (client_) client_->stop();
    }
    thread_.join();
}

void DatabaseStream::RequestStop() {
    {
        std::lock_guard lock(mutex_);  // so a backoff wait cannot miss the wake-up
        stopping_ = true;
    }
    wake_.notify_all();
}

bool DatabaseStream::Finished() const {
    std::lock_guard lock(mutex_);
    return finished_;
}

void DatabaseStream::Run() {
    int failures = 0;
    while (!Stopping()) {
        std::unique_ptr<httplib::Client> client = HttpClientFactory::Make(endpoint_, options_);
        if (!client) {
            Log::Error("Database: cannot set up a secure connection to " + Where());
            break;
        }
        {
            std::lock_guard lock(clientMutex_);
            if (stopping_) break;
            client_ = client.get();
        }
        sawEvent_ = false;
        const End end = FetchValue(*client) ? Follow(*client) : End::Dropped;
        {
            std::lock_guard lock(clientMutex_);
            client_ = nullptr;
        }
        if (end != End::Dropped) break;
        failures = sawEvent_ ? 1 : failures + 1;
        if (Stopping() || !WaitBeforeRetry(failures)) break;
    }
    {
        std::lock_guard lock(mutex_);
        finished_ = true;
    }
    wake_.notify_all();
}

bool DatabaseStream::FetchValue(httplib::Client& client) {
    std::string body;
    bool tooLarge = false;
    const httplib::Headers headers{{"Accept", "application/json"}};
    httplib::Result result = client.Get(
        endpoint_.RequestPathFor(child_), headers,
        [&](const httplib::Response&) { return !Stopping(); },
        [&](const char* data, std::size_t size) {
            tooLarge = body.size() + size > options_.maxValueBytes;
            if (!tooLarge) body.append(data, size);
            return !tooLarge && !Stopping();
        });
    if (Stopping()) return false;
    if (tooLarge) {
        Refuse("its value is larger than " + std::to_string(options_.maxValueBytes) + " bytes");
        failure_ = "cannot read " + Where() + ": the value was refused";
        return false;
    }
    if (!result) {
        failure_ = "cannot read " + Where() + ": " +
                   HttpClientFactory::Describe(static_cast<int>(result.error()));
        return false;
    }
    if (result->status != 200) {
        failure_ = Where() + " answered HTTP " + std::to_string(result->status);
        deliver_(DatabaseEvent{"the server answered HTTP " + std::to_string(result->status), {}});
        return false;
    }
    std::string why;
    auto value = BoundedJson::Parse(body, options_.maxValueBytes, why);
    if (!value) {
        Refuse("its value " + why);
        failure_ = "cannot read " + Where() + ": the value was refused";
        return false;
    }
    tree_.Reset(std::move(*value));
    DeliverIfChanged();
    return true;
}

DatabaseStream::End DatabaseStream::Follow(httplib::Client& client) {
    parser_.Reset();
    cancelled_ = revoked_ = false;
    int status = 0;
    bool notStream = false;
    const httplib::Headers headers{{"Accept", "text/event-stream"}};
    httplib::Result result = client.Get(
        endpoint_.RequestPathFor(child_), headers,
        [&](const httplib::Response& response) {
            status = response.status;
            notStream = status == 200 && !IsEventStream(response);
            if (status == 200 && !notStream) Log::Info("Database: following " + Where());
            return status == 200 && !notStream && !Stopping();
        },
        [&](const char* data, std::size_t size) {
            parser_.Feed(std::string_view(data, size));
            return !cancelled_ && !revoked_ && !Stopping();
        });
    if (Stopping()) return End::Stopped;
    if (cancelled_) {
        Log::Warning("Database: the server cancelled " + Where());
        deliver_(DatabaseEvent{"the server cancelled the subscription", {}});
        return End::Cancelled;
    }
    std::string why;
    if (revoked_) {
        why = "the server revoked access";
        deliver_(DatabaseEvent{why, {}});
    } else if (status != 0 && status != 200) {
        why = "HTTP " + std::to_string(status);
        deliver_(DatabaseEvent{"the server answered HTTP " + std::to_string(status), {}});
    } else if (notStream) {
        why = "the reply is not an event stream";
    } else if (!result) {
        why = HttpClientFactory::Describe(static_cast<int>(result.error()));
    } else {
        why = "the server closed it";
    }
    failure_ = "stream of " + Where() + " ended (" + why + ")";
    return End::Dropped;
}

void DatabaseStream::OnEvent(const SseEvent& event) {
    if (event.oversized) {
        Refuse("a \"" + event.name + "\" event is larger than " +
               std::to_string(options_.maxEventBytes) + " bytes");
        return;
    }
    sawEvent_ = true;
    if (event.name == "put" || event.name == "patch") {
        ApplyChange(event.name, event.data);
    } else if (event.name == "cancel") {
        cancelled_ = true;
    } else if (event.name == "auth_revoked") {
        revoked_ = true;
    }
    // "keep-alive" and unknown events carry nothing for us.
}

void DatabaseStream::ApplyChange(const std::string& name, const std::string& data) {
    std::string why;
    auto message = BoundedJson::Parse(data, options_.maxEventBytes, why);
    if (!message) {
        Refuse("a \"" + name + "\" event " + why);
        return;
    }
    if (!message->is_object() || !message->contains("path") || !(*message)["path"].is_string() ||
        !message->contains("data")) {
        Refuse("a \"" + name + "\" event lacks a text \"path\" or a \"data\"");
        return;
    }
    const std::string path = (*message)["path"].get<std::string>();
    const nlohmann::json& value = (*message)["data"];
    const bool applied = name == "put" ? tree_.Put(path, value) : tree_.Patch(path, value);
    if (!applied) {
        Refuse("a \"" + name + "\" event has an unusable path or data");
        return;
    }
    DeliverIfChanged();
}

void DatabaseStream::DeliverIfChanged() {
    if (deliveredOnce_ && delivered_ == tree_.value()) return;
    delivered_ = tree_.value();
    deliveredOnce_ = true;
    deliver_(DatabaseEvent{std::nullopt, delivered_});
}

void DatabaseStream::Refuse(const std::string& why) {
    Log::Warning("Database: refused data from " + Where() + ": " + why + "; the value is kept");
}

bool DatabaseStream::WaitBeforeRetry(int failures) {
    const auto delay = options_.backoff.Delay(failures);
    Log::Warning("Database: " + failure_ + "; next try in " + std::to_string(delay.count()) + " ms");
    std::unique_lock lock(mutex_);
    return !wake_.wait_for(lock, delay, [this] { return stopping_.load(); });
}

}  // namespace vexlo::platform::net
