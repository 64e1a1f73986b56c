/*
 * Clears the score record and converts it to and from a JSON object with three required fields.
 */
#include "persistence/ScoreData.h"

#include "platform/Json.h"

namespace zt {

void ScoreData::ClearData() {
    Best.fill(0);
    Level.fill(0);
    // With no score yet there is nothing to report, so a cleared entry counts as sent.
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
    return platform::ReadRequiredField(json, "Best", data.Best) &&
           platform::ReadRequiredField(json, "Level", data.Level) &&
           platform::ReadRequiredField(json, "IsSent", data.IsSent);
}

} // namespace zt
