// Push messages to the log.
#include "services/CloudMessagingController.h"

#include "platform/online/OnlineServices.h"
#include "platform/os/Log.h"
#include "platform/os/LogText.h"
#include "platform/runtime/Engine.h"

namespace vexlo::services {

using platform::Log;
using platform::LogText;

namespace {

// Null both when the engine has no online services and when those have no push service, so callers
// need a single check.
platform::net::PushMessaging* PushOf(const platform::Engine& engine) {
    platform::online::OnlineServices* services = platform::online::OnlineServices::Of(engine);
    return services ? services->push : nullptr;
}

}  // namespace

// Keeps both listener ids, since OnDestroy needs them to remove the same listeners. Without a push
// service nothing is registered.
void CloudMessagingController::Start() {
    platform::net::PushMessaging* push = PushOf(engine());
    if (!push) return;
    // The token parameter has no name, so its text cannot slip into the log line.
    tokenListener_ = push->OnTokenReceived([](const std::string&) {
        Log::Info("Received a registration token");
    });
    // LogMessage is static, so this listener holds no pointer to the component.
    messageListener_ = push->OnMessageReceived(&CloudMessagingController::LogMessage);
}

void CloudMessagingController::OnDestroy() {
    platform::net::PushMessaging* push = PushOf(engine());
    if (!push) return;
    push->Remove(tokenListener_);
    push->Remove(messageListener_);
}

void CloudMessagingController::LogMessage(const platform::net::PushMessage& message) {
    const std::string from = LogText::Escape(message.from, kMaxChars);
    Log::Info("Received a new message from: " + from);
    Log::Info("Received a new message");
    if (!message.from.empty()) Log::Info("from: " + from);
    if (message.data.empty()) return;
    Log::Info("data:");
    // With 25 entries the loop writes 20 and the closing line says "... 5 more"; with 20 or fewer
    // no closing line appears.
    const std::size_t shown = std::min(message.data.size(), kMaxEntries);
    for (std::size_t i = 0; i < shown; ++i) {
        const auto& [key, value] = message.data[i];
        Log::Info("  " + LogText::Escape(key, kMaxChars) + ": " + LogText::Escape(value, kMaxChars));
    }
    if (message.data.size() > shown) {
        Log::Info("  ... " + std::to_string(message.data.size() - shown) + " more");
    }
}

}  // namespace vexlo::services
