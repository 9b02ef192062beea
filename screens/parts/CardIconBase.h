#pragma once

#include "data/DB.h"
#include "data/player/User.h"
#include "platform/core/Log.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "screens/parts/ICardIconButton.h"
#include "screens/parts/ImageExtensions.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Brenmar::Menu {

// Base of every card icon: TCardIcon is the icon class (what the callbacks
// receive), TCardIconData the master record shown. An icon is made from the
// object template named like its class; the screen's callbacks get taps and
// long presses through the icon's button (CardIconButton). Every UI
// reference may be missing in a template; a step that needs one skips it.
template<typename TCardIcon, typename TCardIconData>
class CardIconBase : public platform::engine::Component
    , public ICardIconButton {
public:
    using IconCallback = std::function<void(TCardIcon*)>;

    platform::engine::Ref<platform::ui::Image> imageIcon;
    platform::engine::Ref<platform::engine::SceneObject> goBase;
    platform::engine::Ref<platform::engine::SceneObject> goFrame;
    IconCallback onIconTapped;
    IconCallback onIconPressed;
    std::shared_ptr<TCardIconData> Data;
    bool IsIconOnly { false };

    void OnIconTapped() override { Call(onIconTapped); }
    void OnIconPressed() override { Call(onIconPressed); }
    virtual bool IsManuelSetup() const { return false; }
    // The store's empty sprite without a record; no sprite otherwise.
    virtual void Setup()
    {
        ImageExtensions::SetSprite(imageIcon.Get(), Data ? nullptr : Data::DB::GetEmptySprite());
    }

    // A new icon from the template `templateName` under `parent` (local
    // placement kept). Null, with a log line, when the store has no such
    // template: the screen shows no icon there.
    static TCardIcon* CreateIcon(std::string_view templateName, platform::engine::SceneObject* parent, std::shared_ptr<TCardIconData> data,
        bool isIconOnly, IconCallback tapped, IconCallback pressed)
    {
        auto* icon = Data::DB::CreateFromTemplate<TCardIcon>(templateName, parent, false);
        if (!icon) {
            platform::Log::Error("CardIcon: no icon template '" + std::string(templateName) + "'");
            return nullptr;
        }
        icon->onIconTapped = std::move(tapped);
        icon->onIconPressed = std::move(pressed);
        icon->Data = std::move(data);
        icon->IsIconOnly = isIconOnly;
        if (!icon->IsManuelSetup())
            icon->Setup();
        if (isIconOnly) {
            icon->HideBase();
            icon->HideFrame();
        }
        return icon;
    }

    // For an icon placed in a screen's template.
    void SetupIcon(bool isIconOnly, IconCallback tapped, IconCallback pressed)
    {
        onIconTapped = std::move(tapped);
        onIconPressed = std::move(pressed);
        IsIconOnly = isIconOnly;
        if (isIconOnly) {
            HideBase();
            HideFrame();
        } else {
            ShowBase();
            ShowFrame();
        }
    }

    void UpdateIconBase(std::shared_ptr<TCardIconData> data)
    {
        Data = std::move(data);
        Setup();
    }
    void UpdateIconScale(float scale)
    {
        if (auto* image = imageIcon.Get())
            image->Object().GetTransform().SetLocalScale({ scale, scale, scale });
    }
    void ShowBase() { SetActive(goBase, true); }
    void HideBase() { SetActive(goBase, false); }
    void ShowFrame() { SetActive(goFrame, true); }
    void HideFrame() { SetActive(goFrame, false); }

protected:
    TCardIcon* Self() { return static_cast<TCardIcon*>(this); }

    // A callback that calls the screen's, when it gave one.
    static IconCallback Forward(IconCallback callback)
    {
        return [callback = std::move(callback)](TCardIcon* icon) {
            if (callback)
                callback(icon);
        };
    }

    // The player's own record of the master (found by `own` on the player),
    // or a preview record made from it.
    template<typename TInfo, typename Own>
    static std::shared_ptr<TInfo> OwnOrPreviewOf(std::shared_ptr<TCardIconData> const& data, Own own)
    {
        auto const& user = Data::DB::User();
        if (auto found = user && data ? own(*user, *data) : nullptr)
            return found;
        auto preview = std::make_shared<TInfo>();
        preview->CreateTemplate(data);
        return preview;
    }

private:
    void Call(IconCallback const& callback)
    {
        if (callback)
            callback(Self());
    }
    static void SetActive(platform::engine::Ref<platform::engine::SceneObject> const& object, bool active)
    {
        if (auto* found = object.Get())
            found->SetActive(active);
    }
};

}
