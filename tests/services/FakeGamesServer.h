#pragma once

// The games server as the online service's tests need it, behind the service's HTTP seam: it
// answers each request at once, as the API says, from a little state of its own (one account,
// its score reports by id, its unlocks, its save). It can be down (nothing reached), or lose
// its answers (the request arrived and was kept, the answer never came back).

#include "platform/HttpClient.h"
#include "platform/Json.h"
#include "services/OnlineRequests.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zt::test {

class FakeGamesServer {
public:
    struct Call {
        std::string method;
        std::string path;
        std::string authorization;
        std::string body;
    };

    static constexpr const char* Url = "http://games.test";
    // The token new accounts get; a test changes it to play a server that lost its database.
    std::string Token = "3f9a1c0e5b7d2468ace13579bdf02468ace13579bdf02468ace13579bdf0246a";
    const std::string TransferToken =
        "77aa00bb11cc22dd33ee44ff5566778899aabbccddeeff00112233445566778a";
    static constexpr const char* Code = "ABCD-2345";

    bool down = false;
    bool loseAnswers = false;
    std::vector<Call> calls;
    std::map<std::string, platform::Json> scores; // by report id
    int scoreRequests = 0;
    std::vector<platform::Json> unlocks;
    std::size_t events = 0;
    std::optional<platform::Json> save;  // the stored save, as PUT sent it
    std::optional<platform::Json> daily; // the answer to GET /v1/daily; none: 404

    OnlineHttpStart Start() {
        return [this](const std::string& method, const std::string& url,
                      const platform::HttpHeaders& headers,
                      const std::string& body) { return handle(method, url, headers, body); };
    }

    std::size_t CallsTo(const std::string& method, const std::string& path) const {
        std::size_t count = 0;
        for (const Call& call : calls) {
            count += call.method == method && call.path == path ? 1 : 0;
        }
        return count;
    }

private:
    std::shared_ptr<platform::HttpRequest> handle(const std::string& method, const std::string& url,
                                                  const platform::HttpHeaders& headers,
                                                  const std::string& body) {
        Call call{method, url.substr(std::string(Url).size()), {}, body};
        for (const auto& [name, value] : headers) {
            if (name == "Authorization") {
                call.authorization = value;
            }
        }
        calls.push_back(call);
        auto request = std::make_shared<platform::HttpRequest>();
        if (down) {
            request->Finish(0, {}, "Connection refused");
            return request;
        }
        auto [status, answer] = route(call);
        if (loseAnswers) {
            request->Finish(0, {}, "Operation timed out");
        } else {
            request->Finish(status, platform::ToJsonText(answer), {});
        }
        return request;
    }

    static platform::Json account(std::int64_t id, const char* name) {
        platform::Json json = platform::Json::object();
        json["id"] = id;
        json["name"] = name;
        return json;
    }

    static std::pair<long, platform::Json> error(long status, const char* code) {
        platform::Json json = platform::Json::object();
        json["error"] = code;
        json["message"] = std::string("refused: ") + code;
        return {status, json};
    }

    std::pair<long, platform::Json> route(const Call& call) {
        platform::Json body =
            call.body.empty() ? platform::Json() : platform::ParseJsonText(call.body).value();
        platform::Json answer = platform::Json::object();
        if (call.method == "POST" && call.path == "/v1/accounts") {
            answer["account"] = account(7, "Player 7");
            answer["token"] = Token;
            return {201, answer};
        }
        if (call.method == "POST" && call.path == "/v1/transfer") {
            if (body["code"] != Code) {
                return error(404, "not_found");
            }
            answer["account"] = account(9, "Mika");
            answer["token"] = TransferToken;
            return {200, answer};
        }
        if (call.authorization != "Bearer " + Token &&
            call.authorization != "Bearer " + TransferToken) {
            return error(401, "unauthorized");
        }
        if (call.method == "GET" && call.path == "/v1/me") {
            answer["account"] = account(7, "Player 7");
        } else if (call.method == "POST" && call.path == "/v1/scores") {
            ++scoreRequests;
            answer["accepted"] = platform::Json::array();
            for (const platform::Json& report : body["reports"]) {
                scores[report["id"].get<std::string>()] = report;
                answer["accepted"].push_back(report["id"]);
            }
        } else if (call.method == "POST" && call.path == "/v1/achievements") {
            for (const platform::Json& unlock : body["unlocks"]) {
                unlocks.push_back(unlock);
            }
            answer["achievements"] = body["unlocks"];
        } else if (call.method == "POST" && call.path == "/v1/analytics") {
            events += body["events"].size();
            answer["accepted"] = body["events"].size();
        } else if (call.method == "GET" && call.path == "/v1/save") {
            answer["save"] = save ? *save : platform::Json(nullptr);
        } else if (call.method == "PUT" && call.path == "/v1/save") {
            save = body;
            answer["save"] = body;
        } else if (call.method == "GET" && call.path == "/v1/daily" && daily) {
            answer = *daily;
        } else if (call.method == "PUT" && call.path == "/v1/me/name") {
            answer["account"] = account(7, body["name"].get<std::string>().c_str());
        } else {
            return error(404, "not_found");
        }
        return {200, answer};
    }
};

} // namespace zt::test
