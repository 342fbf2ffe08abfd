#pragma once
// Asynchronous HTTPS requests. Transfers run on a worker thread through libcurl; their callbacks run
// on whichever thread calls Poll (the engine calls it once per frame on the main thread). Only
// verified HTTPS addresses are fetched.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {

using HttpRequestId = std::uint64_t;

struct HttpOptions {
    // The whole transfer, connection included; zero or less means no limit.
    double timeoutSeconds = 10.0;
    // A body larger than this aborts the transfer.
    std::size_t maxBytes = 1024 * 1024;
    // A certificate authority bundle (PEM) trusted in place of the system's, for tests that serve
    // HTTPS on this machine; empty for the system's. Verification itself is never turned off.
    std::string extraCaFile;
};

struct HttpResult {
    bool ok = false;  // a 2xx answer arrived in full
    long status = 0;  // the HTTP status, 0 when no answer arrived
    std::string body;
    std::string error;  // empty when ok
};

struct HttpRequestInfo {
    std::string method;  // "GET" or "POST"
    std::string url;
    std::string body;
    std::string contentType;
    HttpOptions options;
};

// A locally made answer for tests. A non-empty transportError fails the transfer with that text;
// delaySeconds holds the answer back (past the request's timeout it becomes a timeout).
struct FakeResponse {
    long status = 200;
    std::string body;
    std::string transportError;
    double delaySeconds = 0.0;
};

class Http {
  public:
    using Callback = std::function<void(const HttpResult&)>;
    // Returns an answer for the request, or nullopt to let it go to the network.
    using FakeResponder = std::function<std::optional<FakeResponse>(const HttpRequestInfo&)>;

    // Ids are never reused; 0 is never returned.
    static HttpRequestId Get(const std::string& url, Callback callback, HttpOptions options = {});
    static HttpRequestId Post(const std::string& url, std::string body, std::string contentType,
                              Callback callback, HttpOptions options = {});
    // The request's callback will not run. Unknown or finished ids are ignored.
    static void Cancel(HttpRequestId id);
    // Requests whose callbacks have not run yet and that were not cancelled.
    static int PendingCount();
    // Runs the callbacks of every finished request, in the order they finished.
    static void Poll();

    static void SetFakeResponder(FakeResponder responder);
    // Cancels everything, drops the fake responder and stops the worker thread.
    static void Reset();
};

}  // namespace engine
