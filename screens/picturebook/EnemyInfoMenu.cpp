/*
 * Shows an enemy's texts as soon as the screen loads and its model once the asset arrives.
 * StartMenu passes the record, the count and the callbacks to the screen object, which must have
 * them before OnLoaded fills the texts and requests the model. OnModelArrived then places the
 * model under the bound root and fades its picture in. RegisterScene builds the screen and binds
 * the parts from a template; a part may stay unbound, so the other methods test each one before
 * using it.
 */
#include "screens/picturebook/EnemyInfoMenu.h"

#include "data/master/EnemyData.h"
#include "foundation/AssetType.h"
#include "foundation/ResourceLoader.h"
#include "foundation/TextFormat.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "screens/picturebook/PictureBookModel.h"
#include "ui/MenuLayout.h"
#include "ui/PartTemplate.h"

namespace Brenmar::Menu {

using platform::assets::TemplateBinding;

void EnemyInfoMenu::StartMenu(std::shared_ptr<Data::EnemyData> enemyData, std::int32_t slayCount, LoadedCallback onLoaded, Action onUnloaded)
{
    // The screen object is not available yet at this point, so the values travel in the callback
    // and are stored once the menu is handed over.
    MenuBase::StartMenu(MenuInfo(), MenuTransition::Fade,
        [enemyData = std::move(enemyData), slayCount, onLoaded = std::move(onLoaded), onUnloaded = std::move(onUnloaded)](MenuBase* menu) {
            if (auto* self = dynamic_cast<EnemyInfoMenu*>(menu)) {
                self->enemyData = enemyData;
                self->onUnloaded = onUnloaded;
                self->slayCount = slayCount;
            }
            // Runs after the fields are set, so the caller's callback can already read them from
            // the menu.
            if (onLoaded)
                onLoaded(menu);
        });
}

std::string EnemyInfoMenu::DetailText(std::string const& detail, std::int32_t slayCount)
{
    if (slayCount <= 0)
        return detail;
    return detail + "\n(撃破数:" + Format("{0:#,0}", slayCount) + "体)";
}

void EnemyInfoMenu::OnLoaded()
{
    if (!enemyData)
        platform::Log::Warning("EnemyInfoMenu: opened without an enemy record; the texts stay empty");
    if (auto* text = textName.Get())
        text->SetText(enemyData ? enemyData->name : std::string());
    if (auto* text = textDetail.Get())
        text->SetText(enemyData ? DetailText(enemyData->detail, slayCount) : std::string());
    // Only the alpha changes, so the picture keeps its tint for the later fade.
    if (auto* picture = rawImageEnemyModelRenderer.Get()) {
        auto color = picture->GetColor();
        color.a = 0.0f;
        picture->SetColor(color);
    }
    if (!enemyData)
        return;
    // Set before the request, because the answer clears it; set afterwards, it would stay true if
    // the loader answered within the call.
    m_isModelLoading = true;
    // The callback keeps a Ref instead of `this`, so it can tell when the screen no longer exists.
    platform::engine::Ref<EnemyInfoMenu> self(this);
    // Owned by the screen: a model that comes after it closed is dropped.
    ResourceLoader::GetAssetAsync<platform::assets::ObjectTemplate>(AssetType::Model, enemyData->ModelAssetId(), OwnerRef(this),
        [self](std::shared_ptr<platform::assets::ObjectTemplate const> model) {
            if (auto* menu = self.Get())
                menu->OnModelArrived(std::move(model));
        });
}

void EnemyInfoMenu::OnModelArrived(std::shared_ptr<platform::assets::ObjectTemplate const> model)
{
    // Cleared before the early returns, so a failed load also ends the loading state.
    m_isModelLoading = false;
    auto* root = goEnemyModelRoot.Get();
    auto const id = enemyData ? enemyData->ModelAssetId() : std::string();
    if (!model || !root) {
        platform::Log::Warning("EnemyInfoMenu: no model '" + id + "'; the picture stays empty");
        return;
    }
    // When nothing could be placed, the method stops before the fade and the picture stays
    // transparent.
    auto* made = PictureBookModel::Place(GetEngine(), *model, *root, "EnemyInfoMenu", id);
    if (!made)
        return;
    m_model = made;
    if (auto* picture = rawImageEnemyModelRenderer.Get())
        platform::tween::UiTweens::DOFade(*picture, 1.0f, ModelFadeSeconds);
}

void EnemyInfoMenu::OnUnload()
{
    // Moved into a local first, so the function being run does not depend on the member while it
    // runs.
    if (auto callback = std::move(onUnloaded))
        callback();
}

void EnemyInfoMenu::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        MenuLayout::Parts parts;
        auto& menu = MenuLayout::Build<EnemyInfoMenu>(e, parts);
        auto* root = PartTemplate::Instantiate(e, TemplatePath, parts.contents);
        // Without the template the screen still opens, with its parts unbound.
        if (!root)
            return;
        menu.goEnemyModelRoot = TemplateBinding::Find(root, Bind::EnemyModelRoot);
        menu.textName = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextName);
        menu.textDetail = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextDetail);
        menu.rawImageEnemyModelRenderer = TemplateBinding::Find<platform::ui::RawImage>(root, Bind::EnemyModelRenderer);
    });
}

}
