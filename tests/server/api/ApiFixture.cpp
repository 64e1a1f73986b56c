#include "ApiFixture.h"

#include "server/api/ApiAnswers.h"

namespace zt::server::test {

ApiTest::ApiTest() {
    auto made = MakeStoreFactory("sqlite:" + folder.File("zentarow.sqlite"));
    if (auto* error = std::get_if<StoreError>(&made)) {
        ADD_FAILURE() << error->message;
        return;
    }
    factory = std::move(std::get<std::unique_ptr<StoreFactory>>(made));
    auto opened = factory->Open();
    if (auto* error = std::get_if<StoreError>(&opened)) {
        ADD_FAILURE() << error->message;
        return;
    }
    inspector = std::move(std::get<std::unique_ptr<Store>>(opened));
    const StoreResult<std::int32_t> migrated = inspector->Migrate();
    if (auto* error = std::get_if<StoreError>(&migrated)) {
        ADD_FAILURE() << error->message;
    }
    ApiSettings settings;
    settings.serverSecret = kTestSecret;
    context = std::make_unique<ApiContext>(
        *factory, 2, [this] { return now; }, settings);
    AddApiRoutes(router, *context);
}

HttpResponse ApiTest::Send(const std::string& method, const std::string& path,
                           const std::string& body, const std::string& token) {
    return SendAuthorized(method, path, body, token.empty() ? "" : "Bearer " + token);
}

HttpResponse ApiTest::SendAuthorized(const std::string& method, const std::string& path,
                                     const std::string& body, const std::string& authorization) {
    HttpRequest request;
    request.method = method;
    const std::size_t question = path.find('?');
    request.path = path.substr(0, question);
    if (question != std::string::npos) {
        std::string query = path.substr(question + 1);
        for (std::size_t start = 0; start <= query.size();) {
            const std::size_t end = std::min(query.find('&', start), query.size());
            const std::string pair = query.substr(start, end - start);
            const std::size_t equals = pair.find('=');
            request.query.emplace_back(pair.substr(0, equals),
                                       equals == std::string::npos ? "" : pair.substr(equals + 1));
            start = end + 1;
        }
    }
    if (!authorization.empty()) {
        request.headers.emplace_back("authorization", authorization);
    }
    request.body = body;
    request.remoteAddress = address;
    // As the server dispatches: the route's handler, 404 and 405 in the API's error form.
    const RouteMatch match = router.Find(request.method, request.path);
    if (match.outcome == RouteOutcome::NotFound) {
        return ErrorAnswer(404, "no such path");
    }
    if (match.outcome == RouteOutcome::MethodNotAllowed) {
        return ErrorAnswer(405, "not with this method");
    }
    return (*match.handler)(request, match.parameters);
}

platform::Json ApiTest::Answer(const HttpResponse& response) {
    std::optional<platform::Json> json = platform::ParseJsonText(response.body, {64, 4096});
    return json ? *json : platform::Json();
}

Player ApiTest::SignUp(const std::string& name) {
    const std::string body = name.empty() ? "" : platform::ToJsonText({{"name", name}});
    const HttpResponse response = Send("POST", "/v1/accounts", body);
    EXPECT_EQ(response.status, 201) << response.body;
    const platform::Json json = Answer(response);
    Player player;
    if (json.is_object() && json.contains("account")) {
        player.id = json["account"].value("id", std::int64_t{0});
        player.name = json["account"].value("name", std::string());
        player.token = json.value("token", std::string());
    }
    return player;
}

void ApiTest::Report(const Player& player, const std::string& id, int mode, std::int64_t score,
                     int level, std::int64_t at) {
    // Straight into the store, as a verified game reaches the boards: POST /v1/scores ranks
    // nothing.
    const StoreResult<Done> added =
        inspector->AddScore(player.id, ScoreReport{id, mode, score, level, at});
    EXPECT_FALSE(std::holds_alternative<StoreError>(added));
}

} // namespace zt::server::test
