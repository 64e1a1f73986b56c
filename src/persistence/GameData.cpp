/*
 * Resets the record of a game in progress, copies cells into it without their running state, and
 * turns it into JSON and back. A record starts cleared, is filled by its owner or by FromJson, and
 * leaves through ToJson. Writing and reading name the same keys one by one, and reading treats
 * each as required, so a new field has to be added to ClearData, ToJson and FromJson together.
 * Cells have their own pair, ToJson and ReadValue, tied in the same way.
 */
#include "persistence/GameData.h"

#include "platform/Json.h"

namespace zt {
namespace {

// Fills the array with default cells that already carry their 1-based place. With 6 columns, entry
// 7 gives 7 / 6 + 1 = row 2 and 7 % 6 + 1 = column 2.
void clearCells(GameData::Cells& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // The reset has to come first, as it would wipe a place set before it.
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

// Runs from the constructor too, so the zeros the number arrays are declared with become -1 before
// a new record can be used.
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
    // These three are cleared to 0, so unlike the counters above they cannot show by a -1 that
    // they were not saved.
    SnapShotPoints = 0;
    EndTime = 0;
    Duration = 0;
}

void GameData::SetSnapShotTracedElementList(const std::vector<ElementData>& snapShotList) {
    // The list is emptied before the argument is read, so the argument must not be this record's
    // own list.
    SnapShotTracedElementList.clear();
    for (const ElementData& from : snapShotList) {
        // A fresh cell each time, because CopySavedFields leaves State and Selected alone: they
        // keep a new cell's defaults, not the values from the path.
        ElementData cell;
        CopySavedFields(from, cell);
        SnapShotTracedElementList.push_back(cell);
    }
}

// A target that is reused, such as a board entry of a record saved twice, keeps its old State and
// Selected, and ToJson writes those out with the rest.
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
    using platform::ReadRequiredField;
    // The object test comes first, so no key is looked up in a value of another kind. The chain
    // stops at the first key that fails, and the cell then keeps the fields read before it.
    return json.is_object() && ReadRequiredField(json, "Row", cell.Row) &&
           ReadRequiredField(json, "Col", cell.Col) &&
           ReadRequiredField(json, "InstanceId", cell.InstanceId) &&
           ReadRequiredField(json, "ElementType", cell.ElementType) &&
           ReadRequiredField(json, "Points", cell.Points) &&
           ReadRequiredField(json, "Count", cell.Count) &&
           ReadRequiredField(json, "State", cell.State) &&
           ReadRequiredField(json, "Selected", cell.Selected);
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
    // Built here because cellsToJson takes the fixed-size board arrays, while the path is a vector
    // of its own length. Starting from an array stores an empty path as [] and not as null.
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
    using platform::ReadRequiredField;
    // Values are read straight into data and the chain stops at the first failure. If Score fails,
    // the board and the counters before it may already be overwritten while Coins still holds its
    // old value, so a caller must clear or discard data after false.
    return ReadRequiredField(json, "Element", data.Element) &&
           ReadRequiredField(json, "SceneId", data.SceneId) &&
           ReadRequiredField(json, "PlayType", data.PlayType) &&
           ReadRequiredField(json, "PlayMode", data.PlayMode) &&
           ReadRequiredField(json, "PlayTime", data.PlayTime) &&
           ReadRequiredField(json, "MaxElement", data.MaxElement) &&
           ReadRequiredField(json, "MaxElementType", data.MaxElementType) &&
           ReadRequiredField(json, "AutoPlay", data.AutoPlay) &&
           ReadRequiredField(json, "Status", data.Status) &&
           ReadRequiredField(json, "Reason", data.Reason) &&
           ReadRequiredField(json, "LevelCount", data.LevelCount) &&
           ReadRequiredField(json, "Score", data.Score) &&
           ReadRequiredField(json, "Coins", data.Coins) &&
           ReadRequiredField(json, "MovesCount", data.MovesCount) &&
           ReadRequiredField(json, "RestOfTime", data.RestOfTime) &&
           ReadRequiredField(json, "Tutorial", data.Tutorial) &&
           ReadRequiredField(json, "CompTutorial", data.CompTutorial) &&
           ReadRequiredField(json, "SliderValue", data.SliderValue) &&
           ReadRequiredField(json, "UsedItemsCount", data.UsedItemsCount) &&
           ReadRequiredField(json, "Ads", data.Ads) &&
           ReadRequiredField(json, "Achieve", data.Achieve) &&
           ReadRequiredField(json, "Yobi", data.Yobi) &&
           ReadRequiredField(json, "SnapShotElement", data.SnapShotElement) &&
           ReadRequiredField(json, "SnapShotTracedElementList", data.SnapShotTracedElementList) &&
           ReadRequiredField(json, "SnapShotPoints", data.SnapShotPoints) &&
           ReadRequiredField(json, "EndTime", data.EndTime) &&
           ReadRequiredField(json, "Duration", data.Duration);
}

} // namespace zt
