#pragma once

// Where a shared result goes: the platform's share sheet on a phone. This edition has none, so
// its local sheet is a small panel in the game (screens/UISharePanel.h) that shows the text and
// offers to copy it, to save the image into the pictures folder or to open it; the screens
// install it (SetLocalShareSheet). Tests put a recording double in place with SetShareSheet.

#include <string>

namespace zt::engine {
class World;
} // namespace zt::engine

namespace zt {

struct ShareRequest {
    std::string text;
    std::string link;
    std::string imagePath; // may name a file that does not exist; the sheet decides
};

class IShareSheet {
public:
    virtual ~IShareSheet() = default;
    virtual void Open(engine::World& world, const ShareRequest& request) = 0;
};

// The sheet in use: the one set last, else the in-game panel, else one that only logs.
IShareSheet& ShareSheet();
// Not owned; nullptr goes back to the in-game panel.
void SetShareSheet(IShareSheet* sheet);
// The edition's own sheet, installed once at start-up. Not owned.
void SetLocalShareSheet(IShareSheet* sheet);

} // namespace zt
