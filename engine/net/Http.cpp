/*
 * Runs https requests on a worker thread and hands the results back through callbacks on the
 * thread that calls Poll. Start checks a request, then either answers it locally or records an
 * entry and queues a job; the worker runs the transfer with curl's multi interface and stores the
 * result in the entry. Poll takes out the entries that are due and calls their callbacks. One
 * mutex guards the shared state, while the transfers belong to the worker alone. An entry in the
 * map means the request is still wanted, so cancelling is just erasing it.
 */
#include "engine/net/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/net/Url.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// A request as the calling side sees it: the callback, and the result once it is known.
struct Entry {
    Http::Callback callback;
    std::optional<HttpResult> result;
    Clock::time_point readyAt;
};

struct Job {
    HttpRequestId id = 0;
    HttpRequestInfo info;
};

// A transfer on the worker thread. Only the worker touches it.
struct Transfer {
    HttpRequestId id = 0;
    HttpRequestInfo info;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    bool oversize = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    Transfer() = default;
    // curl keeps pointers into this object (itself, the error buffer, the post body), so it must
    // stay at one address; the worker holds it by unique_ptr.
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        // The handle goes first, as it still refers to the header list; it must already be out of
        // the multi handle, which drop sees to.
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

struct State {
    std::mutex mutex;
    std::map<HttpRequestId, Entry> entries;
    HttpRequestId nextId = 1;
    Http::FakeResponder responder;
    std::vector<Job> incoming;
    CURLM* multi = nullptr;
    std::thread worker;
    bool stop = false;

    ~State();
};

State& S() {
    static State s;
    return s;
}

std::string OversizeText(std::size_t maxBytes) {
    return "the answer is larger than the limit of " + std::to_string(maxBytes) + " bytes";
}

// A transport error wins over the status and drops the body. Otherwise only 200 to 299 is ok: a
// 404 keeps its body and gets the error "HTTP status 404".
HttpResult Finish(long status, std::string body, std::string transportError) {
    HttpResult r;
    r.status = status;
    if (!transportError.empty()) {
        r.error = std::move(transportError);
        return r;
    }
    r.body = std::move(body);
    if (status >= 200 && status < 300) {
        r.ok = true;
    } else {
        r.error = "HTTP status " + std::to_string(status);
    }
    return r;
}

HttpResult Failure(std::string error) {
    return Finish(0, {}, std::move(error));
}

// Records the result of a request that is still wanted; a cancelled one is dropped.
void Deliver(HttpRequestId id, HttpResult result) {
    auto& st = S();
    std::lock_guard lock(st.mutex);
    auto it = st.entries.find(id);
    if (it == st.entries.end()) return;
    it->second.result = std::move(result);
    it->second.readyAt = Clock::now();
}

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::size_t n = size * count;
    // Subtracting cannot wrap, since the body never exceeds maxBytes, while adding the sizes
    // could. With a limit of 100 and 90 bytes held, 10 more fit and 11 abort.
    if (n > t->info.options.maxBytes - t->body.size()) {
        t->oversize = true;
        return 0;  // aborts the transfer
    }
    t->body.append(data, n);
    return n;
}

bool Configure(Transfer& t) {
    t.easy = curl_easy_init();
    if (!t.easy) return false;
    CURL* e = t.easy;
    const HttpOptions& o = t.info.options;
    curl_easy_setopt(e, CURLOPT_URL, t.info.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
    // Start checks only the first address, so redirects are held to https here.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!o.extraCaFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, o.extraCaFile.c_str());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    if (o.timeoutSeconds > 0) {
        // Rounded up, because 0 would mean no timeout to curl: 0.0004 s becomes 1 ms. The cap
        // keeps the value within a 32-bit long.
        double ms = std::min(std::ceil(o.timeoutSeconds * 1000.0), 2.0e9);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(ms));
    }
    // Refuses an answer whose announced size is too large; WriteBody counts the bytes that do
    // arrive.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(std::min<std::size_t>(o.maxBytes, INT64_MAX)));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    if (t.info.method == "POST") {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // curl does not copy the body, so it needs the exact size, and t.info must live as long as
        // the transfer.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.info.body.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.info.body.data());
        if (!t.info.contentType.empty()) {
            std::string header = "Content-Type: " + t.info.contentType;
            t.headers = curl_slist_append(t.headers, header.c_str());
        }
        // No "100 continue" round trip before the body.
        t.headers = curl_slist_append(t.headers, "Expect:");
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
    }
    return true;
}

HttpResult ResultOf(Transfer& t, CURLcode code) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    // Tested before the code, because the abort from WriteBody reaches here as a plain write
    // error.
    if (t.oversize || code == CURLE_FILESIZE_EXCEEDED) {
        return Finish(status, {}, OversizeText(t.info.options.maxBytes));
    }
    if (code != CURLE_OK) {
        std::string text = t.errorBuffer[0] ? std::string(t.errorBuffer) : curl_easy_strerror(code);
        return Finish(status, {}, std::move(text));
    }
    return Finish(status, std::move(t.body), {});
}

// Each round takes new jobs and drops cancelled transfers under the lock, then does the network
// work without it. Deliver locks the mutex itself, so it must not be called while the lock is
// held.
void WorkerLoop() {
    auto& st = S();
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> active;
    auto drop = [&](std::size_t index) {
        curl_multi_remove_handle(multi, active[index]->easy);
        active.erase(active.begin() + static_cast<std::ptrdiff_t>(index));
    };
    for (;;) {
        std::vector<Job> jobs;
        {
            std::lock_guard lock(st.mutex);
            if (st.stop) break;
            multi = st.multi;
            for (auto& job : st.incoming)
                if (st.entries.count(job.id)) jobs.push_back(std::move(job));
            st.incoming.clear();
            // Backwards, so that the erase in drop does not shift the ones still to check.
            for (std::size_t i = active.size(); i-- > 0;)
                if (!st.entries.count(active[i]->id)) drop(i);
        }
        for (auto& job : jobs) {
            auto t = std::make_unique<Transfer>();
            t->id = job.id;
            t->info = std::move(job.info);
            if (!Configure(*t) || curl_multi_add_handle(multi, t->easy) != CURLM_OK) {
                Deliver(t->id, Failure("the transfer could not be started"));
                continue;
            }
            active.push_back(std::move(t));
        }
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            for (std::size_t i = 0; i < active.size(); ++i) {
                if (active[i]->easy != msg->easy_handle) continue;
                // The result is read before drop, which frees the transfer and ends the life of
                // msg.
                Deliver(active[i]->id, ResultOf(*active[i], msg->data.result));
                drop(i);
                break;
            }
        }
        // Waits up to 1000 ms for network activity or a wakeup. A wakeup sent before the wait
        // starts still ends it, so a job queued in between is not delayed.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (std::size_t i = active.size(); i-- > 0;) drop(i);
}

// Called with the mutex held.
void EnsureWorker(State& st) {
    if (st.worker.joinable()) return;
    static std::once_flag curlInit;
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    st.multi = curl_multi_init();
    st.stop = false;
    st.worker = std::thread(&WorkerLoop);
}

void StopWorker(State& st) {
    // Moved out and joined without the lock: the worker needs the mutex to see stop, so joining
    // under it would deadlock.
    std::thread worker;
    CURLM* multi = nullptr;
    {
        std::lock_guard lock(st.mutex);
        if (!st.worker.joinable()) return;
        st.stop = true;
        worker = std::move(st.worker);
        multi = st.multi;
    }
    curl_multi_wakeup(multi);
    worker.join();
    curl_multi_cleanup(multi);
    std::lock_guard lock(st.mutex);
    st.multi = nullptr;
    st.stop = false;
}

// Joins the worker while the members it uses still exist.
State::~State() {
    StopWorker(*this);
}

// The result waits for Poll like that of a real transfer, so no callback runs inside Get or Post.
HttpRequestId AddFinished(Http::Callback callback, HttpResult result, Clock::time_point readyAt) {
    auto& st = S();
    std::lock_guard lock(st.mutex);
    HttpRequestId id = st.nextId++;
    st.entries.emplace(id, Entry{std::move(callback), std::move(result), readyAt});
    return id;
}

HttpRequestId AnswerLocally(const FakeResponse& fake, const HttpRequestInfo& info, Http::Callback callback) {
    const double timeout = info.options.timeoutSeconds;
    auto now = Clock::now();
    auto after = [&](double seconds) {
        return now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    };
    // With a timeout of 5 and a delay of 8, the request fails after 5 s and the text says 5000
    // milliseconds; a delay equal to the timeout still gets its answer.
    if (timeout > 0 && fake.delaySeconds > timeout) {
        auto ms = static_cast<long long>(std::ceil(timeout * 1000.0));
        return AddFinished(std::move(callback),
                           Failure("Operation timed out after " + std::to_string(ms) + " milliseconds"),
                           after(timeout));
    }
    HttpResult result;
    if (!fake.transportError.empty()) {
        result = Failure(fake.transportError);
    } else if (fake.body.size() > info.options.maxBytes) {
        result = Finish(fake.status, {}, OversizeText(info.options.maxBytes));
    } else {
        result = Finish(fake.status, fake.body, {});
    }
    return AddFinished(std::move(callback), std::move(result), after(std::max(0.0, fake.delaySeconds)));
}

HttpRequestId Start(HttpRequestInfo info, Http::Callback callback) {
    auto& st = S();
    if (!Url::HasScheme(info.url, "https")) {
        Log::Error("Http: refused " + info.method + " " + Url::ForLog(info.url) +
                   ": only https addresses are fetched");
        return AddFinished(std::move(callback), Failure("refused: only https addresses are fetched"),
                           Clock::now());
    }
    if (Url::HasControlCharacters(info.url) || Url::HasControlCharacters(info.contentType)) {
        Log::Error("Http: refused " + info.method + " " + Url::ForLog(info.url) +
                   ": control characters in the address or content type");
        return AddFinished(std::move(callback),
                           Failure("refused: control characters in the address or content type"),
                           Clock::now());
    }
    Http::FakeResponder responder;
    {
        std::lock_guard lock(st.mutex);
        // A copy is called outside the lock, so the responder may itself use Http.
        responder = st.responder;
    }
    if (responder) {
        if (auto fake = responder(info)) return AnswerLocally(*fake, info, std::move(callback));
    }
    std::lock_guard lock(st.mutex);
    HttpRequestId id = st.nextId++;
    // The entry and the job go in under one lock: the worker takes a job without an entry as
    // cancelled and skips it.
    st.entries.emplace(id, Entry{std::move(callback), std::nullopt, {}});
    st.incoming.push_back(Job{id, std::move(info)});
    EnsureWorker(st);
    curl_multi_wakeup(st.multi);
    return id;
}

}  // namespace

HttpRequestId Http::Get(const std::string& url, Callback callback, HttpOptions options) {
    return Start(HttpRequestInfo{"GET", url, {}, {}, options}, std::move(callback));
}

HttpRequestId Http::Post(const std::string& url, std::string body, std::string contentType, Callback callback,
                         HttpOptions options) {
    return Start(HttpRequestInfo{"POST", url, std::move(body), std::move(contentType), options},
                 std::move(callback));
}

// Erasing the entry is enough: the worker drops the transfer on its next round, and Deliver
// ignores a result that comes anyway. An id no longer in the map is ignored.
void Http::Cancel(HttpRequestId id) {
    auto& st = S();
    Callback dropped;  // destroyed outside the lock: what it captured may call back in here
    std::lock_guard lock(st.mutex);
    auto it = st.entries.find(id);
    if (it == st.entries.end()) return;
    dropped = std::move(it->second.callback);
    st.entries.erase(it);
    if (st.multi) curl_multi_wakeup(st.multi);
}

int Http::PendingCount() {
    auto& st = S();
    std::lock_guard lock(st.mutex);
    return static_cast<int>(st.entries.size());
}

void Http::Poll() {
    auto& st = S();
    std::vector<std::pair<Clock::time_point, HttpRequestId>> ready;
    {
        std::lock_guard lock(st.mutex);
        auto now = Clock::now();
        // Only times and ids are gathered, as callbacks may start or cancel requests and so change
        // the map; requests started by a callback wait for a later Poll.
        for (auto& [id, e] : st.entries)
            if (e.result && e.readyAt <= now) ready.emplace_back(e.readyAt, id);
    }
    // Earliest ready first, and the lower id first on a tie.
    std::sort(ready.begin(), ready.end());
    for (auto& [when, id] : ready) {
        Entry entry;
        {
            std::lock_guard lock(st.mutex);
            // A callback that ran before this one may have cancelled it.
            auto it = st.entries.find(id);
            if (it == st.entries.end()) continue;
            entry = std::move(it->second);
            // Out of the map before the callback runs, so it is called once at most and may itself
            // use Http.
            st.entries.erase(it);
        }
        if (!entry.callback) continue;
        try {
            entry.callback(*entry.result);
        } catch (const std::exception& e) {
            Log::LogException(e);
        } catch (...) {
            Log::Error("Http: a request's callback threw an unknown exception");
        }
    }
}

// An empty responder sends requests to the network again.
void Http::SetFakeResponder(FakeResponder responder) {
    auto& st = S();
    FakeResponder replaced;  // destroyed outside the lock
    std::lock_guard lock(st.mutex);
    replaced = std::move(st.responder);
    st.responder = std::move(responder);
}

// Callbacks still pending are destroyed without being called, after the lock is released and the
// worker has stopped. nextId keeps counting, so an old id cannot match a new request.
void Http::Reset() {
    auto& st = S();
    std::map<HttpRequestId, Entry> dropped;
    FakeResponder droppedResponder;
    {
        std::lock_guard lock(st.mutex);
        dropped.swap(st.entries);
        droppedResponder = std::move(st.responder);
        st.responder = nullptr;
        st.incoming.clear();
    }
    StopWorker(st);
}

}  // namespace engine
