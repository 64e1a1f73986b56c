#include "persistence/ScoreData.h"

namespace zt {

void ScoreData::ClearData() {
    Best.fill(0);
    Level.fill(0);
    IsSent.fill(true);
}

platform::Json ToJson(const ScoreData& data) {
    platform::Json json = platform::Json::object();
    json["Best"] = data.Best;
    json["Level"] = data.Level;
    json["IsSent"] = data.IsSent;
    return json;
}

bool FromJson(const platform::Json& json, ScoreData& data) {
    return platform::ReadField(json, "Best", data.Best) &&
           platform::ReadField(json, "Level", data.Level) &&
           platform::ReadField(json, "IsSent", data.IsSent);
}

} // namespace zt
