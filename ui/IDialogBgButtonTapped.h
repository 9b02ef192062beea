#pragma once

namespace Brenmar::Menu {

// What a dialog's background button calls on the dialog above it.
class IDialogBgButtonTapped {
public:
    virtual ~IDialogBgButtonTapped() = default;
    virtual void OnBgButtonTapped() = 0;
};

}
