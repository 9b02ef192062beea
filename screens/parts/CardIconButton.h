#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Brenmar::Menu {

class ICardIconButton;

// The icon template's button end: finds the icon (the nearest component
// that is an ICardIconButton, on its own object or above) when it is
// created, and forwards the button's tap and long press to it.
class CardIconButton : public platform::engine::Component {
public:
    ICardIconButton* iCardIconButton { nullptr };

    void OnIconTapped();
    void OnIconPressed();

protected:
    void OnCreate() override;

private:
    // The icon's component, so a gone icon is never called.
    platform::engine::Ref<platform::engine::Component> m_icon;
};

}
