#pragma once

namespace Brenmar::Menu {

// What the screen stack calls on every open ordinary dialog at logout.
class IDialogForceClose {
public:
    virtual ~IDialogForceClose() = default;
    virtual void OnForceClose() = 0;
};

}
