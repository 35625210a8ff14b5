// One bounded HTTP request on libcurl.
#include "platform/net/Transfer.h"

#include <curl/curl.h>

#include "platform/net/RetryAfter.h"
#include "platform/net/TransferLoop.h"
#include "platform/os/LogText.h"

namespace vexlo::platform::net {

namespace {

// Carries one HTTP request from its constructor to a single onDone call, with limits on time,
// header size and, except for streams, body size. libcurl's callbacks lead to Header and Body,
// which pass the reply to the handlers and end the transfer by returning 0, leaving the reason in
// abortWhy_. Finish then either starts again for a redirect to the same origin or reports the
// outcome. Time limits other than the one for connecting are not given to libcurl; Deadline and
// Expired work them out.
constexpr int kMaxHops = 3;

std::string Seconds(std::chrono::milliseconds ms) {
    // Rounds to the nearest tenth and leaves out a zero one: 1500 ms gives "1.5 s", 1960 ms gives
    // 20 tenths and so "2 s".
    const long long tenths = (ms.count() + 50) / 100;
    return std::to_string(tenths / 10) + (tenths % 10 ? "." + std::to_string(tenths % 10) : "") +
           " s";
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char matters: tolower is undefined for negative values, which a plain
    // char above 127 may be.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The value of a header line of that name (lower case, with its colon), trimmed; none for a
// line of another header.
std::optional<std::string_view> HeaderValue(std::string_view line, std::string_view name) {
    if (line.size() <= name.size() || Lower(line.substr(0, name.size())) != name) {
        return std::nullopt;
    }
    std::string_view value = line.substr(name.size());
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
        value.remove_prefix(1);
    // The line still ends in CRLF, which this takes off along with trailing blanks.
    while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back())))
        value.remove_suffix(1);
    return value;
}

// A Location header's address, made absolute against the request's; empty when unusable.
std::string ResolveAgainst(const std::string& base, const std::string& location) {
    if (location.empty()) return {};
    CURLU* url = curl_url();
    std::string out;
    char* text = nullptr;
    // Setting a URL on a handle that already holds one resolves it as a relative reference: a base
    // path of /a/b with the location c gives /a/c on the same host. If any step fails, text stays
    // null and the result is empty.
    if (curl_url_set(url, CURLUPART_URL, base.c_str(), 0) == CURLUE_OK &&
        curl_url_set(url, CURLUPART_URL, location.c_str(), 0) == CURLUE_OK &&
        curl_url_get(url, CURLUPART_URL, &text, 0) == CURLUE_OK) {
        out = text;
    }
    curl_free(text);
    curl_url_cleanup(url);
    return out;
}

}  // namespace

// libcurl's callbacks, with its own types.
struct TransferCallbacks {
    static std::size_t Header(char* data, std::size_t size, std::size_t count, void* self) {
        // libcurl takes a returned count other than the one it passed in as an order to abort the
        // transfer.
        return static_cast<Transfer*>(self)->Header(std::string_view(data, size * count));
    }
    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* self) {
        return static_cast<Transfer*>(self)->Body(std::string_view(data, size * count));
    }
    static int Progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        // A value other than 0 aborts. libcurl also calls this when no data moves, so a stop
        // reaches an idle transfer too.
        return static_cast<Transfer*>(self)->loop_.stopping() ? 1 : 0;
    }
};

Transfer::Transfer(TransferLoop& loop, const Endpoint& endpoint, const DatabaseOptions& options,
                   Request request, Handlers handlers)
    : loop_(loop),
      endpoint_(endpoint),
      options_(options),
      request_(std::move(request)),
      handlers_(std::move(handlers)),
      curl_(curl_easy_init()) {
    // libcurl keeps a pointer to this list and does not copy it, so it must live as long as the
    // handle uses it.
    for (const std::string& h : request_.headers)
        headerList_ = curl_slist_append(headerList_, h.c_str());
    headerList_ = curl_slist_append(headerList_, "Expect:");  // no 100-continue round trip
    // A literal is connected to as it is; a name (localhost included) only to its addresses.
    if (!request_.addresses.empty() && !Endpoint::IsAddressLiteral(endpoint_.host)) {
        std::string pin = endpoint_.host + ":" + std::to_string(endpoint_.port) + ":";
        for (std::size_t i = 0; i < request_.addresses.size(); ++i) {
            const std::string& a = request_.addresses[i];
            // IPv6 addresses need brackets, as their colons would clash with the separators. Host
            // db on port 443 with an IPv4 address A and an IPv6 address B gives db:443:A,[B].
            pin += (i ? "," : "") + (a.find(':') != std::string::npos ? "[" + a + "]" : a);
        }
        resolveList_ = curl_slist_append(nullptr, pin.c_str());
    }
    Configure(endpoint_.UrlFor(request_.location));
    Begin();
}

Transfer::~Transfer() {
    // The loop must let go of the handle before it is destroyed, and the lists are freed last
    // because the handle points to them.
    loop_.Forget(*this);
    curl_easy_cleanup(curl_);
    curl_slist_free_all(headerList_);
    curl_slist_free_all(resolveList_);
}

void Transfer::Configure(const std::string& url) {
    // Kept because Finish resolves a Location against the address of the latest hop, not the first
    // one.
    url_ = url;
    CURL* c = curl_;
    curl_easy_setopt(c, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(c, CURLOPT_PRIVATE, this);
    // Keeps libcurl from using signals, which do not go with several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // Plain http only where the endpoint allowed it: to a loopback literal or localhost.
    const char* protocols = endpoint_.scheme == "http" ? "http" : "https";
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);  // redirects are checked here, not followed
    curl_easy_setopt(c, CURLOPT_PROXY, "");           // straight to the pinned address
    curl_easy_setopt(c, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    // Bodies are handed over as sent, so a compressed reply cannot unpack to more than the bytes
    // counted in Body.
    curl_easy_setopt(c, CURLOPT_HTTP_CONTENT_DECODING, 0L);
    // This is the lowest version accepted; newer ones may still be negotiated.
    curl_easy_setopt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 demands that the certificate carries the host's name, which the check of its
    // chain alone does not cover.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options_.caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, options_.caFile.c_str());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(options_.connectTimeout.count()));
    curl_easy_setopt(c, CURLOPT_RESOLVE, resolveList_);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headerList_);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &TransferCallbacks::Header);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &TransferCallbacks::Write);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &TransferCallbacks::Progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    if (request_.method == "PUT") {
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, "PUT");
        // libcurl does not copy the body, so request_ must keep it unchanged until the transfer
        // ends. This option alone would make a POST; the custom request name turns it into a PUT.
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, request_.body.c_str());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request_.body.size()));
    }
}

void Transfer::Begin() {
    // Runs once per hop, so each redirect gets a full requestTimeout and fresh byte counts. hops_
    // is left alone, or the limit on redirects would never be reached.
    started_ = lastByte_ = Clock::now();
    headerBytes_ = bodyBytes_ = 0;
    headersDone_ = redirect_ = paused_ = false;
    abortWhy_.clear();
    location_.clear();
    retryAfter_.reset();
    loop_.Add(*this);
}

void Transfer::Resume() {
    if (!paused_) return;
    // Cleared before the call below, because libcurl may deliver the held bytes from inside it and
    // Body may pause again at once.
    paused_ = false;
    lastByte_ = Clock::now();  // the stall limit counts from here, not from the pause
    curl_easy_pause(curl_, CURLPAUSE_CONT);
}

Transfer::Clock::time_point Transfer::Deadline() const {
    const Clock::time_point reply = started_ + options_.requestTimeout;
    // Header lines do not extend the time for a reply; once a stream's headers are complete, each
    // accepted piece of body does. With a requestTimeout of 10 s and a readTimeout of 40 s, a
    // stream last heard at second 3 has until second 43.
    if (request_.stream) return headersDone_ ? lastByte_ + options_.readTimeout : reply;
    return reply;
}

std::optional<std::string> Transfer::Expired(Clock::time_point now) const {
    // A paused transfer does not expire: its silence comes from this side, not from the server.
    if (paused_ || now < Deadline()) return std::nullopt;
    if (request_.stream && headersDone_) return "no data for " + Seconds(options_.readTimeout);
    return "no reply within " + Seconds(options_.requestTimeout);
}

std::size_t Transfer::Header(std::string_view line) {
    if (loop_.stopping()) return 0;
    lastByte_ = Clock::now();
    // Interim replies and trailers count too, as the sum is reset only in Begin.
    headerBytes_ += line.size();
    if (headerBytes_ > options_.maxHeaderBytes) {
        abortWhy_ = "the reply's headers are larger than " +
                    std::to_string(options_.maxHeaderBytes) + " bytes";
        return 0;
    }
    // Lines after the final headers are trailers and cannot change the redirect or the wait. If a
    // header is repeated, the last one counts.
    if (!headersDone_) {
        if (const auto value = HeaderValue(line, "location:")) location_ = std::string(*value);
        if (const auto value = HeaderValue(line, "retry-after:")) {
            retryAfter_ = RetryAfter::Parse(*value, std::chrono::system_clock::now());
        }
    }
    // Only the blank line that ends a block of headers gets past here.
    if (headersDone_ || (line != "\r\n" && line != "\n")) return line.size();
    long status = 0;
    curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200) return line.size();  // an interim reply; the real one follows
    headersDone_ = true;
    if (status >= 300 && status < 400) {
        redirect_ = true;
        // libcurl reports this as an error, which is why Finish looks at redirect_ before the
        // code.
        return 0;  // its body means nothing; Finish decides on the redirect
    }
    Reply reply;
    reply.status = status;
    reply.retryAfter = retryAfter_;
    char* type = nullptr;
    if (curl_easy_getinfo(curl_, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) {
        reply.contentType = Lower(type);
    }
    if (handlers_.onReply && !handlers_.onReply(reply)) {
        abortWhy_ = "stopped";
        return 0;
    }
    return line.size();
}

std::size_t Transfer::Body(std::string_view bytes) {
    if (loop_.stopping()) return 0;
    // Checked before the handler sees the bytes; a body of exactly maxReplyBytes still passes. A
    // stream has no total limit, since it is meant to go on.
    if (!request_.stream && bodyBytes_ + bytes.size() > options_.maxReplyBytes) {
        abortWhy_ = "the reply is larger than " + std::to_string(options_.maxReplyBytes) + " bytes";
        return 0;
    }
    const Verdict verdict = handlers_.onBody ? handlers_.onBody(bytes) : Verdict::Continue;
    if (verdict == Verdict::Pause) {
        // Returns before the counters change, so bytes that are delivered twice are counted once.
        paused_ = true;
        return CURL_WRITEFUNC_PAUSE;  // the same bytes come again on Resume
    }
    if (verdict == Verdict::Stop) {
        abortWhy_ = "stopped";
        return 0;
    }
    lastByte_ = Clock::now();
    bodyBytes_ += bytes.size();
    return bytes.size();
}

// True means a redirect was started and the transfer lives on; false means onDone has had its turn
// and the transfer may already be destroyed. A redirect is decided first, then the caller's reason
// counts, then abortWhy_, then libcurl's code.
bool Transfer::Finish(int code, std::string why) {
    Outcome outcome;
    curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &outcome.status);
    if (redirect_) {
        const std::string target = ResolveAgainst(url_, location_);
        // hops_ passes at 0, 1 and 2, so the first request can be followed by three more; a fourth
        // redirect is reported as not followed.
        if (!target.empty() && endpoint_.SameOrigin(target) && hops_ < kMaxHops) {
            ++hops_;
            Configure(target);
            Begin();
            return true;
        }
        why = !target.empty()
                  ? "redirected to " + Endpoint::Redacted(target) + ", which is not followed"
                  : "redirected without a usable address";
    } else if (why.empty() && !abortWhy_.empty()) {
        // Preferred to the code, which would only say that a callback refused the data.
        why = abortWhy_;
    } else if (why.empty() && code != CURLE_OK) {
        why = Describe(code);
    }
    // Means that the exchange ran to its end, not that the server agreed: a 404 is completed as
    // well.
    outcome.completed = why.empty();
    outcome.why = std::move(why);
    outcome.retryAfter = retryAfter_;
    // Moved out first: the owner may destroy this transfer from inside.
    auto done = std::move(handlers_.onDone);
    handlers_ = {};
    if (done) done(outcome);
    return false;
}

std::string Transfer::Describe(int code) const {
    switch (static_cast<CURLcode>(code)) {
        case CURLE_COULDNT_CONNECT:
            return "cannot connect";
        case CURLE_OPERATION_TIMEDOUT:
            // The connect limit is the only timeout set on the handle, so this code can name it.
            return "no connection within " + Seconds(options_.connectTimeout);
        case CURLE_SSL_CONNECT_ERROR:
            return "the secure connection could not be made";
        case CURLE_PEER_FAILED_VERIFICATION:
            return "the server's certificate did not verify";
        case CURLE_SSL_CACERT_BADFILE:
            return "the certificate bundle cannot be read";
        case CURLE_GOT_NOTHING:
            return "the server closed the line without a reply";
        case CURLE_RECV_ERROR:
        case CURLE_PARTIAL_FILE:
            return "the line dropped";
        case CURLE_OUT_OF_MEMORY:  // what libcurl says of a header line past its own cap
            return "the reply is too large to read";
        case CURLE_WEIRD_SERVER_REPLY:
            return "the reply is not HTTP";
        case CURLE_ABORTED_BY_CALLBACK:
            return "stopped";
        default:
            return curl_easy_strerror(static_cast<CURLcode>(code));
    }
}

}  // namespace vexlo::platform::net
