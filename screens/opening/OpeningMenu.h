#pragma once

#include "foundation/inhouse/Forward.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Forward.h"
#include "ui/MenuBase.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Brenmar::Menu {

// The opening story for a player who has not yet fought the tutorial
// battle: pages of a picture and a text that fades in, moved on by taps.
// The tap on the last page starts the tutorial quest and enters its battle.
class OpeningMenu : public MenuBase {
public:
    static constexpr char const* ClassName = "OpeningMenu";
    static constexpr std::int32_t TutorialChapterId = 100;

    static Brenmar::Menu::MenuInfo<OpeningMenu> MenuInfo() { return Brenmar::Menu::MenuInfo<OpeningMenu>(true); }
    // Covers the display (black, 0.5 s), then pushes the story.
    static void StartMenu(MenuTransition transition, LoadedCallback onLoaded = {});

    float fadeTimeImage { 1.0f };
    float fadeTimeTextPage { 1.0f };
    platform::engine::Ref<Pellorin::KeepToFadeInOut> nextIcon;
    std::vector<platform::engine::Ref<platform::ui::Image>> images;
    std::vector<platform::engine::Ref<platform::ui::Text>> textPage;
    int nowPage { 0 };

    void OnLoaded() override;
    bool HasMenuHeader() const override { return false; }
    bool HasMenuFooter() const override { return false; }
    std::string BgmAssetId() const override { return "Audio_Bgm_Title"; }

    // Fades in the text of `nowPage`; the next marker blinks once it is in.
    void OnShowOpeningPage();
    // Cross-fades from the previous page's picture to this page's, then shows its text.
    void OnShowOpeningImage();
    // Bound to the full-screen button.
    void OnScreenButtonTapped();

    bool IsTextFading() const { return m_textFade.IsActive(); }
    bool IsImageFading() const { return m_imageFade.IsActive(); }
    int PageCount() const { return static_cast<int>(textPage.size()); }

    // The package's template of the screen: the pages' pictures and texts,
    // the button and the marker, and its fade times in its "screen" block.
    static constexpr char const* TemplatePath = "Menu/OpeningMenu";
    // The parts bound by name path in a copy of the template; the pages in order.
    struct Bind {
        static constexpr std::array Images { std::string_view("ImagePage1"), std::string_view("ImagePage2"), std::string_view("ImagePage3") };
        static constexpr std::array TextPage { std::string_view("TextPage1"), std::string_view("TextPage2"), std::string_view("TextPage3") };
        static constexpr std::string_view NextIcon = "NextIcon";
        static constexpr std::string_view ScreenButton = "ScreenButton";
        static constexpr std::array All { Images[0], Images[1], Images[2], TextPage[0], TextPage[1], TextPage[2], NextIcon, ScreenButton };
    };
    // The scene's tree, as RegisterScene builds it.
    static OpeningMenu& Build(platform::engine::Engine& engine);
    static void RegisterScene(platform::engine::Engine& engine);

private:
    void StartTutorialQuest();
    void SetNextIconShown(bool shown);

    platform::tween::TweenHandle m_textFade;
    platform::tween::TweenHandle m_imageFade;
    // Set from the last page's tap until the quest start has answered, so
    // a tap that slips through the cover never sends a second one.
    bool m_isQuestStarting { false };
};

}
