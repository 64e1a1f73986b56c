#include "services/OnlineRequests.h"

#include "platform/Log.h"
#include "services/OnlineAnswers.h"

#include <utility>

namespace zt {

OnlineRequests::OnlineRequests(std::string serverUrl, OnlineHttpStart start)
    : serverUrl_(std::move(serverUrl)), start_(std::move(start)) {
    while (!serverUrl_.empty() && serverUrl_.back() == '/') {
        serverUrl_.pop_back();
    }
}

void OnlineRequests::Send(const std::string& method, const std::string& path,
                          const platform::Json* body,
                          std::function<void(const OnlineAnswer&)> done) {
    platform::HttpHeaders headers{{"Accept", "application/json"}};
    if (body != nullptr) {
        headers.emplace_back("Content-Type", "application/json");
    }
    if (!token_.empty()) {
        headers.emplace_back("Authorization", "Bearer " + token_);
    }
    const std::string text = body != nullptr ? platform::ToJsonText(*body) : std::string();
    std::shared_ptr<platform::HttpRequest> request =
        start_ ? start_(method, serverUrl_ + path, headers, text) : nullptr;
    if (!request) {
        request = std::make_shared<platform::HttpRequest>();
        request->Finish(0, {}, "no HTTP client");
    }
    // The path, never the headers: the token goes into no log line.
    std::string what = method + " " + path.substr(0, path.find('?'));
    pending_.push_back({std::move(request), std::move(what), std::move(done)});
}

void OnlineRequests::Poll() {
    std::vector<Pending> finished;
    for (auto entry = pending_.begin(); entry != pending_.end();) {
        if (entry->request->IsDone()) {
            finished.push_back(std::move(*entry));
            entry = pending_.erase(entry);
        } else {
            ++entry;
        }
    }
    for (Pending& done : finished) {
        OnlineAnswer answer;
        answer.status = done.request->Status();
        answer.error = done.request->Error();
        if (!answer.error.empty()) {
            answer.status = 0;
        }
        if (answer.Reached()) {
            answer.json = ParseOnlineAnswer(done.request->Text());
        }
        // A refusal of the client's own (too many at once) says nothing about the server.
        if (!done.request->Refused()) {
            lastReached_ = answer.Reached();
        }
        if (answer.Reached() && !answer.Ok() && answer.status < 300) {
            platform::Log("OnlineGames: " + done.what + " answered no JSON");
        }
        if (done.done) {
            done.done(answer);
        }
    }
}

} // namespace zt
