#pragma once

#include "data/Forward.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "ui/DialogBase.h"
#include "ui/DialogDataBase.h"

#include <array>
#include <string_view>
#include <vector>

namespace Brenmar::Menu {

class CardFavoriteIcon;
class EditFavoriteIconDialogData;

// The favourite icon chooser: the owned icons, asked for afresh, in a grid;
// a tap selects one and shows it in the header at once. The choice is sent
// while the dialog closes; a refused change skips the opener's closing
// handler and puts the profile's icon back in the header.
class EditFavoriteIconDialog : public DialogBase<EditFavoriteIconDialog, EditFavoriteIconDialogData> {
public:
    static constexpr char const* ClassName = "EditFavoriteIconDialog";
    static constexpr char const* TemplatePath = "Menu/EditFavoriteIconDialog";
    // The parts bound by name path in a copy of the template.
    struct Bind {
        static constexpr std::string_view ScrollFavoriteIcon = "FavoriteIconContents/ScrollFavoriteIcon";
        static constexpr std::string_view IconsRoot = "FavoriteIconContents/ScrollFavoriteIcon/IconsRoot";
        static constexpr std::string_view SelectIcon = "FavoriteIconContents/SelectIcon";
        static constexpr std::string_view ButtonClose = "FavoriteIconContents/ButtonClose";
        static constexpr std::array All { ScrollFavoriteIcon, IconsRoot, SelectIcon, ButtonClose };
    };
    static constexpr char const* IconName = "CardFavoriteIcon";
    static constexpr float FadeSeconds = 0.25f;

    platform::engine::Ref<platform::engine::SceneObject> iconsRoot;
    platform::engine::Ref<platform::engine::SceneObject> goSelectIcon;
    platform::engine::Ref<platform::ui::CanvasGroup> canvasFavoriteIcon;
    platform::engine::Ref<platform::ui::ScrollRect> scrollFavoriteIcon;
    platform::engine::Ref<CardFavoriteIcon> selectCardIcon;
    std::vector<platform::engine::Ref<CardFavoriteIcon>> cardFavoriteIcons;

    void OnOpen() override;
    void OnOpened() override;
    void OnClose() override;
    void OnCloseWaitCompleted(Action onCompleted) override;

    void OnSelectCardIcon(CardFavoriteIcon* icon);
    // Sends the selected icon when it is not the profile's, then `onCompleted`
    // (at once when nothing is sent).
    void SaveSelectIcon(Action onCompleted);

    static void RegisterScene(platform::engine::Engine& engine);

protected:
    void OnDestroy() override;

private:
    void OnIconListArrived();

    // The connecting panel shown on opening, before the list request takes it over.
    bool m_isPanelShownByOpening { false };
};

class EditFavoriteIconDialogData : public DialogDataBase { };

}
