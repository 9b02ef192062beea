#pragma once

#include "platform/engine/Forward.h"
#include "ui/DialogBase.h"
#include "ui/DialogDataBase.h"

#include <string>

namespace Brenmar::Menu {

class DialogTemplateData;

// The empty pattern of a dialog class: its own ClassName, its data, the
// steps it overrides (doing nothing) and the scene it registers.
class DialogTemplate : public DialogBase<DialogTemplate, DialogTemplateData> {
public:
    static constexpr char const* ClassName = "DialogTemplate";
    // The dialog's panel in the package (binds no part).
    static constexpr char const* TemplatePath = "Menu/Dialogs/DialogTemplate";

    void OnOpen() override { }
    void OnClose() override { }
    void OnClosed() override { }
    platform::engine::Routine OnPrepare() override;

    static void RegisterScene(platform::engine::Engine& engine);
};

class DialogTemplateData : public DialogDataBase {
public:
    explicit DialogTemplateData(std::string log)
        : Log(std::move(log))
    {
    }

    std::string Log;
};

}
