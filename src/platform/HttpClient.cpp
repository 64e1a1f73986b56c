#include "platform/HttpClient.h"

#include "platform/HttpAllowance.h"
#include "platform/SharedLibrary.h"

// Only the types and constants of the header are used: the functions come from the library,
// opened on the first request (see below), so the type-checking macros must stay out of the way.
#define CURL_DISABLE_TYPECHECK
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <curl/curl.h>
#include <map>
#include <optional>
#include <thread>
#include <vector>

namespace zt::platform {

namespace {

// libcurl, with the long list of libraries under it, is opened when the first request is made
// rather than linked: the play log that uses it is off unless a build turns it on, so a start
// loads none of it, and a machine without it still plays.
struct Curl {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_global_cleanup) globalCleanup = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&curl_multi_setopt) multiSetopt = nullptr;
    decltype(&curl_multi_wakeup) multiWakeup = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_multi_poll) multiPoll = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_reset) easyReset = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;
};

// The library's functions, or nothing with the reason in error.
const Curl* loadCurl(std::string& error) {
    static std::string reason;
    static const std::optional<Curl> loaded = []() -> std::optional<Curl> {
        const std::optional<SharedLibrary> library = SharedLibrary::Open("libcurl.so.4", reason);
        if (!library) {
            return std::nullopt;
        }
        Curl f;
        const bool all = library->Resolve("curl_global_init", f.globalInit) &&
                         library->Resolve("curl_global_cleanup", f.globalCleanup) &&
                         library->Resolve("curl_multi_init", f.multiInit) &&
                         library->Resolve("curl_multi_cleanup", f.multiCleanup) &&
                         library->Resolve("curl_multi_setopt", f.multiSetopt) &&
                         library->Resolve("curl_multi_wakeup", f.multiWakeup) &&
                         library->Resolve("curl_multi_add_handle", f.multiAddHandle) &&
                         library->Resolve("curl_multi_remove_handle", f.multiRemoveHandle) &&
                         library->Resolve("curl_multi_perform", f.multiPerform) &&
                         library->Resolve("curl_multi_info_read", f.multiInfoRead) &&
                         library->Resolve("curl_multi_poll", f.multiPoll) &&
                         library->Resolve("curl_easy_init", f.easyInit) &&
                         library->Resolve("curl_easy_cleanup", f.easyCleanup) &&
                         library->Resolve("curl_easy_reset", f.easyReset) &&
                         library->Resolve("curl_easy_setopt", f.easySetopt) &&
                         library->Resolve("curl_easy_getinfo", f.easyGetinfo) &&
                         library->Resolve("curl_easy_strerror", f.easyStrerror) &&
                         library->Resolve("curl_slist_append", f.slistAppend) &&
                         library->Resolve("curl_slist_free_all", f.slistFreeAll);
        if (!all) {
            reason = "this libcurl lacks a function the game uses";
            return std::nullopt;
        }
        return f;
    }();
    error = reason;
    return loaded ? &*loaded : nullptr;
}

// One request from the moment it is accepted until its answer, failure or the end of the run.
struct Transfer {
    std::shared_ptr<HttpRequest> request;
    std::string url;
    bool post = false;
    std::string postBody;
    std::string method; // empty: GET, or POST when post is set
    HttpHeaders headers;
    curl_slist* headerList = nullptr; // made on the worker, freed with the transfer
    long maxAnswerBytes = kMaxAnswerBytes;
    std::string answer;
    bool tooLong = false;
    char error[CURL_ERROR_SIZE] = {};
};

size_t appendBody(char* data, size_t size, size_t count, void* target) {
    Transfer& transfer = *static_cast<Transfer*>(target);
    const size_t bytes = size * count;
    if (transfer.answer.size() + bytes > static_cast<size_t>(transfer.maxAnswerBytes)) {
        transfer.tooLong = true;
        return 0; // anything short of the bytes given ends the transfer
    }
    transfer.answer.append(data, bytes);
    return bytes;
}

std::string tooLongText(long maxAnswerBytes) {
    return "the answer is longer than " + std::to_string(maxAnswerBytes) + " bytes";
}

// What the worker thread and the callers share. It lives on the heap so that a thread that
// does not stop in time at the end of the run can be left running on it (see ~Worker).
struct Shared {
    explicit Shared(const Curl& library) : lib(library) {}
    const Curl& lib;
    CURLM* multi = nullptr;
    std::vector<CURL*> handles; // the pool: one per request that may be in flight
    std::mutex mutex;
    std::condition_variable ended;
    bool stopping = false;
    bool finished = false;
    int inFlight = 0; // accepted and not yet finished
    std::vector<std::unique_ptr<Transfer>> incoming;
};

// Left running at the end of the run, still reachable, so no leak check calls it lost.
Shared* abandoned = nullptr;

void configure(const Curl& lib, CURL* easy, Transfer& transfer) {
    lib.easyReset(easy);
    lib.easySetopt(easy, CURLOPT_URL, transfer.url.c_str());
    lib.easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    lib.easySetopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    lib.easySetopt(easy, CURLOPT_WRITEDATA, &transfer);
    lib.easySetopt(easy, CURLOPT_ERRORBUFFER, transfer.error);
    lib.easySetopt(easy, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    lib.easySetopt(easy, CURLOPT_TIMEOUT, kTotalSeconds);
    // Refuses an answer that announces its excess before any of it arrives.
    lib.easySetopt(easy, CURLOPT_MAXFILESIZE, transfer.maxAnswerBytes);
    lib.easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
#if LIBCURL_VERSION_NUM >= 0x075700
    // Ending a transfer whose name is still being resolved must not wait for the resolver.
    lib.easySetopt(easy, CURLOPT_QUICK_EXIT, 1L);
#endif
    if (transfer.post) {
        // The body is the form's encoding (or the caller's, under its own Content-Type).
        lib.easySetopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(transfer.postBody.size()));
        lib.easySetopt(easy, CURLOPT_POSTFIELDS, transfer.postBody.c_str());
    }
    if (!transfer.method.empty()) {
        lib.easySetopt(easy, CURLOPT_CUSTOMREQUEST, transfer.method.c_str());
    }
    for (const auto& [name, value] : transfer.headers) {
        const std::string line = name + ": " + value;
        if (curl_slist* longer = lib.slistAppend(transfer.headerList, line.c_str())) {
            transfer.headerList = longer;
        }
    }
    if (transfer.headerList != nullptr) {
        lib.easySetopt(easy, CURLOPT_HTTPHEADER, transfer.headerList);
    }
}

void freeHeaders(const Curl& lib, Transfer& transfer) {
    if (transfer.headerList != nullptr) {
        lib.slistFreeAll(transfer.headerList);
        transfer.headerList = nullptr;
    }
}

// The worker thread: takes the accepted requests onto free handles of the pool, drives the
// transfers and hands each result to its request, until it is told to stop.
class Loop {
public:
    explicit Loop(Shared& shared) : s_(shared), idle_(shared.handles) {}

    void Run() {
        while (takeIncoming()) {
            int active = 0;
            s_.lib.multiPerform(s_.multi, &active);
            int left = 0;
            while (CURLMsg* message = s_.lib.multiInfoRead(s_.multi, &left)) {
                if (message->msg == CURLMSG_DONE) {
                    finish(message->easy_handle, message->data.result);
                }
            }
            s_.lib.multiPoll(s_.multi, nullptr, 0, 100, nullptr);
        }
        for (auto& [easy, transfer] : running_) {
            s_.lib.multiRemoveHandle(s_.multi, easy);
            freeHeaders(s_.lib, *transfer);
            transfer->request->Finish(0, {}, "the program ended first");
        }
        for (CURL* easy : s_.handles) {
            s_.lib.easyCleanup(easy);
        }
        s_.lib.multiCleanup(s_.multi);
        std::lock_guard lock(s_.mutex);
        s_.finished = true;
        s_.ended.notify_all();
    }

private:
    // false once the thread is to stop.
    bool takeIncoming() {
        std::vector<std::unique_ptr<Transfer>> added;
        {
            std::lock_guard lock(s_.mutex);
            if (s_.stopping) {
                return false;
            }
            added.swap(s_.incoming);
        }
        for (std::unique_ptr<Transfer>& transfer : added) {
            if (idle_.empty()) { // only when the pool could not be made whole
                transfer->request->Finish(0, {}, "no HTTP handle could be made");
                release();
                continue;
            }
            CURL* easy = idle_.back();
            idle_.pop_back();
            configure(s_.lib, easy, *transfer);
            s_.lib.multiAddHandle(s_.multi, easy);
            running_.emplace(easy, std::move(transfer));
        }
        return true;
    }

    void finish(CURL* easy, CURLcode result) {
        const auto found = running_.find(easy);
        if (found == running_.end()) {
            return;
        }
        Transfer& transfer = *found->second;
        long status = 0;
        s_.lib.easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        std::string error;
        if (transfer.tooLong || result == CURLE_FILESIZE_EXCEEDED) {
            error = tooLongText(transfer.maxAnswerBytes);
            transfer.answer.clear();
        } else if (result != CURLE_OK) {
            error = transfer.error[0] != '\0' ? transfer.error : s_.lib.easyStrerror(result);
        }
        transfer.request->Finish(status, std::move(transfer.answer), std::move(error));
        s_.lib.multiRemoveHandle(s_.multi, easy);
        freeHeaders(s_.lib, transfer);
        running_.erase(found);
        idle_.push_back(easy);
        release();
    }

    void release() {
        std::lock_guard lock(s_.mutex);
        --s_.inFlight;
    }

    Shared& s_;
    std::vector<CURL*> idle_;
    std::map<CURL*, std::unique_ptr<Transfer>> running_;
};

// The one worker thread. It is made on the first request and ends with the program; requests
// still running then are dropped.
class Worker {
public:
    explicit Worker(const Curl& lib) : shared_(new Shared(lib)) {
        lib.globalInit(CURL_GLOBAL_DEFAULT);
        shared_->multi = lib.multiInit();
        if (shared_->multi == nullptr) {
            return;
        }
        // Connections are kept for the next request rather than opened for each.
        lib.multiSetopt(shared_->multi, CURLMOPT_MAXCONNECTS,
                        static_cast<long>(kMaxRequestsInFlight));
        lib.multiSetopt(shared_->multi, CURLMOPT_MAX_TOTAL_CONNECTIONS,
                        static_cast<long>(kMaxRequestsInFlight));
        for (int i = 0; i < kMaxRequestsInFlight; ++i) {
            if (CURL* easy = lib.easyInit()) {
                shared_->handles.push_back(easy);
            }
        }
        thread_ = std::thread([shared = shared_] { Loop(*shared).Run(); });
    }
    ~Worker() {
        if (!thread_.joinable()) {
            delete shared_;
            return;
        }
        std::unique_lock lock(shared_->mutex);
        shared_->stopping = true;
        shared_->lib.multiWakeup(shared_->multi);
        // The end of the run waits a moment for the transfers to be dropped, never for a server.
        const bool stopped =
            shared_->ended.wait_for(lock, std::chrono::milliseconds(kStopWaitMilliseconds),
                                    [this] { return shared_->finished; });
        lock.unlock();
        if (!stopped) {
            thread_.detach();
            abandoned = shared_;
            return;
        }
        thread_.join();
        shared_->lib.globalCleanup();
        delete shared_;
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    std::shared_ptr<HttpRequest> Start(std::unique_ptr<Transfer> transfer) {
        transfer->request = std::make_shared<HttpRequest>();
        std::shared_ptr<HttpRequest> request = transfer->request;
        if (!thread_.joinable()) {
            request->Finish(0, {}, "no HTTP client could be made");
            return request;
        }
        if (!TakeHttpAllowance()) {
            RefuseHttpRequest(*request, "more requests than " +
                                            std::to_string(HttpRequestsPerSecond()) + " a second");
            return request;
        }
        {
            std::unique_lock lock(shared_->mutex);
            if (shared_->inFlight >= kMaxRequestsInFlight) {
                lock.unlock();
                RefuseHttpRequest(*request, std::to_string(kMaxRequestsInFlight) +
                                                " requests are in flight already");
                return request;
            }
            ++shared_->inFlight;
            shared_->incoming.push_back(std::move(transfer));
        }
        shared_->lib.multiWakeup(shared_->multi);
        return request;
    }

private:
    Shared* shared_;
    std::thread thread_;
};

Worker& worker(const Curl& lib) {
    static Worker one(lib);
    return one;
}

// A request made through libcurl, or one already finished with the reason it cannot be.
std::shared_ptr<HttpRequest> start(std::unique_ptr<Transfer> transfer) {
    std::string error;
    if (const Curl* lib = loadCurl(error)) {
        return worker(*lib).Start(std::move(transfer));
    }
    auto request = std::make_shared<HttpRequest>();
    request->Finish(0, {}, error);
    return request;
}

} // namespace

std::shared_ptr<HttpRequest> StartHttpPostForm(const std::string& url, const FormFields& fields) {
    auto transfer = std::make_unique<Transfer>();
    transfer->url = url;
    transfer->post = true;
    transfer->postBody = EncodeForm(fields);
    return start(std::move(transfer));
}

std::shared_ptr<HttpRequest> StartHttpGet(const std::string& url) {
    auto transfer = std::make_unique<Transfer>();
    transfer->url = url;
    return start(std::move(transfer));
}

std::shared_ptr<HttpRequest> StartHttpRequest(const std::string& method, const std::string& url,
                                              const HttpHeaders& headers, const std::string& body) {
    auto transfer = std::make_unique<Transfer>();
    transfer->url = url;
    transfer->method = method;
    transfer->headers = headers;
    transfer->maxAnswerBytes = kMaxJsonAnswerBytes;
    // A body goes as POST fields (whatever the method, which CUSTOMREQUEST then names), so
    // curl sends it with its length; a GET or DELETE sends none.
    if (!body.empty() || method == "POST" || method == "PUT") {
        transfer->post = true;
        transfer->postBody = body;
    }
    return start(std::move(transfer));
}

} // namespace zt::platform
