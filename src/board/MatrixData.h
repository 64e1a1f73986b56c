#pragma once

// The board of one game: a 6 x 6 grid of cell records, the trace the finger (or the automatic
// tracer) is drawing through it, and the queries and updates on both. Pure rules: no views, no
// sound, no time.
//
// Ownership is plain. Each grid holds its records by value, so a record lives exactly as long as
// its board and never moves. The trace holds pointers to the board's own records, not copies:
// marking a traced record marks the board. Placing a record (SetElementData) writes into the
// record already at that place, so trace pointers never dangle. Because of those pointers a
// board is neither copied nor moved; keep it where it was built.
//
// Grids are indexed [row][col] from 0; the records carry their 1-based Row and Col. Each
// operation says which numbering it takes; a CellPlace (board/CellPlace.h) carries both.

#include "board/CellPlace.h"
#include "board/Vocabulary.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace zt {

class MatrixData {
public:
    // The search mark of a cell (ElementData::State).
    enum class ElementStatus : std::int32_t {
        Ready = 0,   // not visited
        Checked = 1, // visited by the current search, or on the path being built
    };

    // The selection of a cell (ElementData::Selected) and the look of its view. Only None and
    // Checked are stored in records; Combo is handed to the view alone.
    enum class ElementSelected : std::int32_t {
        None = 0,
        Checked = 1,
        Combo = 2,
    };

    using ElementMatrix = std::array<std::array<ElementData, ColMax>, RowMax>;
    using TracedList = std::vector<ElementData*>;

    // The budget a best-path search gets until a caller passes its own.
    static constexpr std::int32_t DefaultSearchDepth = 2000;

    MatrixData(PlayType paraPlayType, PlayMode paraPlayMode);
    MatrixData(const MatrixData&) = delete;
    MatrixData& operator=(const MatrixData&) = delete;

    // Element types 1 to 8: a dot or a cube, not an empty cell or a stray number.
    static bool IsNormalElementType(std::int32_t elementType);

    // Inside the class this name hides the free GetPlayTypeMode(type, mode); write
    // zt::GetPlayTypeMode for that one.
    PlayTypeMode GetPlayTypeMode() const { return playTypeMode; }
    // 4 on the easy type, 8 on the hard type: how many element types can occur.
    int ElementMax() const { return elementMax; }

    TracedList& TracedElementList() { return tracedElementList; }

    std::int32_t SnapShotPoints() const { return snapShotPoints; }
    void SetSnapShotPoints(std::int32_t points) { snapShotPoints = points; }

    // Resets the board, the snapshot board and the final-board backup to empty cells that know
    // their 1-based place.
    void ClearData();

    // Readers of the board cell at 1-based (row, col); 0 (and a log line) outside the board.
    std::int32_t GetObjectId(int row, int col) const;
    std::int32_t GetElementType(int row, int col) const;
    std::int32_t GetPoints(int row, int col) const;
    std::int32_t GetCount(int row, int col) const;

    // Puts tmpElement at 1-based (row, col) of tmpElementMatrix, all eight fields.
    void SetElementData(int row, int col, const ElementData& tmpElement,
                        ElementMatrix& tmpElementMatrix);

    // 0-based row and col, or a place. Appends element and marks the grid cell as selected, unless
    // a record at that place is already traced, in which case nothing changes.
    void AddElementToTracedList(ElementData* element, int row, int col,
                                TracedList& tracedElementList, ElementMatrix& elementMatrix);
    void AddElementToTracedList(ElementData* element, CellPlace place,
                                TracedList& tracedElementList, ElementMatrix& elementMatrix);

    // Unmarks the board cell named by entry removeIdx. The entry stays in the list: the caller
    // removes it, because it decides whether the step back happens at all.
    void RemoveLastElementToTracedList(TracedList& tracedElementList, ElementMatrix& elementMatrix,
                                       int removeIdx);

    // Whether (traceLastRow, traceLastCol) touches (startRow, startCol), sideways or diagonally,
    // and the two element types are exactly equal (a red dot never follows a red cube).
    static bool CheckTraceList(int startRow, int startCol, int traceLastRow, int traceLastCol,
                               std::int32_t elementType, std::int32_t tracedElementType);

    // Every search mark back to Ready.
    static void ClearElementState(ElementMatrix& elementMatrix);
    // Every selection back to None (the name is historical: it resets Selected, not State).
    static void SetNoneToStateOfAllElement(ElementMatrix& elementMatrix);

    // Depth-first flood fill over 8-neighbours of one element type from a 0-based start cell,
    // marking what it visits. On unmarked cells connectedList ends up holding the whole group of
    // the start cell when it has two or more cells, and nothing for a lone cell. Stops (with a log
    // line) once depth reaches maxDepth. Returns the new depth, also written back to depth.
    [[nodiscard]] int SearchMatrix(std::int32_t elementType, int startRowIdx, int startColIdx,
                                   int& depth, ElementMatrix& elementMatrix,
                                   TracedList& connectedList, int maxDepth);

    // Whether tmpElementMatrix holds a group of three or more touching cells of one element type.
    // okRow/okCol (1-based) name the first such cell in row-major order, 0 when there is none.
    // The search marks are left set.
    bool CheckNoMoreMove(ElementMatrix& tmpElementMatrix, int& okRow, int& okCol);

    // Lets the pieces fall: each column ends with its pieces at the bottom in their old order and
    // its empty cells on top.
    void DropAllElement();

    // Per element type (slot type - 1) the sum of the points and the number of pieces on the
    // board. Types without a slot below elementMax are not counted.
    void GetSumEachElementsPoints(std::vector<std::int32_t>& elementsPoints,
                                  std::vector<std::int32_t>& elementsNumbers, int elementMax) const;

    // The path score (see PathScore.h) with the number of combo runs; sum is the score again.
    std::int32_t CalculateTotalPointsForSnapShot(const TracedList& elementList,
                                                 std::int32_t& comboCount, std::int32_t& sum) const;
    std::int32_t CalculateTotalPointsForSnapShot(const std::vector<ElementData>& elementList,
                                                 std::int32_t& comboCount, std::int32_t& sum) const;

    // ---- Board fields ----
    ElementMatrix Element;
    // The board as it stood when the best path of the game was traced.
    ElementMatrix SnapShotElement;
    // The board at game over, put back after the best-shot replay.
    ElementMatrix ElementBackup;
    // Copies of the best path's entries in trace order; empty until one is recorded.
    std::vector<ElementData> SnapShotTracedElementList;
    // Entry t - 1: the best path found for element type t by the last search.
    std::vector<ElementsPathList> BestPath;
    // The example path of the last tutorial search; empty when none fits.
    ElementsPathList TutorialPath;

    // ---- Searches, new pieces and snapshot: public operations ----
    // (declared by the searches; implemented in BestPathSearch.cpp, TutorialPathSearch.cpp,
    // SnapShot.cpp and ElementGeneration.cpp)

    // The tutorial's example is a path of at most this many cells, found within this many
    // cells entered over all start cells and lengths.
    static constexpr int TutorialExampleMaxLength = 10;
    static constexpr std::int64_t TutorialSearchBudget = 200000;

    // Fills BestPath from the board of matrix (callers pass the board itself): for every element
    // type the best path of three or more cells the trace rules allow, enumerated depth first
    // from every start cell with a budget of pSearchDepth cells entered per start cell (the game
    // passes 20000). TotalPoints is ten times the path score, Priority the cube value of the last
    // cell (hard type); among paths of equal worth the first one found is kept. An entry stays
    // empty with both numbers 0 when its type has no path. Answers whether any type has one. The
    // search marks of the board are left at Ready.
    [[nodiscard]] bool SearchBestPath(MatrixData& matrix, std::int32_t pSearchDepth);
    [[nodiscard]] std::int32_t SearchDepth() const { return searchDepth; }
    // The cells the last SearchBestPath stepped into itself rather than counting them in from a
    // subtree it had met before: its work, the same on every machine (bench/slow-boards).
    std::int64_t SearchCellsWalked() const { return searchCellsWalked; }
    // Of those, the cells whose paths it scored rather than only counted.
    std::int64_t SearchCellsScored() const { return searchCellsScored; }

    // Fills TutorialPath with an example for step tutorialStatus of the tutorial of this board's
    // way of playing (the type and mode arguments are not consulted): the shortest path that
    // fits the step, up to TutorialExampleMaxLength cells; among equally short ones, one that
    // does not cross itself, then the one ending beside more cubes of its colour (hard type),
    // then the last in row-major order of start cells. Answers whether any path fits the step;
    // a step that does no tracing fits nothing.
    [[nodiscard]] bool SearchTutorialPath(MatrixData& matrix, std::int32_t tutorialStatus,
                                          PlayType playType, PlayMode playMode);

    // Records the current trace and the board as the best shot when the trace scores more than
    // the best so far (an equal score keeps the earlier one). Call it before any traced piece is
    // removed.
    void TakeSnapShot();
    // Restores the best shot of a saved game: savedSnapShotElement is the snapshot board, 36
    // records in row-major order; snapShotTracedElementArray the saved path, empty when none was
    // saved. SnapShotPoints is restored by the caller.
    void SetSnapShotElementFromGameData(std::span<const ElementData> savedSnapShotElement,
                                        std::span<const ElementData> snapShotTracedElementArray);
    // Keeps the board at game over in ElementBackup.
    void BackupElementDataForSnapshot();
    // Raises the running maximum with the pieces now on the board: maxElementNumber becomes the
    // highest Points above it, maxElementType that piece's element type - 1 (0 to 7). The first
    // cell in row-major order wins a tie.
    void GetMaxElementInfo(std::int32_t& maxElementNumber, std::int32_t& maxElementType) const;

    // ---- end of the searches' public section ----

private:
    int countConnectedElementsList(CellPlace start, std::int32_t elementType,
                                   ElementMatrix& elementMatrix);
    static void dropElement(ElementData& srcElement, ElementData& dstElement, CellPlace dstPlace);
    static bool isEqualElementType(CellPlace place, std::int32_t elementType,
                                   const ElementMatrix& elementMatrix);
    const ElementData* cellAt(int row, int col, const char* reader) const;

    PlayType playType;
    PlayTypeMode playTypeMode;
    int elementMax = 0;
    TracedList tracedElementList;
    std::int32_t snapShotPoints = 0;
    // The best-path budget per start cell, replaced by every search call.
    std::int32_t searchDepth = DefaultSearchDepth;
    std::int64_t searchCellsWalked = 0;
    std::int64_t searchCellsScored = 0;
    // Hard type only: the cube value of every cell, one grid per ColorType.
    std::vector<EvalMatrix> evalMatrix;

    // ---- Searches, new pieces and snapshot: private helpers and fields ----

    using CellValues = std::array<std::int32_t, RowMax * ColMax>;

    // Hard type: every cube of a colour lends its points to each cell of its column in that
    // colour's grid, and ten times its points to its own cell.
    static void setEvalMatrixFromMatrix(const ElementMatrix& elementMatrix,
                                        std::vector<EvalMatrix>& evalMatrix);
    // The cube value of a 0-based cell for a dot type: the grid entries of the dot's colour over
    // the cell's neighbours. 0 for cubes and empty cells, and on the easy type.
    std::int32_t calculateSurroundCubes(int targetRow, int targetCol, std::int32_t elementType,
                                        const ElementMatrix& elementMatrix) const;
    // The cube value of every cell for its own element type (row-major), all 0 on the easy type;
    // refreshes the grids first on the hard type.
    CellValues prepareCubeValues(const ElementMatrix& elementMatrix);

    // ---- end of the searches' private section ----
};

} // namespace zt
