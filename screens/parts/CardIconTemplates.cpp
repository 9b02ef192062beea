#include "screens/parts/CardIconTemplates.h"

#include "foundation/inhouse/ButtonExtensions.h"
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
#include "screens/parts/CardTrophyIcon.h"
#include "screens/parts/CardUnitIcon.h"
#include "ui/UiBuilder.h"

namespace Brenmar::Menu {

using platform::engine::Engine;
using platform::engine::SceneObject;

namespace {

constexpr platform::engine::Vector2 IconSize { 200.0f, 200.0f };

platform::ui::Image& AddImage(Engine& engine, char const* name, SceneObject& parent, platform::engine::Vector2 size, platform::engine::Vector2 offset = {})
{
    auto& image = UiBuilder::Centered(engine, name, &parent, size, offset).Object().AddComponent<platform::ui::Image>();
    image.SetRaycastTarget(false);
    return image;
}

// The tap and long-press end, on top of the icon.
void AddIconButton(Engine& engine, SceneObject& root)
{
    auto& object = UiBuilder::Centered(engine, "IconButton", &root, IconSize).Object();
    object.AddComponent<platform::ui::Image>().SetColor(platform::engine::Color::Clear());
    auto& button = object.AddComponent<Pellorin::ButtonExtensions>();
    auto& forward = object.AddComponent<CardIconButton>();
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
TIcon& BuildFrame(Engine& engine, SceneObject* parent)
{
    SceneObject& root = UiBuilder::Centered(engine, TIcon::ClassName, parent, IconSize).Object();
    auto& icon = root.AddComponent<TIcon>();
    icon.goBase = &AddImage(engine, "Base", root, IconSize).Object();
    icon.imageIcon = &AddImage(engine, "Icon", root, { 180.0f, 180.0f });
    icon.goFrame = &AddImage(engine, "Frame", root, IconSize).Object();
    return icon;
}

template<typename TIcon>
SceneObject* BuildRankIcon(Engine& engine, SceneObject* parent)
{
    auto& icon = BuildFrame<TIcon>(engine, parent);
    auto& root = icon.Object();
    icon.imageBase = icon.goBase->template GetComponent<platform::ui::Image>();
    icon.imageFrame = icon.goFrame->template GetComponent<platform::ui::Image>();
    icon.imageRarity = &AddImage(engine, "Rarity", root, { 60.0f, 60.0f }, { -70.0f, 70.0f });
    auto& rank = UiBuilder::Centered(engine, "Rank", &root, { 80.0f, 40.0f }, { 60.0f, -80.0f }).Object();
    icon.goRank = &rank;
    icon.textRank = &UiBuilder::AddText(engine, "TextRank", &rank, { 80.0f, 40.0f }, {});
    rank.SetActive(false);
    AddIconButton(engine, root);
    return &root;
}

SceneObject* BuildItemIcon(Engine& engine, SceneObject* parent)
{
    auto& icon = BuildFrame<CardItemIcon>(engine, parent);
    auto& root = icon.Object();
    auto& count = UiBuilder::Centered(engine, "CountRoot", &root, { 160.0f, 40.0f }, { 0.0f, -80.0f }).Object();
    icon.goCountRoot = &count;
    icon.textCount = &UiBuilder::AddText(engine, "TextCount", &count, { 160.0f, 40.0f }, {});
    count.SetActive(false);
    AddIconButton(engine, root);
    return &root;
}

template<typename TIcon>
SceneObject* BuildPlainIcon(Engine& engine, SceneObject* parent)
{
    auto& icon = BuildFrame<TIcon>(engine, parent);
    AddIconButton(engine, icon.Object());
    return &icon.Object();
}

}

void CardIconTemplates::Register(Engine& engine)
{
    engine.RegisterTemplate(CardUnitIcon::ClassName, BuildRankIcon<CardUnitIcon>);
    engine.RegisterTemplate(CardSkillIcon::ClassName, BuildRankIcon<CardSkillIcon>);
    engine.RegisterTemplate(CardEquipIcon::ClassName, BuildRankIcon<CardEquipIcon>);
    engine.RegisterTemplate(CardItemIcon::ClassName, BuildItemIcon);
    engine.RegisterTemplate(CardEnemyIcon::ClassName, BuildPlainIcon<CardEnemyIcon>);
    engine.RegisterTemplate(CardFavoriteIcon::ClassName, BuildPlainIcon<CardFavoriteIcon>);
    engine.RegisterTemplate(CardTrophyIcon::ClassName, BuildPlainIcon<CardTrophyIcon>);
    CardIconCommonInfoDialog::RegisterScene(engine);
}

}
