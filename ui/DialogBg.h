#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "ui/Forward.h"

namespace Brenmar::Menu {

// The component on a dialog's background button: a tap goes to the
// component on the parent object that takes background taps (found when it
// is created; none, and the tap does nothing).
class DialogBg : public platform::engine::Component {
public:
    // The taker, or null once it is gone.
    IDialogBgButtonTapped* DialogBgButton() const;

    // Bound to the background button.
    void OnBgButtonTapped();

protected:
    void OnCreate() override;

private:
    platform::engine::Ref<platform::engine::Component> m_taker;
};

}
