#include "platform/HttpClient.h"

#include "platform/SharedLibrary.h"

// Only the types and constants of the header are used: the functions come from the library,
// opened on the first request (see below), so the type-checking macros must stay out of the way.
#define CURL_DISABLE_TYPECHECK
#include <atomic>
#include <curl/curl.h>
#include <map>
#include <optional>
#include <thread>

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
    decltype(&curl_multi_wakeup) multiWakeup = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_multi_poll) multiPoll = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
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
                         library->Resolve("curl_multi_wakeup", f.multiWakeup) &&
                         library->Resolve("curl_multi_add_handle", f.multiAddHandle) &&
                         library->Resolve("curl_multi_remove_handle", f.multiRemoveHandle) &&
                         library->Resolve("curl_multi_perform", f.multiPerform) &&
                         library->Resolve("curl_multi_info_read", f.multiInfoRead) &&
                         library->Resolve("curl_multi_poll", f.multiPoll) &&
                         library->Resolve("curl_easy_init", f.easyInit) &&
                         library->Resolve("curl_easy_cleanup", f.easyCleanup) &&
                         library->Resolve("curl_easy_setopt", f.easySetopt) &&
                         library->Resolve("curl_easy_getinfo", f.easyGetinfo) &&
                         library->Resolve("curl_easy_strerror", f.easyStrerror);
        if (!all) {
            reason = "this libcurl lacks a function the game uses";
            return std::nullopt;
        }
        return f;
    }();
    error = reason;
    return loaded ? &*loaded : nullptr;
}

size_t appendBody(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// One transfer while the worker owns it.
struct Transfer {
    std::shared_ptr<HttpRequest> request;
    std::string postBody;
    std::string answer;
    char error[CURL_ERROR_SIZE] = {};
};

// The one worker thread. It is made on the first request and ends with the program; requests
// still running then are dropped.
class Worker {
public:
    explicit Worker(const Curl& lib) : lib_(lib) {
        lib_.globalInit(CURL_GLOBAL_DEFAULT);
        multi_ = lib_.multiInit();
        thread_ = std::thread([this] { run(); });
    }
    ~Worker() {
        stopping_ = true;
        lib_.multiWakeup(multi_);
        thread_.join();
        for (auto& [easy, transfer] : running_) {
            lib_.multiRemoveHandle(multi_, easy);
            lib_.easyCleanup(easy);
            transfer->request->Finish(0, {}, "the program ended first");
        }
        lib_.multiCleanup(multi_);
        lib_.globalCleanup();
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    std::shared_ptr<HttpRequest> Start(const std::string& url, const std::string* postBody) {
        auto transfer = std::make_unique<Transfer>();
        transfer->request = std::make_shared<HttpRequest>();
        std::shared_ptr<HttpRequest> request = transfer->request;
        CURL* easy = lib_.easyInit();
        if (easy == nullptr) {
            request->Finish(0, {}, "no HTTP handle could be made");
            return request;
        }
        lib_.easySetopt(easy, CURLOPT_URL, url.c_str());
        lib_.easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
        lib_.easySetopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
        lib_.easySetopt(easy, CURLOPT_WRITEDATA, &transfer->answer);
        lib_.easySetopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
        lib_.easySetopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        lib_.easySetopt(easy, CURLOPT_LOW_SPEED_TIME, kGiveUpSeconds);
        lib_.easySetopt(easy, CURLOPT_CONNECTTIMEOUT, kGiveUpSeconds);
        lib_.easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        if (postBody != nullptr) {
            transfer->postBody = *postBody;
            // The body is the form's encoding; curl sends it as a form post.
            lib_.easySetopt(easy, CURLOPT_POSTFIELDSIZE,
                            static_cast<long>(transfer->postBody.size()));
            lib_.easySetopt(easy, CURLOPT_POSTFIELDS, transfer->postBody.c_str());
        }
        {
            std::lock_guard lock(mutex_);
            incoming_.emplace_back(easy, std::move(transfer));
        }
        lib_.multiWakeup(multi_);
        return request;
    }

private:
    void run() {
        while (!stopping_) {
            std::vector<std::pair<CURL*, std::unique_ptr<Transfer>>> added;
            {
                std::lock_guard lock(mutex_);
                added.swap(incoming_);
            }
            for (auto& [easy, transfer] : added) {
                lib_.multiAddHandle(multi_, easy);
                running_.emplace(easy, std::move(transfer));
            }
            int active = 0;
            lib_.multiPerform(multi_, &active);
            int left = 0;
            while (CURLMsg* message = lib_.multiInfoRead(multi_, &left)) {
                if (message->msg == CURLMSG_DONE) {
                    finish(message->easy_handle, message->data.result);
                }
            }
            lib_.multiPoll(multi_, nullptr, 0, 200, nullptr);
        }
    }

    void finish(CURL* easy, CURLcode result) {
        const auto found = running_.find(easy);
        if (found == running_.end()) {
            return;
        }
        Transfer& transfer = *found->second;
        long status = 0;
        lib_.easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        std::string error;
        if (result != CURLE_OK) {
            error = transfer.error[0] != '\0' ? transfer.error : lib_.easyStrerror(result);
        }
        transfer.request->Finish(status, std::move(transfer.answer), std::move(error));
        lib_.multiRemoveHandle(multi_, easy);
        lib_.easyCleanup(easy);
        running_.erase(found);
    }

    const Curl& lib_;
    CURLM* multi_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::vector<std::pair<CURL*, std::unique_ptr<Transfer>>> incoming_;
    std::map<CURL*, std::unique_ptr<Transfer>> running_;
};

Worker& worker(const Curl& lib) {
    static Worker one(lib);
    return one;
}

// A request made through libcurl, or one already finished with the reason it cannot be.
std::shared_ptr<HttpRequest> start(const std::string& url, const std::string* postBody) {
    std::string error;
    if (const Curl* lib = loadCurl(error)) {
        return worker(*lib).Start(url, postBody);
    }
    auto request = std::make_shared<HttpRequest>();
    request->Finish(0, {}, error);
    return request;
}

} // namespace

std::shared_ptr<HttpRequest> StartHttpPostForm(const std::string& url, const FormFields& fields) {
    const std::string body = EncodeForm(fields);
    return start(url, &body);
}

std::shared_ptr<HttpRequest> StartHttpGet(const std::string& url) {
    return start(url, nullptr);
}

} // namespace zt::platform
