#include "screens/opening/OpeningMenu.h"

#include "data/DB.h"
#include "data/master/QuestChapterData.h"
#include "data/player/PlayerAPI.h"
#include "foundation/inhouse/KeepToFadeInOut.h"
#include "net/QuestStartResponse.h"
#include "platform/core/Log.h"
#include "platform/engine/Color.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/parts/BattleSceneHandOff.h"
#include "ui/MenuAudio.h"
#include "ui/MenuController.h"
#include "ui/MenuLayout.h"
#include "ui/UiBuilder.h"

namespace Brenmar::Menu {

using platform::engine::Color;
using platform::engine::Ref;

namespace {

// Running: neither killed nor already at its end (a tween is killed only after its completion ran).
bool IsRunning(platform::tween::TweenHandle const& tween) { return tween.IsActive() && !tween.IsComplete(); }

void SetAlpha(platform::ui::Graphic& graphic, float alpha)
{
    auto color = graphic.GetColor();
    color.a = alpha;
    graphic.SetColor(color);
}

}

void OpeningMenu::StartMenu(MenuTransition transition, LoadedCallback onLoaded)
{
    MenuController::FadeIn(Color::Black(), 0.5f, [transition, onLoaded = std::move(onLoaded)] {
        MenuBase::StartMenu(MenuInfo(), transition, onLoaded);
    });
}

void OpeningMenu::OnLoaded()
{
    Ref<OpeningMenu> self(this);
    MenuController::FadeOut(std::nullopt, 1.5f, [self] {
        if (auto* menu = self.Get())
            menu->OnShowOpeningPage();
    });
}

void OpeningMenu::OnShowOpeningPage()
{
    auto* text = nowPage >= 0 && nowPage < PageCount() ? textPage[static_cast<std::size_t>(nowPage)].Get() : nullptr;
    if (!text) {
        // A story without this page's text still waits for the tap that goes on.
        platform::Log::Warning("OpeningMenu: page " + std::to_string(nowPage) + " has no text");
        SetNextIconShown(true);
        return;
    }
    text->Object().SetActive(true);
    SetAlpha(*text, 0.0f);
    Ref<OpeningMenu> self(this);
    m_textFade = platform::tween::UiTweens::DOFade(*text, 1.0f, fadeTimeTextPage)
                     .SetEase(platform::tween::Ease::InCubic)
                     .SetLink(*this)
                     .OnComplete([self] {
                         if (auto* menu = self.Get())
                             menu->SetNextIconShown(true);
                     });
}

void OpeningMenu::OnShowOpeningImage()
{
    auto imageAt = [this](int page) -> platform::ui::Image* {
        return page >= 0 && page < static_cast<int>(images.size()) ? images[static_cast<std::size_t>(page)].Get() : nullptr;
    };
    auto* previous = imageAt(nowPage - 1);
    auto* current = imageAt(nowPage);
    if (!current)
        platform::Log::Warning("OpeningMenu: page " + std::to_string(nowPage) + " has no picture");
    if (!previous && !current) {
        OnShowOpeningPage();
        return;
    }
    auto sequence = platform::tween::Tweens::Sequence();
    if (previous)
        sequence.Append(platform::tween::UiTweens::DOFade(*previous, 0.0f, fadeTimeImage));
    if (current) {
        current->Object().SetActive(true);
        auto fade = platform::tween::UiTweens::DOFade(*current, 1.0f, fadeTimeImage);
        if (previous)
            sequence.Join(fade);
        else
            sequence.Append(fade);
    }
    Ref<OpeningMenu> self(this);
    m_imageFade = sequence.SetLink(*this).OnComplete([self] {
        if (auto* menu = self.Get())
            menu->OnShowOpeningPage();
    });
}

void OpeningMenu::OnScreenButtonTapped()
{
    // Covered, in a change of screen, or a quest start on its way: the tap is not taken, nor kept for later.
    if (!MenuController::IsUIEnable() || m_isQuestStarting)
        return;
    if (IsRunning(m_textFade)) {
        m_textFade.Complete();
        return;
    }
    if (IsRunning(m_imageFade)) {
        m_imageFade.Complete();
        return;
    }
    MenuAudio::Tap();
    if (nowPage + 1 < PageCount()) {
        SetNextIconShown(false);
        if (auto* text = textPage[static_cast<std::size_t>(nowPage)].Get())
            text->Object().SetActive(false);
        ++nowPage;
        OnShowOpeningImage();
        return;
    }
    StartTutorialQuest();
}

void OpeningMenu::StartTutorialQuest()
{
    auto chapter = Data::DB::GetQuestChapterTutorialData();
    if (!chapter) {
        // Without the chapter's record there is no battle to enter; the page stays for another try.
        platform::Log::Error("OpeningMenu: the tutorial chapter " + std::to_string(TutorialChapterId) + " has no master record");
        return;
    }
    m_isQuestStarting = true;
    Ref<OpeningMenu> self(this);
    MenuController::FadeIn(Color::Black(), 0.5f, [self, chapter] {
        if (!self)
            return;
        auto failed = [self] {
            if (auto* menu = self.Get())
                menu->m_isQuestStarting = false;
            MenuController::FadeOut(std::nullopt, 0.0f);
        };
        Data::PlayerAPI::RequestQuestStart(
            TutorialChapterId,
            [chapter, failed](Net::PLResponse<Net::QuestStartResponse> const& response) {
                if (!response.Data()) {
                    platform::Log::Error("OpeningMenu: the quest start answered without its record");
                    failed();
                    return;
                }
                // The display is already black: the hand-off does not cover it again.
                BattleSceneHandOff::StartBattleScene(chapter, response.Data()->QuestTransactionId(), false, false);
            },
            [failed](Net::PLResponse<Net::QuestStartResponse> const&) {
                failed();
                return false;
            });
    });
}

void OpeningMenu::SetNextIconShown(bool shown)
{
    auto* icon = nextIcon.Get();
    if (!icon)
        return;
    icon->Object().SetActive(shown);
    if (shown)
        icon->SetFadeIn();
}

std::vector<OpeningMenu::Page> OpeningMenu::DefaultPages()
{
    return {
        { "はるか昔、この大地は魔物の群れに覆われていた。", "Opening_Image_1" },
        { "人々は最後の希望を、ひとりの若き戦士に託した。", "Opening_Image_2" },
        { "いま、新たな物語が始まる。", "Opening_Image_3" },
    };
}

OpeningMenu& OpeningMenu::Build(platform::engine::Engine& engine, std::vector<Page> const& pages)
{
    MenuLayout::Parts parts;
    auto& menu = MenuLayout::Build<OpeningMenu>(engine, parts);
    auto* self = &menu;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        auto& rect = UiBuilder::Stretch(engine, "ImagePage" + std::to_string(i + 1), parts.contents);
        auto& image = rect.Object().AddComponent<platform::ui::Image>();
        image.SetSprite(platform::ui::Sprite { pages[i].pictureName, 1080.0f, 1920.0f });
        image.SetRaycastTarget(false);
        // The first picture is up when the cover lifts; the others cross-fade in.
        SetAlpha(image, i == 0 ? 1.0f : 0.0f);
        menu.images.emplace_back(&image);
    }
    for (std::size_t i = 0; i < pages.size(); ++i) {
        auto& label = UiBuilder::AddText(engine, "TextPage" + std::to_string(i + 1), parts.contents, { 1000.0f, 300.0f }, { 0.0f, -600.0f },
            pages[i].text);
        label.Object().SetActive(false);
        menu.textPage.emplace_back(&label);
    }
    auto& button = UiBuilder::AddButton(engine, "ScreenButton", parts.contents, { 1080.0f, 1920.0f }, {}, [self] { self->OnScreenButtonTapped(); });
    SetAlpha(*button.Object().GetComponent<platform::ui::Image>(), 0.0f);
    auto& icon = UiBuilder::Centered(engine, "NextIcon", parts.contents, { 80.0f, 80.0f }, { 460.0f, -820.0f }).Object();
    icon.AddComponent<platform::ui::Image>().SetRaycastTarget(false);
    icon.AddComponent<platform::ui::CanvasGroup>();
    menu.nextIcon = &icon.AddComponent<Pellorin::KeepToFadeInOut>();
    icon.SetActive(false);
    return menu;
}

void OpeningMenu::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) { Build(e, DefaultPages()); });
}

}
