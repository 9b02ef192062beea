#pragma once

namespace Brenmar::Menu {

// The header and footer as a screen's show step sees them. They arrive
// with the player records; until then no implementation is registered in
// the engine's services and showing a screen leaves them alone.
class MenuHeaderFooter {
public:
    virtual ~MenuHeaderFooter() = default;

    virtual void ShowHeader() = 0;
    virtual void HideHeader() = 0;
    virtual void ShowFooter() = 0;
    virtual void HideFooter() = 0;

    // The registered one, or null.
    static MenuHeaderFooter* Current();
};

}
