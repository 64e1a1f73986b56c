#include "platform/HttpClient.h"

#include <atomic>
#include <curl/curl.h>
#include <map>
#include <thread>

namespace zt::platform {

namespace {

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
    Worker() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
        thread_ = std::thread([this] { run(); });
    }
    ~Worker() {
        stopping_ = true;
        curl_multi_wakeup(multi_);
        thread_.join();
        for (auto& [easy, transfer] : running_) {
            curl_multi_remove_handle(multi_, easy);
            curl_easy_cleanup(easy);
            transfer->request->Finish(0, {}, "the program ended first");
        }
        curl_multi_cleanup(multi_);
        curl_global_cleanup();
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    std::shared_ptr<HttpRequest> Start(const std::string& url, const std::string* postBody) {
        auto transfer = std::make_unique<Transfer>();
        transfer->request = std::make_shared<HttpRequest>();
        std::shared_ptr<HttpRequest> request = transfer->request;
        CURL* easy = curl_easy_init();
        if (easy == nullptr) {
            request->Finish(0, {}, "no HTTP handle could be made");
            return request;
        }
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->answer);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, kGiveUpSeconds);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, kGiveUpSeconds);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        if (postBody != nullptr) {
            transfer->postBody = *postBody;
            // The body is the form's encoding; curl sends it as a form post.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE,
                             static_cast<long>(transfer->postBody.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->postBody.c_str());
        }
        {
            std::lock_guard lock(mutex_);
            incoming_.emplace_back(easy, std::move(transfer));
        }
        curl_multi_wakeup(multi_);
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
                curl_multi_add_handle(multi_, easy);
                running_.emplace(easy, std::move(transfer));
            }
            int active = 0;
            curl_multi_perform(multi_, &active);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
                if (message->msg == CURLMSG_DONE) {
                    finish(message->easy_handle, message->data.result);
                }
            }
            curl_multi_poll(multi_, nullptr, 0, 200, nullptr);
        }
    }

    void finish(CURL* easy, CURLcode result) {
        const auto found = running_.find(easy);
        if (found == running_.end()) {
            return;
        }
        Transfer& transfer = *found->second;
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        std::string error;
        if (result != CURLE_OK) {
            error = transfer.error[0] != '\0' ? transfer.error : curl_easy_strerror(result);
        }
        transfer.request->Finish(status, std::move(transfer.answer), std::move(error));
        curl_multi_remove_handle(multi_, easy);
        curl_easy_cleanup(easy);
        running_.erase(found);
    }

    CURLM* multi_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::vector<std::pair<CURL*, std::unique_ptr<Transfer>>> incoming_;
    std::map<CURL*, std::unique_ptr<Transfer>> running_;
};

Worker& worker() {
    static Worker one;
    return one;
}

std::string escape(const std::string& text) {
    // curl_easy_escape needs no handle since 7.82; the text is encoded byte by byte.
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    std::string out = escaped != nullptr ? escaped : "";
    curl_free(escaped);
    return out;
}

} // namespace

std::string EncodeForm(const FormFields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) {
            body += '&';
        }
        body += escape(name) + "=" + escape(value);
    }
    return body;
}

std::shared_ptr<HttpRequest> StartHttpPostForm(const std::string& url, const FormFields& fields) {
    const std::string body = EncodeForm(fields);
    return worker().Start(url, &body);
}

std::shared_ptr<HttpRequest> StartHttpGet(const std::string& url) {
    return worker().Start(url, nullptr);
}

} // namespace zt::platform
