/*
 * Registers a builder for each card icon's object template and the scene of the info dialog. A
 * builder copies the package's layout, puts the icon component on the copy's root and fills its
 * references by looking parts up by name, then adds the button and its forwarder. If the layout
 * cannot be copied the builder returns null; if a single part is missing, that reference stays
 * empty and the icon is still made.
 */
#include "screens/parts/CardIconTemplates.h"

#include "foundation/inhouse/ButtonExtensions.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/parts/CardEnemyIcon.h"
#include "screens/parts/CardEquipIcon.h"
#include "screens/parts/CardFavoriteIcon.h"
#include "screens/parts/CardIconButton.h"
#include "screens/parts/CardIconCommonInfoDialog.h"
#include "screens/parts/CardItemIcon.h"
#include "screens/parts/CardSkillIcon.h"
#include "screens/parts/CardTreasureBoxIcon.h"
#include "screens/parts/CardTrophyIcon.h"
#include "screens/parts/CardUnitIcon.h"
#include "ui/PartTemplate.h"

namespace Brenmar::Menu {

using platform::engine::Engine;
using platform::engine::SceneObject;

namespace {

using platform::assets::TemplateBinding;
using Bind = CardIconTemplates::Bind;

// The tap and long-press end, on top of the icon: the template gives its
// rectangle and clear image, the code its long-press button.
void BindIconButton(SceneObject& root)
{
    // Without this part the icon is still shown but takes no taps or presses.
    auto* object = TemplateBinding::Find(&root, Bind::IconButton);
    if (!object)
        return;
    auto& button = object->AddComponent<Pellorin::ButtonExtensions>();
    // The icon must already be on the root, where BindFrame puts it, because CardIconButton looks
    // for it upwards from here when it is created.
    auto& forward = object->AddComponent<CardIconButton>();
    // The listeners hold a Ref, not the bare address, so a call after the forwarder is gone does
    // nothing.
    platform::engine::Ref<CardIconButton> target(&forward);
    button.onClick.AddPersistentListener([target] {
        if (auto* found = target.Get())
            found->OnIconTapped();
    });
    button.onLongPresse.AddPersistentListener([target] {
        if (auto* found = target.Get())
            found->OnIconPressed();
    });
}

// Base, frame and picture, which every icon has.
template<typename TIcon>
TIcon* BindFrame(Engine& engine, SceneObject* parent)
{
    // The class name completes the path: CardUnitIcon is copied from "Menu/Icons/CardUnitIcon".
    SceneObject* root = PartTemplate::Instantiate(engine, std::string(CardIconTemplates::TemplateFolder) + TIcon::ClassName, parent);
    if (!root)
        return nullptr;
    auto& icon = root->AddComponent<TIcon>();
    icon.goBase = TemplateBinding::Find(root, Bind::Base);
    icon.imageIcon = TemplateBinding::Find<platform::ui::Image>(root, Bind::Icon);
    icon.goFrame = TemplateBinding::Find(root, Bind::Frame);
    return &icon;
}

template<typename TIcon>
SceneObject* BuildRankIcon(Engine& engine, SceneObject* parent)
{
    auto* icon = BindFrame<TIcon>(engine, parent);
    if (!icon)
        return nullptr;
    auto* root = &icon->Object();
    // Base and frame are bound twice: as objects in BindFrame and as their images here, so both
    // visibility and sprite can be changed.
    icon->imageBase = TemplateBinding::Find<platform::ui::Image>(root, Bind::Base);
    icon->imageFrame = TemplateBinding::Find<platform::ui::Image>(root, Bind::Frame);
    icon->imageRarity = TemplateBinding::Find<platform::ui::Image>(root, Bind::Rarity);
    icon->goRank = TemplateBinding::Find(root, Bind::Rank);
    // The text lies under Rank, so hiding the badge hides it too while its string is kept.
    icon->textRank = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextRank);
    BindIconButton(*root);
    return root;
}

SceneObject* BuildItemIcon(Engine& engine, SceneObject* parent)
{
    auto* icon = BindFrame<CardItemIcon>(engine, parent);
    if (!icon)
        return nullptr;
    auto* root = &icon->Object();
    icon->goCountRoot = TemplateBinding::Find(root, Bind::CountRoot);
    icon->textCount = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextCount);
    BindIconButton(*root);
    return root;
}

template<typename TIcon>
SceneObject* BuildPlainIcon(Engine& engine, SceneObject* parent)
{
    auto* icon = BindFrame<TIcon>(engine, parent);
    if (!icon)
        return nullptr;
    BindIconButton(icon->Object());
    return &icon->Object();
}

}

void CardIconTemplates::Register(Engine& engine)
{
    // Each key is the same ClassName that BindFrame adds to the folder, so an icon's template name
    // and its layout name cannot drift apart.
    engine.RegisterTemplate(CardUnitIcon::ClassName, BuildRankIcon<CardUnitIcon>);
    engine.RegisterTemplate(CardSkillIcon::ClassName, BuildRankIcon<CardSkillIcon>);
    engine.RegisterTemplate(CardEquipIcon::ClassName, BuildRankIcon<CardEquipIcon>);
    engine.RegisterTemplate(CardItemIcon::ClassName, BuildItemIcon);
    engine.RegisterTemplate(CardEnemyIcon::ClassName, BuildPlainIcon<CardEnemyIcon>);
    engine.RegisterTemplate(CardFavoriteIcon::ClassName, BuildPlainIcon<CardFavoriteIcon>);
    engine.RegisterTemplate(CardTrophyIcon::ClassName, BuildPlainIcon<CardTrophyIcon>);
    engine.RegisterTemplate(CardTreasureBoxIcon::ClassName, BuildPlainIcon<CardTreasureBoxIcon>);
    CardIconCommonInfoDialog::RegisterScene(engine);
}

}
