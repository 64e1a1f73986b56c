#pragma once

// Sent to the play controller's object when the colour-blind signs are switched on the pause
// screen, so the board's pieces and goal sliders show or hide their signs at once.

namespace zt {

class IChangeColorblind {
public:
    virtual ~IChangeColorblind() = default;
    virtual void OnChangeColorblind(bool isOn) = 0;
};

} // namespace zt
