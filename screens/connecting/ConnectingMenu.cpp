/*
 * Builds the connecting screen from its template, shuffles its help pictures into a slideshow and
 * starts the login as soon as the screen is loaded. OnLoaded fills spriteTutorials; from then on
 * imageIndex is shared by the timed routine and the tap handler, which stops the routine before it
 * moves the index. The login reports back through a weak reference to OnLoginCompleted, which
 * picks the next screen. The slideshow has to be stopped before the slides are cleared, as
 * OnUnload does.
 */
#include "screens/connecting/ConnectingMenu.h"

#include "data/DB.h"
#include "data/MasterDataLoader.h"
#include "data/player/User.h"
#include "data/player/UserInfo.h"
#include "foundation/DataLoadCheck.h"
#include "foundation/ResourceLoader.h"
#include "foundation/TextFormat.h"
#include "platform/core/Log.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/assets/TemplateFields.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "screens/connecting/ConnectingView.h"
#include "screens/opening/OpeningMenu.h"
#include "screens/parts/MenuDestinations.h"
#include "screens/parts/MenuHeader.h"
#include "screens/parts/PartTemplate.h"
#include "screens/parts/ScreenViews.h"
#include "ui/MenuController.h"
#include "ui/MenuLayout.h"
#include "ui/MessageDialog.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace Brenmar::Menu {

using platform::assets::TemplateBinding;
using platform::assets::TemplateFields;
using platform::engine::Ref;

std::vector<ConnectingMenu::SpritePtr> ConnectingMenu::MultiHelpImages::GetSprite() const
{
    // A negative max counts as 0, and the entries start out as null pointers, so each early return
    // below still gives a list of the promised length.
    std::vector<SpritePtr> sprites(static_cast<std::size_t>(std::max(max, 0)));
    auto const assetId = ResourceLoader::GetTutorialAssetId(tutorialId);
    if (!assetId) {
        platform::Log::Error("ConnectingMenu: help image set " + std::to_string(static_cast<std::int32_t>(tutorialId)) + " has no asset id");
        return sprites;
    }
    if (!isMulti) {
        // With max 0 there is no first entry to fill.
        if (!sprites.empty())
            sprites[0] = ResourceLoader::GetSprite(AssetType::HelpImage, *assetId);
        return sprites;
    }
    // Picture names count from 1 while entries count from 0: with max 2, entry 0 asks for "_1" and
    // entry 1 for "_2".
    for (std::size_t i = 0; i < sprites.size(); ++i)
        sprites[i] = ResourceLoader::GetSprite(AssetType::HelpImage, *assetId + "_" + std::to_string(i + 1));
    return sprites;
}

void ConnectingMenu::StartMenu(std::function<void(MenuBase*)> onLoaded)
{
    MenuBase::StartMenu(MenuInfo(), MenuTransition::Fade, [onLoaded = std::move(onLoaded)](MenuBase* menu) {
        // The fade takes a quarter of a second, and the screen may be gone by its end; the Ref
        // then reads as empty and onLoaded is not called.
        Ref<MenuBase> screen(menu);
        MenuController::FadeOut(std::nullopt, 0.25f, [screen, onLoaded] {
            if (onLoaded && screen)
                onLoaded(screen.Get());
        });
    });
}

void ConnectingMenu::CheckDataLoad(std::function<void()> const& dataLoad, std::string_view errorMsg)
{
    DataLoadCheck::CheckDataLoad(dataLoad, errorMsg);
}

bool ConnectingMenu::IsLoadDataError() { return DataLoadCheck::IsLoadDataError(); }

void ConnectingMenu::OnLoaded()
{
    // Starting from a cleared list keeps a second load from adding its slides to those of the
    // first.
    imageIndex = 0;
    spriteTutorials.clear();
    for (auto const& set : tutorialIds) {
        auto sprites = set.GetSprite();
        spriteTutorials.insert(spriteTutorials.end(), sprites.begin(), sprites.end());
    }
    // Each slide sorted by a fresh random key from the game's one source.
    auto& random = GetEngine().GetRandom();
    // Pairing each sprite with its key before sorting gives it one fixed key; drawing numbers
    // inside the comparison would break the consistent order that the sort requires.
    std::vector<std::pair<std::uint64_t, SpritePtr>> keyed;
    keyed.reserve(spriteTutorials.size());
    for (auto& sprite : spriteTutorials)
        keyed.emplace_back(random.NextU64(), std::move(sprite));
    // Only the keys are compared, so two equal keys keep the order of the sets and the pointers
    // play no part.
    std::stable_sort(keyed.begin(), keyed.end(), [](auto const& a, auto const& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        spriteTutorials[i] = std::move(keyed[i].second);

    // The slides have to be in their final order before the show starts.
    OnAutoChangeImage();
    OnLogin();
}

void ConnectingMenu::OnUnload()
{
    MenuBase::OnUnload();
    // The routine reads spriteTutorials through a plain pointer to the screen, so it is stopped
    // before the list is emptied.
    OnStopChangeImage();
    if (auto* image = targetImage.Get())
        image->SetSprite(std::nullopt);
    spriteTutorials.clear();
}

void ConnectingMenu::OnAutoChangeImage()
{
    // Without slides there is nothing to show and nothing to move on to.
    if (spriteTutorials.empty())
        return;
    // Ends a show that already runs; otherwise two routines would advance the same index and the
    // slides would change too often.
    OnStopChangeImage();
    m_changeImage = StartRoutine(ChangeImageRoutine(this));
}

platform::engine::Routine ConnectingMenu::ChangeImageRoutine(ConnectingMenu* self)
{
    for (;;) {
        // Wraps here, not after the increment, so an index set from outside is also brought into
        // range. With three slides, index 2 becomes 3 and then 0.
        if (self->imageIndex >= static_cast<int>(self->spriteTutorials.size()) || self->imageIndex < 0)
            self->imageIndex = 0;
        self->ShowImage(self->imageIndex);
        // An interval of zero or less still waits one frame; without that wait the endless loop
        // would never give control back.
        if (self->changeImageInterval > 0.0f)
            co_await platform::engine::WaitSeconds(self->changeImageInterval);
        else
            co_await platform::engine::NextFrame();
        ++self->imageIndex;
    }
}

void ConnectingMenu::OnChangeImageButtonTapped()
{
    if (spriteTutorials.empty())
        return;
    // Stopping first keeps the routine from moving the index as well. The restarted routine shows
    // this same slide again and then waits a full interval, so the tap advances by exactly one
    // slide.
    OnStopChangeImage();
    ++imageIndex;
    if (imageIndex >= static_cast<int>(spriteTutorials.size()) || imageIndex < 0)
        imageIndex = 0;
    ShowImage(imageIndex);
    OnAutoChangeImage();
}

void ConnectingMenu::OnStopChangeImage()
{
    if (m_changeImage)
        StopRoutine(m_changeImage);
    // The empty handle makes IsChangingImage false and a repeated stop harmless.
    m_changeImage = {};
}

bool ConnectingMenu::IsChangingImage() const { return m_changeImage && IsRoutineRunning(m_changeImage); }

std::string ConnectingMenu::CurrentSlideName() const
{
    auto const* image = targetImage.Get();
    return image && image->HasSprite() ? image->GetSprite()->name : std::string();
}

void ConnectingMenu::ShowImage(int index)
{
    auto* image = targetImage.Get();
    if (!image || index < 0 || index >= static_cast<int>(spriteTutorials.size()))
        return;
    auto const& sprite = spriteTutorials[static_cast<std::size_t>(index)];
    // An empty slide clears the picture, so the previous slide does not stay in view.
    image->SetSprite(sprite ? std::optional<platform::ui::Sprite>(*sprite) : std::nullopt);
}

void ConnectingMenu::OnLogin()
{
    // The title opens this screen only once an id is stored; without one there is no one to log in.
    if (!Data::DB::IsUserEntry()) {
        platform::Log::Warning("ConnectingMenu: no stored user id; the login does not start");
        return;
    }
    // The failure mark outlives a single login, so an old one would send this login to the error
    // message.
    DataLoadCheck::ClearLoadDataError();
    // The login may finish after the screen has been unloaded; the callback then finds the Ref
    // empty and does nothing.
    Ref<ConnectingMenu> self(this);
    Data::DB::OnUserLogin(
        [self] {
            if (auto* menu = self.Get())
                menu->OnLoginCompleted();
        },
        // The road's own dialog follows; the bar goes with the panel.
        [] {
            MenuController::HideProgress();
            return false;
        });
    // The download's bar: one step per master table.
    MenuController::ShowProgress(static_cast<int>(MasterDataLoader::RequestOrder().size()), 0);
}

void ConnectingMenu::OnLoginCompleted()
{
    MenuController::HideProgress();
    auto const& user = Data::DB::User();
    // A finished login without a user is treated like a failed link step, which also makes the
    // user-> access further down valid. The logout waits until the message is closed, and the
    // slideshow keeps running behind it because it is stopped only after this branch.
    if (IsLoadDataError() || !user) {
        MessageDialog::Open(std::make_shared<MessageDialog::DialogData>(LoadDataErrorText), false, {}, {},
            [](MessageDialog*) { Data::DB::OnUserLogout(); });
        return;
    }
    OnStopChangeImage();
    if (!user->IsTutorialEnd(Data::TutorialId::Battle)) {
        OpeningMenu::StartMenu(MenuTransition::None);
        return;
    }
    MenuController::FadeOut(std::nullopt, 0.5f);
    MenuDestinations::Current().OpenHomeMenu(MenuTransition::Fade, {});
    MenuHeader::UpdateUIHeader();
}

namespace {

// "tutorialIds": [{"tutorialId": "Battle", "isMulti": true, "max": 2}, ...]
std::vector<ConnectingMenu::MultiHelpImages> ReadHelpImages(boost::json::object const& screen)
{
    std::vector<ConnectingMenu::MultiHelpImages> sets;
    auto const* list = screen.if_contains("tutorialIds");
    if (!list || !list->is_array())
        return sets;
    for (auto const& item : list->as_array()) {
        auto const* fields = item.if_object();
        // The position in this list is cast to HelpImageId, so the names must stay in the order of
        // the enumeration. A missing or unknown name gives -1, and that set alone is skipped.
        int const id = fields ? TemplateFields::Choice(*fields, "tutorialId", { "Battle", "Rank", "TreasureBox", "EditWardane" }, -1) : -1;
        if (id < 0) {
            platform::Log::Error("ConnectingMenu: a help image set without a known tutorialId is skipped");
            continue;
        }
        sets.push_back({ static_cast<HelpImageId>(id), TemplateFields::Bool(*fields, "isMulti", false), TemplateFields::Int(*fields, "max", 1) });
    }
    return sets;
}

}

ConnectingMenu& ConnectingMenu::Build(platform::engine::Engine& engine)
{
    MenuLayout::Parts parts;
    auto& menu = MenuLayout::Build<ConnectingMenu>(engine, parts);
    auto description = PartTemplate::Find(engine, TemplatePath);
    auto* root = description ? description->Instantiate(engine, parts.contents) : nullptr;
    // Without the template the menu is returned with its defaults: no help sets, so no slideshow,
    // while the login still starts on load.
    if (!root)
        return menu;
    auto const& screen = PartTemplate::Settings(*description, "screen");
    menu.changeImageInterval = TemplateFields::Float(screen, "changeImageInterval", 1.0f);
    menu.tutorialIds = ReadHelpImages(screen);
    // One path serves both lookups: the object that shows the slide also carries the button that
    // changes it.
    auto const slide = TemplateFields::String(screen, "targetImage");
    menu.targetImage = TemplateBinding::Find<platform::ui::Image>(root, slide);
    auto* self = &menu;
    if (auto* button = TemplateBinding::Find<platform::ui::Button>(root, slide))
        button->onClick.AddPersistentListener([self] { self->OnChangeImageButtonTapped(); }, platform::ui::ListenerState::RuntimeOnly);
    return menu;
}

void ConnectingMenu::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) { Build(e); });
    ScreenViews::Register(engine, "connecting", ConnectingView::Describe);
}

}
