#pragma once

namespace Brenmar::Menu {

// What an icon's button reaches: a tap and a long press.
class ICardIconButton {
public:
    virtual ~ICardIconButton() = default;
    virtual void OnIconTapped() = 0;
    virtual void OnIconPressed() = 0;
};

}
