/*
 * Keeps the on/off state and the check graphic's opacity in step: each setter ends in ShowCheck,
 * and listeners hear only of real changes.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"

namespace platform::ui {

void Toggle::SetIsOn(bool on)
{
    if (m_isOn == on)
        return;
    SetIsOnWithoutNotify(on);
    // Runs last, so listeners already see the new state.
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on)
{
    m_isOn = on;
    ShowCheck();
}

void Toggle::SetCheckGraphic(Graphic* graphic)
{
    m_graphic = graphic;
    ShowCheck();
}

void Toggle::ShowCheck()
{
    if (Graphic* graphic = m_graphic.Get())
        graphic->CrossFadeAlpha(m_isOn ? 1.0f : 0.0f, 0.0f, true);
}

void Toggle::OnPointerClick(PointerEventData&)
{
    if (IsActiveAndEnabled() && IsInteractable())
        SetIsOn(!m_isOn);
}

}
