#pragma once

namespace Brenmar::Menu {

// Base of every dialog's data record; each dialog declares its own DialogData.
class DialogDataBase {
public:
    virtual ~DialogDataBase() = default;
};

}
