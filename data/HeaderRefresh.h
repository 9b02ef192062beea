#pragma once

#include <functional>

namespace Brenmar::Data {

// What the player records ask of the menus' header, which sits in a room
// above: redraw the gem count, redraw everything, open the hero rank dialog.
// The screens install the real header at start-up; the plain form redraws
// nothing and, having no dialog to show, closes at once.
class HeaderRefresh {
public:
    virtual ~HeaderRefresh() = default;

    virtual void UpdateGemCount() { }
    virtual void UpdateUIHeader() { }
    virtual void OpenEnhanceLevelCapDialog(bool, std::function<void()> onClosed)
    {
        if (onClosed)
            onClosed();
    }

    // The installed header, or the plain form.
    static HeaderRefresh& Current();
};

}
