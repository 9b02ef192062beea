/*
 * Forwards background taps to a handler looked up once, at creation.
 */
#include "ui/DialogBg.h"

#include "platform/engine/SceneObject.h"
#include "ui/IDialogBgButtonTapped.h"

namespace Brenmar::Menu {

void DialogBg::OnCreate()
{
    auto* parent = Object().Parent();
    auto* taker = parent ? parent->GetComponent<IDialogBgButtonTapped>() : nullptr;
    // The Ref holds a component, not an interface, so the pointer is cast across here and back
    // again in DialogBgButton.
    m_taker = dynamic_cast<platform::engine::Component*>(taker);
}

IDialogBgButtonTapped* DialogBg::DialogBgButton() const
{
    return dynamic_cast<IDialogBgButtonTapped*>(m_taker.Get());
}

void DialogBg::OnBgButtonTapped()
{
    if (auto* taker = DialogBgButton())
        taker->OnBgButtonTapped();
}

}
