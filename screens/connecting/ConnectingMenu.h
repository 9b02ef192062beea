#pragma once

#include "foundation/HelpImageId.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Sprite.h"
#include "ui/MenuBase.h"

#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace Brenmar::Menu {

// The screen shown while the player is logged in and everything downloads:
// a slideshow of help images in a random order over the connecting panel's
// bar. When the login has finished it sends the player on: a logout when a
// link step of the load failed, the opening story before the battle
// tutorial is done, else the home screen.
class ConnectingMenu : public MenuBase {
public:
    static constexpr char const* ClassName = "ConnectingMenu";
    static constexpr char const* LoadDataErrorText = "データ不正エラーです。\n一度ログアウトします。";

    using SpritePtr = std::shared_ptr<platform::ui::Sprite const>;

    // One help image set of the screen's scene: a single picture, or `max`
    // pictures "{id}_1" … "{id}_{max}".
    struct MultiHelpImages {
        HelpImageId tutorialId { HelpImageId::Battle };
        bool isMulti { false };
        int max { 1 };

        // `max` entries; a single set fills only the first, the rest stay
        // empty. A missing picture is the empty picture.
        std::vector<SpritePtr> GetSprite() const;
    };

    static Brenmar::Menu::MenuInfo<ConnectingMenu> MenuInfo() { return Brenmar::Menu::MenuInfo<ConnectingMenu>(true); }
    // Pushes the screen with a fade; once it is loaded the black cover is
    // lifted over 0.25 s, then `onLoaded` gets the screen.
    static void StartMenu(std::function<void(MenuBase*)> onLoaded = {});
    // The data layer's guard around a link step: any error `dataLoad` raises
    // marks the load as failed and the caller goes on.
    static void CheckDataLoad(std::function<void()> const& dataLoad, std::string_view errorMsg = {});
    static bool IsLoadDataError();

    platform::engine::Ref<platform::ui::Image> targetImage;
    float changeImageInterval { 1.0f };
    std::vector<MultiHelpImages> tutorialIds;
    int imageIndex { 0 };
    std::vector<SpritePtr> spriteTutorials;

    void OnLoaded() override;
    void OnUnload() override;
    bool HasMenuHeader() const override { return false; }
    bool HasMenuFooter() const override { return false; }

    // Shows the slide at `imageIndex` (wrapping to the first), waits the
    // interval and moves on, until stopped. With no slides nothing runs.
    void OnAutoChangeImage();
    // Bound to the slide: the next slide at once, with a fresh interval.
    void OnChangeImageButtonTapped();
    void OnStopChangeImage();
    bool IsChangingImage() const;

    // The slide shown now ("" for an empty slide or none).
    std::string CurrentSlideName() const;

    // The package's template of the screen: its parts, and its settings
    // (the interval, the help sets) in its "screen" block.
    static constexpr char const* TemplatePath = "Menu/ConnectingMenu";
    // The parts bound by name path in a copy of the template.
    struct Bind {
        static constexpr std::string_view ButtonChangeImage = "ButtonChangeImage";
        static constexpr std::array All { ButtonChangeImage };
    };
    // The scene's tree, as RegisterScene builds it.
    static ConnectingMenu& Build(platform::engine::Engine& engine);
    static void RegisterScene(platform::engine::Engine& engine);

    // Where the finished login sends the player: the data-error message and
    // a logout, the opening story, or home.
    void OnLoginCompleted();

private:
    void ShowImage(int index);
    void OnLogin();
    static platform::engine::Routine ChangeImageRoutine(ConnectingMenu* self);

    platform::engine::RoutineHandle m_changeImage;
};

}
