/*
 * Fills and pages a dialog with two pages, the conditions of the next rank and the bonus of a
 * rank. OnOpen settles isMaxRank and isShowCondition first, because the later steps read them:
 * CreateConditions builds the condition rows, FillBonus the status lines, and UpdateContent shows
 * the page the flags select. The contents are made at opening, so a page button only flips
 * isShowCondition and runs UpdateContent again. RegisterScene has to bind the widgets before any
 * of this; the text and object updates test their reference first and pass over an empty one.
 */
#include "screens/edit/EnhanceLevelCapDialog.h"

#include "data/DB.h"
#include "data/master/EnhanceData.h"
#include "data/master/MissionData.h"
#include "data/master/WardaneRankData.h"
#include "data/player/MissionInfo.h"
#include "data/player/User.h"
#include "data/player/UserInfo.h"
#include "data/player/WardaneInfo.h"
#include "foundation/AssetType.h"
#include "foundation/ResourceLoader.h"
#include "foundation/StringExtensions.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "screens/edit/EditGearList.h"
#include "screens/edit/EnhanceLevelCapStatus.h"
#include "screens/edit/RankUpMissionPanel.h"
#include "screens/parts/ImageExtensions.h"
#include "ui/DialogLayout.h"
#include "ui/MenuAudio.h"
#include "ui/UserRankUpDialog.h"

#include <algorithm>

namespace Brenmar::Menu {

using Data::EnhanceType;

namespace {

// Searches the table row by row and passes over null entries. Null means that no row has this
// rank, which FillBonus answers with a fallback.
std::shared_ptr<Data::WardaneRankData> RankRow(std::int32_t rankId)
{
    for (auto const& row : Data::DB::WardaneRankDatas()) {
        if (row && row->rank_id == rankId)
            return row;
    }
    return nullptr;
}

// A type without a row or a short label gives an empty text, so its status line still shows the
// numbers.
std::string ShortLabel(EnhanceType type)
{
    auto const row = Data::DB::GetEnhanceData(type);
    auto const label = row ? row->GetShortLabel() : std::nullopt;
    return label ? std::string(*label) : std::string();
}

void SetSprite(platform::engine::Ref<platform::ui::Image> const& image, std::string const& assetId)
{
    ImageExtensions::SetSprite(image.Get(), ResourceLoader::GetSprite(AssetType::RankPlateIcon, assetId));
}

}

void EnhanceLevelCapDialog::OnOpen()
{
    // Without dialog data the dialog behaves as if opened for the conditions, not after a rank-up.
    bool const isRankUp = dialogData && dialogData->IsRankUp;
    auto const& user = Data::DB::User();
    auto const& profile = user ? user->UserInfo : nullptr;
    auto const nowRank = profile ? profile->Rank() : 0;
    auto const row = user ? user->GetWardaneRankData() : nullptr;
    isShowCondition = !isRankUp;
    if (!row) {
        // Nothing to compare against: the notice page alone.
        platform::Log::Error("EnhanceLevelCapDialog: no hero rank row for rank " + std::to_string(nowRank));
        // With this set the mission list is hidden and CreateConditions, which needs a row, is not
        // run.
        isMaxRank = true;
        isShowCondition = true;
    } else {
        // True when the rank asks for neither a level nor missions. That can happen below the last
        // rank as well, so the text further down asks IsMaxRank to tell the two apart.
        isMaxRank = row->IsNoneNextLevelAndMissions();
    }
    if (auto* text = textUserName.Get())
        text->SetText(profile ? profile->NickName() : std::string());
    SetSprite(imgRankPlate, UserRankUpDialog::PlateAssetId(nowRank));
    SetSprite(imgRankName, "UI_Text_Rank_" + std::to_string(nowRank));
    if (auto* text = textRankMax.Get()) {
        text->Object().SetActive(isMaxRank);
        text->SetText(isMaxRank ? std::string(row && row->IsMaxRank() ? MaxRankText : NoFurtherConditionText) : std::string());
    }
    if (auto* scroll = scrollMission.Get())
        scroll->Object().SetActive(!isMaxRank);
    if (row && !isMaxRank)
        CreateConditions(*row);
    // IsBonusFilled looks only at the flags, so the row is tested separately before it is
    // dereferenced.
    if (row && IsBonusFilled())
        FillBonus(*row, nowRank);
    UpdateContent();
}

// There is a bonus to show when a next rank can be previewed or a rank was just reached; only a
// plain opening at a rank without further conditions has none. Filling the lines and showing the
// page buttons both hang on this test and must keep agreeing.
bool EnhanceLevelCapDialog::IsBonusFilled() const { return !isMaxRank || (dialogData && dialogData->IsRankUp); }

// Appends the level row first and then the missions in the order of the rank row. Each panel is
// set up as it is made, because the sorting below asks it whether it is complete.
void EnhanceLevelCapDialog::CreateConditions(Data::WardaneRankData const& row)
{
    auto const& user = Data::DB::User();
    auto const level = row.NextRankPlayerLevel();
    // A level of 0 means the next rank asks for none, so it gets no row.
    if (level != 0) {
        auto const playerLevel = user && user->UserInfo ? user->UserInfo->Level() : 0;
        CreateRankUpMissionPanel("必要なプレイヤーLv." + std::to_string(level), playerLevel, level);
    }
    // This vector holds its own shared pointers, which keep the records alive while Setup is
    // handed a raw pointer to one of them.
    auto const records = user ? user->MissionNormalInfos() : std::vector<std::shared_ptr<Data::MissionInfo>>();
    if (auto const& missions = row.NextRankMissionDatas()) {
        for (auto const& mission : *missions) {
            if (!mission) {
                platform::Log::Warning("EnhanceLevelCapDialog: a next-rank mission of rank " + std::to_string(row.rank_id)
                    + " has no master row; left out");
                continue;
            }
            // A mission the player has no record of still gets its row: null is passed on, and the
            // panel counts it as a progress of 0.
            auto const found = std::find_if(records.begin(), records.end(),
                [&](auto const& record) { return record && record->MissionId() == mission->MissionId(); });
            CreateRankUpMissionPanel(*mission, found == records.end() ? nullptr : found->get());
        }
    }
    // Incomplete rows first, each group in its own order.
    std::stable_partition(rankUpMissionPanels.begin(), rankUpMissionPanels.end(),
        [](auto const& panel) { return panel && !panel->IsComplete(); });
    // The order of the panels is handed on as the order of the rows, so placing them has to come
    // after the sorting.
    if (auto* root = objMissionRoot.Get()) {
        std::vector<platform::engine::SceneObject*> rows;
        for (auto const& panel : rankUpMissionPanels)
            rows.push_back(panel ? &panel->Object() : nullptr);
        EditGearList::Place(*root, rows, { 1, 0.0f, RowHeight });
    }
    // The level row counts too: with it, two missions make 3 rows and stay fixed, while three make
    // 4 and scroll.
    if (auto* scroll = scrollMission.Get())
        scroll->SetVertical(rankUpMissionPanels.size() > scrollOverNum);
}

// Compares the current rank's row with a neighbour's, column by column. The same difference is
// read as a rise still to come in the preview and as a rise just gained after a rank-up.
void EnhanceLevelCapDialog::FillBonus(Data::WardaneRankData const& row, std::int32_t nowRank)
{
    bool const isRankUp = dialogData && dialogData->IsRankUp;
    // Both decorations belong to the step from a before value to an after value, and after a
    // rank-up no before value is shown.
    if (auto* object = objNowNextImage.Get())
        object->SetActive(!isRankUp);
    if (auto* object = objRedArrow.Get())
        object->SetActive(!isRankUp);
    // After a rank-up the rank before, otherwise the next one; a missing row
    // compares with the current one (no rise) rather than with nothing.
    auto const otherRank = isRankUp ? nowRank - 1 : nowRank + 1;
    auto other = RankRow(otherRank);
    if (!other) {
        platform::Log::Warning("EnhanceLevelCapDialog: no hero rank row for rank " + std::to_string(otherRank) + "; the bonus rises by 0");
        other = RankRow(row.rank_id);
    }
    // If the fallback finds nothing either, the row is compared with itself, which again gives a
    // rise of 0.
    auto const& compared = other ? *other : row;
    auto const& user = Data::DB::User();
    auto const hero = user ? user->WardaneInfo : nullptr;
    struct Totals {
        std::int32_t hp = 0, attack = 0, defense = 0, magic = 0, dexterity = 0;
    } totals;
    // Without a hero the totals stay 0, and the preview then shows no before value for the five
    // statuses.
    if (hero) {
        auto const status = hero->GetStatus();
        // The values follow the order of the members of Totals, with magic before dexterity; the
        // lines below have an order of their own.
        totals = { status.Hp, status.PhysicalAttack, status.PhysicalDefense, status.MagicalDefense, status.Dexterity };
    }
    // The target refers to the dialog's own reference, and the field names one column, so a single
    // loop can read that column from both rows.
    struct Line {
        platform::engine::Ref<EnhanceLevelCapStatus> const& target;
        EnhanceType type;
        std::int32_t total;
        std::int32_t Data::WardaneRankData::*field;
    };
    Line const lines[] = {
        { statusHp, EnhanceType::Hp, totals.hp, &Data::WardaneRankData::hp },
        { statusAtk, EnhanceType::PhysicalAttack, totals.attack, &Data::WardaneRankData::physical_attack },
        { statusDex, EnhanceType::Dexterity, totals.dexterity, &Data::WardaneRankData::dexterity },
        { statusDef, EnhanceType::PhysicalDefense, totals.defense, &Data::WardaneRankData::physical_defense },
        { statusMdef, EnhanceType::MagicalDefense, totals.magic, &Data::WardaneRankData::magical_defense },
        { statusEnhanceMax, EnhanceType::Hp, 0, &Data::WardaneRankData::enhance_cap },
    };
    for (auto const& line : lines) {
        auto* target = line.target.Get();
        if (!target)
            continue;
        // The cap is a property of the rank, not of the hero, so its current value comes from the
        // row. The Hp type and the total of 0 in its line only fill the places and are not read.
        bool const isCap = line.field == &Data::WardaneRankData::enhance_cap;
        auto const label = isCap ? StringExtensions::Resize(EnhanceCapLabel, EnhanceCapLabelSize) : ShortLabel(line.type);
        auto const current = row.*line.field;
        auto const otherValue = compared.*line.field;
        if (isRankUp) {
            // The hero's totals are taken as already holding the new rank, so they are shown
            // unchanged. A cap that rose from 5 to 10 gives 10 with a rise of 5, and the final 0
            // makes Setup hide the before value.
            target->Setup(label, isCap ? current : line.total, current - otherValue, 0);
        } else {
            // The preview takes the current rank's share out and puts the next one's in: for a cap
            // of 5 before a rank with 10, 5 + 10 - 5 = 10. A status starts from the hero's total,
            // so only the difference between the ranks may be added to it.
            auto const before = isCap ? current : line.total;
            target->Setup(label, before + otherValue - current, otherValue - current, before);
        }
    }
}

// Reads the flags and changes none of them, so it can run again after each flip.
void EnhanceLevelCapDialog::UpdateContent()
{
    if (auto* text = textNotice.Get())
        text->SetText(std::string(isShowCondition ? ConditionNotice : BonusNotice));
    if (auto* object = objCondition.Get())
        object->SetActive(isShowCondition);
    if (auto* object = objStatus.Get())
        object->SetActive(!isShowCondition);
    bool const paged = IsBonusFilled();
    // The first page has isShowCondition true for a plain opening and false after a rank-up. In
    // both cases the two flags differ on the first page and are equal on the second.
    bool const isRankUp = dialogData && dialogData->IsRankUp;
    // Next on the page the dialog opened with, back on the other.
    bool const onFirstPage = isRankUp != isShowCondition;
    if (auto* button = btnNext.Get())
        button->Object().SetActive(paged && onFirstPage);
    if (auto* button = btnBack.Get())
        button->Object().SetActive(paged && !onFirstPage);
}

// Serves both page buttons: with two pages, going on and going back are the same flip.
void EnhanceLevelCapDialog::OnNextBeforeButtonTapped()
{
    MenuAudio::Tap();
    isShowCondition = !isShowCondition;
    UpdateContent();
}

RankUpMissionPanel* EnhanceLevelCapDialog::CreateRankUpMissionPanel(std::string const& description, std::int32_t progress, std::int32_t maxProgress)
{
    auto* panel = CreateRankUpMissionPanel();
    if (panel)
        panel->Setup(description, progress, maxProgress);
    return panel;
}

RankUpMissionPanel* EnhanceLevelCapDialog::CreateRankUpMissionPanel(Data::MissionData const& mission, Data::MissionInfo const* missionInfo)
{
    auto* panel = CreateRankUpMissionPanel();
    if (panel)
        panel->Setup(mission, missionInfo);
    return panel;
}

// Adds the panel to the list while it is still blank; the two overloads fill it right after. If no
// panel could be made, nothing is added and the caller gets null.
RankUpMissionPanel* EnhanceLevelCapDialog::CreateRankUpMissionPanel()
{
    auto* panel = GetEngine().Instantiate<RankUpMissionPanel>(RankUpMissionPanel::ClassName, objMissionRoot.Get());
    if (panel)
        rankUpMissionPanels.emplace_back(panel);
    return panel;
}

void EnhanceLevelCapDialog::RegisterScene(platform::engine::Engine& engine)
{
    // Without a panel there is nothing to search, so the function stops and the references stay
    // empty.
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        using platform::assets::TemplateBinding;
        using platform::ui::Text;
        DialogLayout::Frame frame;
        auto& dialog = DialogLayout::Build<EnhanceLevelCapDialog>(e, frame);
        auto* root = frame.panel;
        if (!root)
            return;
        dialog.textUserName = TemplateBinding::Find<Text>(root, Bind::TextUserName);
        dialog.imgRankPlate = TemplateBinding::Find<platform::ui::Image>(root, Bind::ImgRankPlate);
        dialog.imgRankName = TemplateBinding::Find<platform::ui::Image>(root, Bind::ImgRankName);
        dialog.textNotice = TemplateBinding::Find<Text>(root, Bind::TextNotice);
        dialog.objCondition = TemplateBinding::Find(root, Bind::ObjCondition);
        dialog.scrollMission = TemplateBinding::Find<platform::ui::ScrollRect>(root, Bind::ScrollMission);
        dialog.objMissionRoot = TemplateBinding::Find(root, Bind::ObjMissionRoot);
        dialog.textRankMax = TemplateBinding::Find<Text>(root, Bind::TextRankMax);
        dialog.objStatus = TemplateBinding::Find(root, Bind::ObjStatus);
        dialog.objNowNextImage = TemplateBinding::Find(root, Bind::ObjNowNextImage);
        dialog.objRedArrow = TemplateBinding::Find(root, Bind::ObjRedArrow);
        // Bound turns each found row into a status component and passes a missing one on as null.
        dialog.statusHp = EnhanceLevelCapStatus::Bound(TemplateBinding::Find(root, Bind::StatusHp));
        dialog.statusAtk = EnhanceLevelCapStatus::Bound(TemplateBinding::Find(root, Bind::StatusAtk));
        dialog.statusDex = EnhanceLevelCapStatus::Bound(TemplateBinding::Find(root, Bind::StatusDex));
        dialog.statusDef = EnhanceLevelCapStatus::Bound(TemplateBinding::Find(root, Bind::StatusDef));
        dialog.statusMdef = EnhanceLevelCapStatus::Bound(TemplateBinding::Find(root, Bind::StatusMdef));
        dialog.statusEnhanceMax = EnhanceLevelCapStatus::Bound(TemplateBinding::Find(root, Bind::StatusEnhanceMax));
        // The handlers keep a plain pointer to the dialog, so they must not run once it has been
        // destroyed.
        auto* self = &dialog;
        dialog.btnBack = TemplateBinding::OnClick(root, Bind::BtnBack, [self] { self->OnNextBeforeButtonTapped(); });
        dialog.btnNext = TemplateBinding::OnClick(root, Bind::BtnNext, [self] { self->OnNextBeforeButtonTapped(); });
    });
}

}
