/*
 * Computes the hero's status for a deck and two pieces of equipment and counts the shown numbers
 * towards it. AttachTo binds the text parts, OnStart labels them, and the short UpdateUIParts
 * overloads fill in what their screen does not edit before calling the four-argument one. That one
 * asks the hero record for the status and gives each part its total and one bonus. Each part
 * remembers its last targets, which are where its next count starts.
 */
#include "screens/edit/SimpleParameter.h"

#include "data/DB.h"
#include "data/master/EnhanceData.h"
#include "data/player/DeckInfo.h"
#include "data/player/EquipInfo.h"
#include "data/player/User.h"
#include "data/player/WardaneInfo.h"
#include "foundation/IntegerExtensions.h"
#include "foundation/TweenerExtension.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"

#include <string>

namespace Brenmar::Menu {

using Data::EnhanceType;

namespace {

// One status split up: the total and the shares of it that come from the deck and from the
// equipment.
struct StatusParts {
    std::int32_t total = 0, deck = 0, equip = 0;
};

StatusParts PartsOf(Data::WardaneInfo::Status const& status, EnhanceType type)
{
    switch (type) {
    case EnhanceType::Hp: return { status.Hp, status.DeckHp, status.EquipHp };
    case EnhanceType::PhysicalAttack: return { status.PhysicalAttack, status.DeckPhysicalAttack, status.EquipPhysicalAttack };
    case EnhanceType::PhysicalDefense: return { status.PhysicalDefense, status.DeckPhysicalDefense, status.EquipPhysicalDefense };
    case EnhanceType::MagicalDefense: return { status.MagicalDefense, status.DeckMagicalDefense, status.EquipMagicalDefense };
    case EnhanceType::Dexterity: return { status.Dexterity, status.DeckDexterity, status.EquipDexterity };
    }
    // Reached only by a value outside the five cases; UpdateUIParts filters types with
    // IsEnhanceType before it calls this.
    return {};
}

// 1000 becomes "(+1,000)". The plus is fixed, which fits because UpdateStatus shows this text only
// for values above 0.
std::string DiffText(std::int32_t value) { return "(+" + IntegerExtensions::ToNumString(value) + ")"; }

// Writes `to` at once from 0, else counts to it from `from`, bound to the text.
void CountTo(platform::tween::TweenHandle& tween, platform::ui::Text* text, std::int32_t from, std::int32_t to, std::string (*format)(std::int32_t))
{
    // The old count is stopped first, even when the new number is written at once; otherwise its
    // remaining steps would write over that number.
    tween.Kill();
    if (!text)
        return;
    if (from == 0) {
        text->SetText(format(to));
        return;
    }
    // The callback holds a Ref and looks it up at every step, because the text may be gone before
    // the count ends. The link ties the tween to the text's object as well.
    platform::engine::Ref<platform::ui::Text> target(text);
    tween = TweenerExtension::DOToNumber(from, to, SimpleParameter::CountSeconds, [target, format](std::int32_t value) {
        if (auto* shown = target.Get())
            shown->SetText(format(value));
    }).SetLink(text->Object());
}

std::string NumberText(std::int32_t value) { return IntegerExtensions::ToNumString(value); }

}

// The component sits on the summary part, but the label and number paths start with
// "SimpleParameter/", so they are looked up from the screen root.
SimpleParameter* SimpleParameter::AttachTo(platform::engine::SceneObject& screenRoot)
{
    using platform::assets::TemplateBinding;
    struct StatusPaths {
        EnhanceType type;
        std::string_view label, total, diff;
    };
    static constexpr StatusPaths Rows[] = {
        { EnhanceType::Hp, Bind::TextLabelHP, Bind::TextHP, Bind::TextDiffHP },
        { EnhanceType::PhysicalAttack, Bind::TextLabelATK, Bind::TextATK, Bind::TextDiffATK },
        { EnhanceType::PhysicalDefense, Bind::TextLabelDEF, Bind::TextDEF, Bind::TextDiffDEF },
        { EnhanceType::MagicalDefense, Bind::TextLabelMDEF, Bind::TextMDEF, Bind::TextDiffMDEF },
        { EnhanceType::Dexterity, Bind::TextLabelDEX, Bind::TextDEX, Bind::TextDiffDEX },
    };
    auto* summaryRoot = TemplateBinding::Find(&screenRoot, Bind::Root);
    if (!summaryRoot)
        return nullptr;
    auto& summary = summaryRoot->AddComponent<SimpleParameter>();
    // uiParts takes the order of Rows, HP first and dexterity last. A text that is not found
    // leaves an empty Ref, which the drawing code skips.
    for (auto const& row : Rows) {
        UIParts part;
        part.type = row.type;
        part.textLabel = TemplateBinding::Find<platform::ui::Text>(&screenRoot, row.label);
        part.textStatus = TemplateBinding::Find<platform::ui::Text>(&screenRoot, row.total);
        part.textDiffStatus = TemplateBinding::Find<platform::ui::Text>(&screenRoot, row.diff);
        summary.uiParts.push_back(part);
    }
    return &summary;
}

void SimpleParameter::UIParts::Setup() const
{
    auto const row = Data::DB::GetEnhanceData(type);
    auto const label = row ? row->GetShortLabel() : std::nullopt;
    if (!label)
        platform::Log::Warning("SimpleParameter: no enhancement row of type " + std::to_string(static_cast<int>(type)) + "; its label stays empty");
    if (auto* text = textLabel.Get())
        text->SetText(label ? std::string(*label) + ":" : std::string());
}

void SimpleParameter::UIParts::UpdateStatus(std::int32_t value, std::int32_t diffValue)
{
    // The start is the last target, not the number on screen: a draw that interrupts a count from
    // 100 to 200 starts from 200.
    CountTo(m_statusTween, textStatus.Get(), currentValue, value, NumberText);
    if (auto* diff = textDiffStatus.Get()) {
        // A bonus of 0 hides the text, yet the count below still runs, so its tween is replaced as
        // well. The next bonus then starts from 0 and is written at once.
        diff->Object().SetActive(diffValue > 0);
        CountTo(m_diffTween, diff, currentDiffValue, diffValue, DiffText);
    }
    // Updated only after both CountTo calls, which need the previous values as their starting
    // points.
    currentValue = value;
    currentDiffValue = diffValue;
}

void SimpleParameter::OnStart()
{
    // Without the data store (a template looked at alone) there is nothing to label.
    if (!Data::DB::Instance())
        return;
    for (auto const& part : uiParts)
        part.Setup();
}

void SimpleParameter::UpdateUIParts(Data::DeckInfo const* deckInfo)
{
    auto const& user = Data::DB::User();
    auto const hero = user ? user->WardaneInfo : nullptr;
    // Pointers returned by the getters live until the call ends, so the raw pointers taken from
    // them hold throughout it.
    UpdateUIParts(deckInfo, hero ? hero->GetEquipInfo1().get() : nullptr, hero ? hero->GetEquipInfo2().get() : nullptr, true);
}

void SimpleParameter::UpdateUIParts(Data::EquipInfo const* equipInfo1, Data::EquipInfo const* equipInfo2)
{
    auto const& user = Data::DB::User();
    // Kept in a local so that the deck outlives the raw pointer passed below.
    auto const deck = user ? user->GetCurrentDeckInfo() : nullptr;
    UpdateUIParts(deck.get(), equipInfo1, equipInfo2, false);
}

// isDeck only picks which share is shown as the bonus; the total takes in the deck and both items
// either way.
void SimpleParameter::UpdateUIParts(Data::DeckInfo const* deckInfo, Data::EquipInfo const* equipInfo1, Data::EquipInfo const* equipInfo2, bool isDeck)
{
    auto const& user = Data::DB::User();
    if (!user || !user->WardaneInfo) {
        platform::Log::Warning("SimpleParameter: no hero record; the summary stays as it was");
        return;
    }
    auto const status = user->WardaneInfo->GetStatus(deckInfo, equipInfo1, equipInfo2);
    for (auto& part : uiParts) {
        if (!Data::IsEnhanceType(static_cast<std::int32_t>(part.type)))
            continue;
        auto const parts = PartsOf(status, part.type);
        part.UpdateStatus(parts.total, isDeck ? parts.deck : parts.equip);
    }
}

}
