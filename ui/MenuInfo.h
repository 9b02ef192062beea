#pragma once

#include <string>

namespace Brenmar::Menu {

// The scene description of screen class T. C++ has no class names at run
// time, so every screen class carries its own `ClassName` constant (its
// class name without namespace), which is also its scene name.
template<typename T>
class MenuInfo {
public:
    explicit MenuInfo(bool isTopMenu)
        : m_sceneName(T::ClassName)
        , m_isTopMenu(isTopMenu)
    {
    }

    std::string const& SceneName() const { return m_sceneName; }
    // A top menu replaces the whole stack when it is pushed.
    bool IsTopMenu() const { return m_isTopMenu; }

private:
    std::string m_sceneName;
    bool m_isTopMenu;
};

}
