#include "persistence/GameData.h"

namespace zt {
namespace {

void clearCells(GameData::Cells& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i] = ElementData{};
        cells[i].Row = static_cast<std::int32_t>(i / ColMax) + 1;
        cells[i].Col = static_cast<std::int32_t>(i % ColMax) + 1;
    }
}

platform::Json cellsToJson(const GameData::Cells& cells) {
    platform::Json list = platform::Json::array();
    for (const ElementData& cell : cells) {
        list.push_back(ToJson(cell));
    }
    return list;
}

} // namespace

void GameData::ClearData() {
    clearCells(Element);
    SceneId = -1;
    PlayType = -1;
    PlayMode = -1;
    PlayTime = -1;
    MaxElement = -1;
    MaxElementType = -1;
    AutoPlay = -1;
    Status = -1;
    Reason = -1;
    LevelCount = -1;
    Score = -1;
    Coins = -1;
    MovesCount = -1;
    RestOfTime = -1;
    Tutorial = -1;
    CompTutorial = -1;
    SliderValue.fill(-1);
    UsedItemsCount.fill(-1);
    Ads.fill(-1);
    Achieve.fill(-1);
    Yobi.fill(-1);
    clearCells(SnapShotElement);
    SnapShotTracedElementList.clear();
    SnapShotPoints = 0;
    EndTime = 0;
    Duration = 0;
}

void GameData::SetSnapShotTracedElementList(const std::vector<ElementData>& snapShotList) {
    SnapShotTracedElementList.clear();
    for (const ElementData& from : snapShotList) {
        ElementData cell;
        CopySavedFields(from, cell);
        SnapShotTracedElementList.push_back(cell);
    }
}

void CopySavedFields(const ElementData& from, ElementData& to) {
    to.Row = from.Row;
    to.Col = from.Col;
    to.InstanceId = from.InstanceId;
    to.ElementType = from.ElementType;
    to.Points = from.Points;
    to.Count = from.Count;
}

platform::Json ToJson(const ElementData& cell) {
    platform::Json json = platform::Json::object();
    json["Row"] = cell.Row;
    json["Col"] = cell.Col;
    json["InstanceId"] = cell.InstanceId;
    json["ElementType"] = cell.ElementType;
    json["Points"] = cell.Points;
    json["Count"] = cell.Count;
    json["State"] = cell.State;
    json["Selected"] = cell.Selected;
    return json;
}

bool ReadValue(const platform::Json& json, ElementData& cell) {
    using platform::ReadField;
    return json.is_object() && ReadField(json, "Row", cell.Row) &&
           ReadField(json, "Col", cell.Col) && ReadField(json, "InstanceId", cell.InstanceId) &&
           ReadField(json, "ElementType", cell.ElementType) &&
           ReadField(json, "Points", cell.Points) && ReadField(json, "Count", cell.Count) &&
           ReadField(json, "State", cell.State) && ReadField(json, "Selected", cell.Selected);
}

platform::Json ToJson(const GameData& data) {
    platform::Json json = platform::Json::object();
    json["Element"] = cellsToJson(data.Element);
    json["SceneId"] = data.SceneId;
    json["PlayType"] = data.PlayType;
    json["PlayMode"] = data.PlayMode;
    json["PlayTime"] = data.PlayTime;
    json["MaxElement"] = data.MaxElement;
    json["MaxElementType"] = data.MaxElementType;
    json["AutoPlay"] = data.AutoPlay;
    json["Status"] = data.Status;
    json["Reason"] = data.Reason;
    json["LevelCount"] = data.LevelCount;
    json["Score"] = data.Score;
    json["Coins"] = data.Coins;
    json["MovesCount"] = data.MovesCount;
    json["RestOfTime"] = data.RestOfTime;
    json["Tutorial"] = data.Tutorial;
    json["CompTutorial"] = data.CompTutorial;
    json["SliderValue"] = data.SliderValue;
    json["UsedItemsCount"] = data.UsedItemsCount;
    json["Ads"] = data.Ads;
    json["Achieve"] = data.Achieve;
    json["Yobi"] = data.Yobi;
    json["SnapShotElement"] = cellsToJson(data.SnapShotElement);
    platform::Json path = platform::Json::array();
    for (const ElementData& cell : data.SnapShotTracedElementList) {
        path.push_back(ToJson(cell));
    }
    json["SnapShotTracedElementList"] = std::move(path);
    json["SnapShotPoints"] = data.SnapShotPoints;
    json["EndTime"] = data.EndTime;
    json["Duration"] = data.Duration;
    return json;
}

bool FromJson(const platform::Json& json, GameData& data) {
    using platform::ReadField;
    return ReadField(json, "Element", data.Element) && ReadField(json, "SceneId", data.SceneId) &&
           ReadField(json, "PlayType", data.PlayType) &&
           ReadField(json, "PlayMode", data.PlayMode) &&
           ReadField(json, "PlayTime", data.PlayTime) &&
           ReadField(json, "MaxElement", data.MaxElement) &&
           ReadField(json, "MaxElementType", data.MaxElementType) &&
           ReadField(json, "AutoPlay", data.AutoPlay) && ReadField(json, "Status", data.Status) &&
           ReadField(json, "Reason", data.Reason) &&
           ReadField(json, "LevelCount", data.LevelCount) && ReadField(json, "Score", data.Score) &&
           ReadField(json, "Coins", data.Coins) && ReadField(json, "MovesCount", data.MovesCount) &&
           ReadField(json, "RestOfTime", data.RestOfTime) &&
           ReadField(json, "Tutorial", data.Tutorial) &&
           ReadField(json, "CompTutorial", data.CompTutorial) &&
           ReadField(json, "SliderValue", data.SliderValue) &&
           ReadField(json, "UsedItemsCount", data.UsedItemsCount) &&
           ReadField(json, "Ads", data.Ads) && ReadField(json, "Achieve", data.Achieve) &&
           ReadField(json, "Yobi", data.Yobi) &&
           ReadField(json, "SnapShotElement", data.SnapShotElement) &&
           ReadField(json, "SnapShotTracedElementList", data.SnapShotTracedElementList) &&
           ReadField(json, "SnapShotPoints", data.SnapShotPoints) &&
           ReadField(json, "EndTime", data.EndTime) && ReadField(json, "Duration", data.Duration);
}

} // namespace zt
