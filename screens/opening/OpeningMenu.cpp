/*
 * Plays a story page by page and ends by sending a quest start and entering its battle. StartMenu
 * covers the display and pushes the menu, OnLoaded uncovers it, and the first text then fades in.
 * Each later page runs from OnShowOpeningImage to OnShowOpeningPage to the next marker.
 * OnScreenButtonTapped drives it all, choosing from nowPage, the two fade handles and
 * m_isQuestStarting whether to finish a fade, turn the page or start the quest. Callbacks that
 * come later hold a Ref and check it, as the menu may be gone by then.
 */
#include "screens/opening/OpeningMenu.h"

#include "data/DB.h"
#include "data/master/QuestChapterData.h"
#include "data/player/PlayerAPI.h"
#include "foundation/inhouse/KeepToFadeInOut.h"
#include "net/QuestStartResponse.h"
#include "platform/core/Log.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/assets/TemplateFields.h"
#include "platform/engine/Color.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/opening/OpeningView.h"
#include "screens/parts/BattleSceneHandOff.h"
#include "screens/parts/PartTemplate.h"
#include "screens/parts/ScreenViews.h"
#include "ui/MenuAudio.h"
#include "ui/MenuController.h"
#include "ui/MenuLayout.h"

namespace Brenmar::Menu {

using platform::engine::Color;
using platform::engine::Ref;

namespace {

// Running: neither killed nor already at its end (a tween is killed only after its completion ran).
bool IsRunning(platform::tween::TweenHandle const& tween) { return tween.IsActive() && !tween.IsComplete(); }

// Changes the alpha alone, so the tint set on the graphic is kept.
void SetAlpha(platform::ui::Graphic& graphic, float alpha)
{
    auto color = graphic.GetColor();
    color.a = alpha;
    graphic.SetColor(color);
}

}

void OpeningMenu::StartMenu(MenuTransition transition, LoadedCallback onLoaded)
{
    // The push waits for the end of the cover, so the change of screen happens behind black.
    MenuController::FadeIn(Color::Black(), 0.5f, [transition, onLoaded = std::move(onLoaded)] {
        MenuBase::StartMenu(MenuInfo(), transition, onLoaded);
    });
}

void OpeningMenu::OnLoaded()
{
    Ref<OpeningMenu> self(this);
    // The first page goes straight to its text. Its picture is neither activated nor faded in
    // here, so it shows as the template left it.
    MenuController::FadeOut(std::nullopt, 1.5f, [self] {
        if (auto* menu = self.Get())
            menu->OnShowOpeningPage();
    });
}

void OpeningMenu::OnShowOpeningPage()
{
    // Null for a page out of range as well as for a slot whose path found no text.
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
    // Completing this handle early also runs OnComplete, which is how a tap during the fade brings
    // up the marker.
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
    // Gives null before the first page, past the last picture and for an empty slot, so there may
    // be fewer pictures than texts.
    auto imageAt = [this](int page) -> platform::ui::Image* {
        return page >= 0 && page < static_cast<int>(images.size()) ? images[static_cast<std::size_t>(page)].Get() : nullptr;
    };
    auto* previous = imageAt(nowPage - 1);
    auto* current = imageAt(nowPage);
    if (!current)
        platform::Log::Warning("OpeningMenu: page " + std::to_string(nowPage) + " has no picture");
    // With nothing to fade there is no sequence to wait for, so the text starts now.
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
        // Joined, the two fades run side by side: at a fade time of 1 s the change takes 1 s,
        // where appending would take 2 s.
        if (previous)
            sequence.Join(fade);
        else
            sequence.Append(fade);
    }
    Ref<OpeningMenu> self(this);
    // The text starts from this completion, so the two fades never overlap, and completing the
    // handle early starts the text at once.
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
    // A tap during a fade only finishes it, without sound or page turn. Tapping through a page
    // from its cross-fade thus takes three taps: one ends the pictures' fade and starts the text,
    // one completes the text, one moves on.
    if (IsRunning(m_textFade)) {
        m_textFade.Complete();
        return;
    }
    if (IsRunning(m_imageFade)) {
        m_imageFade.Complete();
        return;
    }
    MenuAudio::Tap();
    // Pages are counted by their texts. With three, nowPage 0 and 1 move on, and at 2 the test 3 <
    // 3 fails and the quest starts. With none, the first tap already starts it.
    if (nowPage + 1 < PageCount()) {
        SetNextIconShown(false);
        // Must come before the increment, while nowPage still points at the text to hide.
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
    // Looked up before the flag and the cover are set, so a missing record leaves nothing to undo.
    auto chapter = Data::DB::GetQuestChapterTutorialData();
    if (!chapter) {
        // Without the chapter's record there is no battle to enter; the page stays for another try.
        platform::Log::Error("OpeningMenu: the tutorial chapter " + std::to_string(TutorialChapterId) + " has no master record");
        return;
    }
    m_isQuestStarting = true;
    Ref<OpeningMenu> self(this);
    // The request is sent only once the display is black, so its answer can go straight on to the
    // battle.
    MenuController::FadeIn(Color::Black(), 0.5f, [self, chapter] {
        if (!self)
            return;
        // From here the cover and the hand-off's lock keep taps out; should the
        // battle not load, they are lifted and a tap may try again.
        auto answered = [self] {
            if (auto* menu = self.Get())
                menu->m_isQuestStarting = false;
        };
        // Every failure ends here: the flag is cleared and the cover lifted without a fade. The
        // page and its marker were not touched, so the same tap works again.
        auto failed = [answered] {
            answered();
            MenuController::FadeOut(std::nullopt, 0.0f);
        };
        Data::PlayerAPI::RequestQuestStart(
            TutorialChapterId,
            [chapter, answered, failed](Net::PLResponse<Net::QuestStartResponse> const& response) {
                // An answer can arrive as a success and still carry no record. Without its
                // transaction id no battle can be entered, so it counts as a failure.
                if (!response.Data()) {
                    platform::Log::Error("OpeningMenu: the quest start answered without its record");
                    failed();
                    return;
                }
                answered();
                // The display is already black: the hand-off does not cover it again.
                BattleSceneHandOff::StartBattleScene(chapter, response.Data()->QuestTransactionId(), false, false);
            },
            [failed](Net::PLResponse<Net::QuestStartResponse> const&) {
                failed();
                // False leaves the refusal unclaimed, so the standard error dialog still reports
                // it.
                return false;
            });
    });
}

void OpeningMenu::SetNextIconShown(bool shown)
{
    auto* icon = nextIcon.Get();
    if (!icon)
        return;
    // Activated before its fade is started; hiding just switches the object off.
    icon->Object().SetActive(shown);
    if (shown)
        icon->SetFadeIn();
}

namespace {

// A list of paths into the copy, each bound to its component (a missing one stays empty).
template<typename T>
std::vector<Ref<T>> BindAll(platform::engine::SceneObject* root, boost::json::object const& screen, std::string_view key)
{
    std::vector<Ref<T>> bound;
    auto const* list = screen.if_contains(key);
    if (!list || !list->is_array())
        return bound;
    // A bad path still takes up a slot, since the index is the page number. If the second of three
    // is missing, the list keeps size 3 and the third page keeps its own part.
    for (auto const& path : list->as_array())
        bound.emplace_back(path.is_string() ? platform::assets::TemplateBinding::Find<T>(root, path.as_string()) : nullptr);
    return bound;
}

}

OpeningMenu& OpeningMenu::Build(platform::engine::Engine& engine)
{
    using platform::assets::TemplateBinding;
    using platform::assets::TemplateFields;
    MenuLayout::Parts parts;
    auto& menu = MenuLayout::Build<OpeningMenu>(engine, parts);
    auto description = PartTemplate::Find(engine, TemplatePath);
    auto* root = description ? description->Instantiate(engine, parts.contents) : nullptr;
    // Without the template the menu is still returned, with empty page lists and its default fade
    // times.
    if (!root)
        return menu;
    auto const& screen = PartTemplate::Settings(*description, "screen");
    menu.fadeTimeImage = TemplateFields::Float(screen, "fadeTimeImage", 1.0f);
    menu.fadeTimeTextPage = TemplateFields::Float(screen, "fadeTimeTextPage", 1.0f);
    menu.images = BindAll<platform::ui::Image>(root, screen, "images");
    menu.textPage = BindAll<platform::ui::Text>(root, screen, "textPage");
    // A path that resolves to the root is refused, because hiding the marker would then hide the
    // whole copy.
    if (auto* icon = TemplateBinding::Find(root, TemplateFields::String(screen, "nextIcon")); icon && icon != root)
        menu.nextIcon = &icon->AddComponent<Pellorin::KeepToFadeInOut>();
    auto* self = &menu;
    // Found by a fixed name, while the pictures, texts and marker take their paths from the
    // settings block.
    if (auto* button = TemplateBinding::Find<platform::ui::Button>(root, "ScreenButton"))
        button->onClick.AddPersistentListener([self] { self->OnScreenButtonTapped(); }, platform::ui::ListenerState::RuntimeOnly);
    return menu;
}

void OpeningMenu::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) { Build(e); });
    ScreenViews::Register(engine, "opening", OpeningView::Describe);
}

}
