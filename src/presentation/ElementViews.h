#pragma once

// The piece-view operations the play controller offers the rest of the game: giving a cell its
// view, colouring and labelling it, and its selection look. They live here, next to the views,
// and the play controller forwards to them with what it owns (the pool, the colour table, the
// theme's piece template, the selected-piece scale).
//
// A view is taken from the pool when one is free; otherwise it is made from the theme's piece
// template and added to the pool. A view keeps its parts' visibility, scale and materials from
// its last use until SetColorElementObject and the selection look set them again.

#include "board/MatrixData.h"
#include "presentation/ElementObjectsPool.h"

#include <cstdint>
#include <string>

namespace zt::engine {
class World;
class SceneObject;
} // namespace zt::engine

namespace zt {

class ColorTable;
class IElementViewHost;

// How a cell gets its view; the values are the play controller's ElementCreateType.
enum class ElementCreateType : std::int32_t {
    New = 0,      // a board filled at the start: the view appears in place
    Reuse = 1,    // a piece falling in after a turn: it starts 2 units above its cell
    Snapshot = 2, // the best-shot board: falls in place and its cube is shown still
};

// What views are made from, kept by the play controller for its game.
struct ElementViewSource {
    engine::World* world = nullptr;
    std::string elementTemplate;           // resource path of the theme's piece template
    engine::SceneObject* parent = nullptr; // where new views go (nullptr: the scene's root)
    std::int32_t themeId = 0;
    IElementViewHost* player = nullptr;
};

// Gives the cell tmpElement (1-based Row and Col) a view and writes the view's InstanceId into
// the matching cell of elementMatrix. Returns an empty reference (and logs) when the template
// cannot be made.
ElementObjectReference GetElementObjectReference(ElementObjectsPool& pool,
                                                 const ElementViewSource& source,
                                                 const ElementData& tmpElement,
                                                 ElementCreateType createType,
                                                 MatrixData::ElementMatrix& elementMatrix);

// Colours and labels a view for its cell: materials and sign of the cell's colour, the number
// and its ink, the dot or the cube shown, and the sign shown when the colour-blind switch is on.
void SetColorElementObject(const ColorTable& colors, const ElementData& tmpElement,
                           const ElementObjectReference& tmpElementObjectRef, bool showSign);

// The number label shows `points` as a plain decimal, with a font size that fits its length.
void SetNumberText(engine::SceneObject* numberRef, std::int32_t points);

// The selection look: scale, materials and the number shown, in ink that reads on them.
// `selectedScale` is the play controller's ElementsSizeSelected.
void SetMaterialToElementObject(const ColorTable& colors, MatrixData::ElementSelected selectType,
                                const ElementObjectReference& tmpElementObjectRef,
                                std::int32_t elementType, std::int32_t points, float selectedScale);

// The look of a view going back to the pool: number hidden, dot shown, cube hidden, scale 1.
void ResetReturnedElementObject(const ElementObjectReference& elementObjectRef);

} // namespace zt
