/*
 * Links an icon template's button to the icon it belongs to: the icon is searched for once at
 * creation, and later taps and long presses are passed on to it.
 */
#include "screens/parts/CardIconButton.h"

#include "platform/engine/SceneObject.h"
#include "screens/parts/ICardIconButton.h"

namespace Brenmar::Menu {

void CardIconButton::OnCreate()
{
    for (auto* object = &Object(); object && !iCardIconButton; object = object->Parent()) {
        for (auto* component : object->GetComponents<platform::engine::Component>()) {
            if (auto* icon = dynamic_cast<ICardIconButton*>(component)) {
                iCardIconButton = icon;
                // The break leaves only the inner loop; the walk upwards ends because
                // iCardIconButton is now set.
                m_icon = component;
                break;
            }
        }
    }
}

void CardIconButton::OnIconTapped()
{
    if (m_icon && iCardIconButton)
        iCardIconButton->OnIconTapped();
}

void CardIconButton::OnIconPressed()
{
    if (m_icon && iCardIconButton)
        iCardIconButton->OnIconPressed();
}

}
