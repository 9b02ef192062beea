/*
 * Turns whichever editing screen is in view into text lines for the driver, read from the live
 * menu objects. The screens are tried in a fixed order: the party editor, the skill screen, the
 * equipment screen, then the status screen. The first one found supplies the lines. Lines for a
 * playing enhancement effect are appended afterwards, whichever screen answered and even when none
 * did. Small helpers put words such as "empty" or "none" in place of missing refs, records and
 * master rows, so a partly filled screen can still be described.
 */
#include "screens/edit/EditView.h"

#include "data/DB.h"
#include "data/master/EquipData.h"
#include "data/master/SkillData.h"
#include "data/master/UnitData.h"
#include "data/player/User.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/edit/EditPartyMenu.h"
#include "screens/edit/EditWardaneMenu.h"
#include "screens/edit/EnhanceConfirmDialog.h"
#include "screens/edit/EnhanceResultDialog.h"
#include "screens/edit/EnhanceStatusIcon.h"
#include "screens/edit/EnhanceUnitIcon.h"
#include "screens/edit/EditEquipMenu.h"
#include "screens/edit/EditSkillMenu.h"
#include "screens/edit/EquipInfoPanel.h"
#include "screens/parts/CardEquipIcon.h"
#include "screens/parts/ScreenViews.h"
#include "screens/parts/CardSkillIcon.h"
#include "screens/parts/CardUnitIcon.h"

#include <cmath>

namespace Brenmar::Menu {

namespace {

// Looks below the root for a TIcon and lets `name` read its owned record. A missing root, icon or
// record and a record with a blank name all read "empty", so that word alone does not prove that
// the slot holds no card.
template<typename TIcon, typename TName>
std::string SlotName(platform::engine::Ref<platform::engine::SceneObject> const& root, TName name)
{
    auto* icon = root ? root->GetComponentInChildren<TIcon>() : nullptr;
    auto const text = icon && icon->OwnedInfo ? name(*icon->OwnedInfo) : std::string();
    return text.empty() ? "empty" : text;
}

// The enhance button's tint by name, as the player tells them apart.
std::string TintName(platform::ui::Image const* image)
{
    if (!image)
        return "no button";
    auto const color = image->GetColor();
    // The channels are scaled from 0..1 to 0..255 and may differ by less than one step, because
    // the float product need not be exact: 0.451 gives about 115.005 and matches 115. Alpha is not
    // compared.
    auto near = [&](int r, int g, int b) {
        return std::fabs(color.r * 255.0f - static_cast<float>(r)) < 1.0f && std::fabs(color.g * 255.0f - static_cast<float>(g)) < 1.0f
            && std::fabs(color.b * 255.0f - static_cast<float>(b)) < 1.0f;
    };
    if (near(255, 255, 255))
        return "white";
    if (near(115, 255, 93))
        return "green";
    if (near(255, 199, 81))
        return "gold";
    return "tinted";
}

std::string TextOf(platform::engine::Ref<platform::ui::Text> const& text) { return text ? text->GetText() : std::string(); }

// One list entry: the unit, its rank, its spare copies against the next rank's cost, and its button.
std::string EntryLine(EnhanceUnitIcon const& entry)
{
    auto const& unit = entry.UnitInfo;
    auto const name = unit && unit->UnitData() ? unit->UnitData()->Name() : std::string("(no unit)");
    auto const* count = entry.goCount.Get();
    // The count is added only while its object is active in the hierarchy, so text the player
    // cannot see stays out of the line.
    auto const copies = count && count->ActiveInHierarchy() ? " " + TextOf(entry.textCount) : std::string();
    return "  entry " + entry.Object().Name() + " " + name + " rank " + (unit ? std::to_string(unit->Rank()) : std::string("-")) + copies + ", "
        + TextOf(entry.textEnhanceButton) + " on " + TintName(entry.imgEnhanceButton.Get());
}

// The party editor: the deck shown, its four slots by unit name, the first tap's icon, and the list.
std::vector<std::string> PartyLines(EditPartyMenu const& party)
{
    auto const& user = Data::DB::User();
    // The index counts from 0 and the printed number from 1, so index 2 of five decks reads "deck
    // 3 of 5". Without a user or a current deck the index falls back to 0 and the line says deck
    // 1.
    auto const index = user ? user->CurrentDeckIndex().value_or(0) : 0;
    std::string slots;
    for (auto const& slot : party.deckCardUnitIcons) {
        auto const* icon = slot.Get();
        auto const& unit = icon ? icon->OwnedInfo : nullptr;
        auto const name = unit && unit->UnitData() ? unit->UnitData()->Name() : std::string();
        // Each slot adds at least the word "empty", so `slots` is blank only before the first one.
        // The comma test relies on this: a blank first name added as it is would lose its
        // separator and shift the slots for the reader.
        slots += (slots.empty() ? "" : ", ") + (name.empty() ? std::string("empty") : name);
    }
    auto const* selected = party.selectCardIcon.Get();
    std::vector<std::string> lines { "party: deck " + std::to_string(index + 1) + " of " + std::to_string(party.editDeckInfos.size()) + ", slots "
        + slots + "; selected " + (selected ? selected->Object().Name() : std::string("none")) };
    lines.push_back(party.enhanceUnitIcons.empty() ? "units: none" : "units:");
    for (auto const& entry : party.enhanceUnitIcons) {
        if (auto const* shown = entry.Get())
            lines.push_back(EntryLine(*shown));
    }
    return lines;
}

// The skill and equipment screens: what the working slots hold and which icon a first tap chose.
std::string Selected(platform::engine::Component const* icon) { return icon ? icon->Object().Name() : "none"; }

// Names the equipment a panel holds. When no name can be read but the panel still reports a
// non-zero id, the id is printed, as in "empty, keeps 30001". That tells a slot whose record
// cannot be named from one that holds nothing.
std::string PanelName(platform::engine::Ref<EquipInfoPanel> const& panel)
{
    auto const info = panel ? panel->EquipInfo() : nullptr;
    auto const name = info && info->EquipData() ? info->EquipData()->Name() : std::string();
    if (name.empty())
        return panel && panel->TransactionId() != 0 ? "empty, keeps " + std::to_string(panel->TransactionId()) : "empty";
    return name;
}

// An empty result means that neither screen is in view. ScreenLines depends on this to go on to
// the status screen, so a screen found here must give at least one line.
std::vector<std::string> DescribeGear(platform::engine::Engine& engine)
{
    if (auto* skills = ScreenViews::FirstSeen<EditSkillMenu>(engine)) {
        auto const* icon = skills->editCardSkillIcon.Get();
        // The name comes from the icon's data, not from the menu's own record. The icon forgets a
        // record without a master row while the menu keeps it, so this can say "empty" while
        // TransactionId() is not 0.
        auto const name = icon && icon->Data ? icon->Data->Name() : std::string("empty");
        return { "skill slot: " + name + "; selected " + Selected(skills->selectSkillIcon.Get()) };
    }
    if (auto* equips = ScreenViews::FirstSeen<EditEquipMenu>(engine)) {
        return { "equipment slots: " + PanelName(equips->editEquipInfoPanel1) + ", " + PanelName(equips->editEquipInfoPanel2) + "; selected "
            + Selected(equips->selectCardIcon.Get()) };
    }
    return {};
}

std::vector<std::string> ScreenLines(platform::engine::Engine& engine)
{
    if (auto* party = ScreenViews::FirstSeen<EditPartyMenu>(engine))
        return PartyLines(*party);
    if (auto gear = DescribeGear(engine); !gear.empty())
        return gear;
    auto* menu = ScreenViews::FirstSeen<EditWardaneMenu>(engine);
    if (!menu)
        return {};
    // Both readers give a blank string for a record without its master row, which SlotName then
    // turns into "empty".
    auto equip = [](Data::EquipInfo const& info) { return info.EquipData() ? info.EquipData()->Name() : std::string(); };
    auto skill = [](Data::SkillInfo const& info) { return info.SkillData() ? info.SkillData()->Name() : std::string(); };
    std::vector<std::string> lines { "hero slots: equipment " + SlotName<CardEquipIcon>(menu->goEquipSlotRoot1, equip) + ", "
        + SlotName<CardEquipIcon>(menu->goEquipSlotRoot2, equip) + "; skill " + SlotName<CardSkillIcon>(menu->goSkillSlotRoot, skill) };
    // The enhancement buttons' markers and the confirmation dialog's banner show pictures only.
    std::string raise;
    for (auto const& ref : menu->enhanceStatusIcons) {
        auto const* icon = ref.Get();
        if (!icon)
            continue;
        auto const* marker = icon->imageCanEnhance.Get();
        // An icon without a marker image and one whose marker is switched off both read "no
        // marker". Two icons A and B, the first with its marker on, give "A can rise, B no
        // marker".
        raise += (raise.empty() ? "" : ", ") + icon->Object().Name() + (marker && marker->Object().ActiveSelf() ? " can rise" : " no marker");
    }
    if (!raise.empty())
        lines.push_back("enhancement: " + raise);
    // Reached only when the status screen is the one described, since the other screens have
    // returned by now.
    if (auto* dialog = ScreenViews::FirstSeen<EnhanceConfirmDialog>(engine); dialog && dialog->objectLibon && dialog->objectLibon->ActiveSelf())
        lines.push_back("enhancement result: banner shown");
    return lines;
}

}

std::vector<std::string> EditView::Describe(platform::engine::Engine& engine)
{
    auto lines = ScreenLines(engine);
    // The effect after an enhancement is a picture; its routine reads every touch of the screen.
    for (auto const* dialog : ScreenViews::Seen<EnhanceResultDialog>(engine)) {
        // A dialog can be in view without its effect running; it then adds no line.
        if (dialog->IsPlaying())
            lines.push_back(std::string("enhancement effect: playing, ") + ScreenViews::AnyTouch);
    }
    return lines;
}

}
