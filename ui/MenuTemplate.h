#pragma once

#include "platform/engine/Forward.h"
#include "ui/MenuBase.h"

namespace Brenmar::Menu {

// The empty pattern every screen class follows: its ClassName, its
// MenuInfo (a top menu), a static StartMenu, the steps it overrides (doing
// nothing) and the scene it registers.
class MenuTemplate : public MenuBase {
public:
    static constexpr char const* ClassName = "MenuTemplate";
    static Brenmar::Menu::MenuInfo<MenuTemplate> MenuInfo() { return Brenmar::Menu::MenuInfo<MenuTemplate>(true); }

    static void StartMenu(MenuTransition transition, LoadedCallback onLoaded = {});

    void OnLoaded() override { }
    void OnUnload() override { }
    platform::engine::Routine OnPrepare() override;
    void OnEnterStart() override { }
    void OnEnterEnd() override { }
    void OnLeaveStart() override { }
    void OnLeaveEnd() override { }
    void OnLoop() override { }

    static void RegisterScene(platform::engine::Engine& engine);
};

}
