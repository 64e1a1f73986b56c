#pragma once

// The records that describe one board cell, one step of a found path and a candidate path.
// ElementData is also what traces, snapshots and the saved game carry, field for field, so its
// eight fields stay plain 32-bit numbers in this order.

#include <cstdint>
#include <vector>

namespace zt {

struct ElementData {
    std::int32_t Row = 0;        // 1-based, 1 = top row; 0 once cleared
    std::int32_t Col = 0;        // 1-based, 1 = leftmost column; 0 once cleared
    std::int32_t InstanceId = 0; // the piece view showing this cell; 0 when none
    std::int32_t ElementType = 0;
    std::int32_t Points = 0;   // a dot's number, or the path total a cube carries
    std::int32_t Count = 0;    // unused in play, kept because copies and saved games carry it
    std::int32_t State = 0;    // MatrixData::ElementStatus, the search mark
    std::int32_t Selected = 0; // MatrixData::ElementSelected, 0 or 1

    // Empties the cell and forgets its place until a drop or refill gives it one again.
    void ClearData() { *this = ElementData{}; }

    // Copies from this record into target, all eight fields.
    void CopyElement(ElementData& target) const { target = *this; }

    // One diagnostic line describing the record.
    void ShowLog() const;

    friend bool operator==(const ElementData&, const ElementData&) = default;
};

// One step of a found path, copied from the cell when the path was recorded.
struct PathElement {
    std::int32_t Row = 0; // 1-based
    std::int32_t Col = 0; // 1-based
    std::int32_t ElementType = 0;
    std::int32_t Points = 0;

    friend bool operator==(const PathElement&, const PathElement&) = default;
};

// A candidate path kept by the searches.
struct ElementsPathList {
    std::vector<PathElement> PathList; // first cell first
    std::int32_t TotalPoints = 0;      // the path's score times 10
    std::int32_t Priority = 0;         // cube value of the last cell (hard type)
};

} // namespace zt
