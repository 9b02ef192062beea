// Every template of the package builds, and every part that code binds by
// name path is in its template: a part renamed or moved in the package (or
// a path mistyped in the code) fails here, naming the template and the path,
// instead of leaving a screen silently unbound.

#include "battle/BattleConditionIcon.h"
#include "battle/BattleUnitIcon.h"
#include "battle/BattleScene.h"
#include "battle/BattleTemplateComponents.h"
#include "platform/assets/Asset.h"
#include "platform/assets/LocalStore.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/core/Log.h"
#include "platform/engine/GameService.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiTestScene.h"
#include "screens/connecting/AppliStorePromptDialog.h"
#include "screens/connecting/ConnectingMenu.h"
#include "raid/entry/RaidDescriptionDialog.h"
#include "raid/entry/RaidEntryDialog.h"
#include "raid/parts/RaidRecoveryStaminaDialog.h"
#include "raid/parts/RaidStaminaPanel.h"
#include "raid/reception/RaidMainMenu.h"
#include "raid/reception/RaidRankingRewardDialog.h"
#include "raid/spawn/RaidSpawnConfirmDialog.h"
#include "raid/spawn/RaidSpawnResultDialog.h"
#include "raid/boss/RaidBossDetailMenu.h"
#include "screens/result/BattleRaidResultDialog.h"
#include "raid/boss/RaidBossMenu.h"
#include "raid/boss/RaidQuestInfoDialog.h"
#include "raid/shop/RaidShopCellView.h"
#include "raid/shop/RaidShopDialog.h"
#include "raid/shop/RaidShopMenu.h"
#include "raid/shop/RaidShopScrollController.h"
#include "raid/help/RaidHelpListMenu.h"
#include "raid/help/RaidHelpScrollController.h"
#include "raid/history/RaidHistoryListMenu.h"
#include "raid/history/RaidHistoryScrollController.h"
#include "raid/ranking/RaidRankingCells.h"
#include "raid/ranking/RaidRankingMenu.h"
#include "raid/ranking/RaidRankingPanelController.h"
#include "raid/ranking/RaidRankingRewardCells.h"
#include "raid/ranking/RaidRankingRewardPanelController.h"
#include "raid/shop/ShopDialog.h"
#include "raid/shop/ShopIcon.h"
#include "raid/shop/ShopInfoDialog.h"
#include "raid/shop/ShopMenu.h"
#include "raid/box/TreasureBoxConfirmDialog.h"
#include "raid/box/TreasureBoxInfoPanel.h"
#include "raid/box/TreasureBoxMenu.h"
#include "raid/box/TreasureBoxResultMenu.h"
#include "screens/home/BonusUpDialog.h"
#include "screens/home/CostumeDialog.h"
#include "screens/home/CostumeIcon.h"
#include "screens/quest/QuestSkipDialog.h"
#include "screens/quest/RecoveryStaminaDialog.h"
#include "screens/quest/StaminaRecoveryItemInfoPanel.h"
#include "screens/home/HomeMenu.h"
#include "screens/opening/OpeningMenu.h"
#include "screens/other/EditFavoriteIconDialog.h"
#include "screens/other/ItemListMenu.h"
#include "screens/edit/EditPartyMenu.h"
#include "screens/edit/EditWardaneController.h"
#include "screens/edit/EditWardaneMenu.h"
#include "screens/edit/EditEquipMenu.h"
#include "screens/edit/SimpleParameter.h"
#include "screens/edit/EditSkillMenu.h"
#include "screens/edit/EnhanceInfoDialog.h"
#include "screens/edit/EnhanceEquipIcon.h"
#include "screens/edit/EnhanceResultDialog.h"
#include "screens/edit/EnhanceConfirmDialog.h"
#include "screens/edit/EnhanceStatusIcon.h"
#include "screens/edit/EnhanceLevelCapDialog.h"
#include "screens/edit/RankUpMissionPanel.h"
#include "screens/edit/EnhanceSkillIcon.h"
#include "screens/edit/EnhanceUnitIcon.h"
#include "screens/edit/StatusInfoDialog.h"
#include "screens/other/OptionDialog.h"
#include "screens/other/OtherMenu.h"
#include "screens/parts/CardEnemyIcon.h"
#include "screens/parts/CardTreasureBoxIcon.h"
#include "screens/quest/QuestInfoDialog.h"
#include "screens/parts/CardEquipIcon.h"
#include "screens/parts/CardFavoriteIcon.h"
#include "screens/parts/CardIconCommonInfoDialog.h"
#include "screens/parts/CardIconTemplates.h"
#include "screens/parts/CardItemIcon.h"
#include "screens/parts/CardSkillIcon.h"
#include "screens/parts/CardTrophyIcon.h"
#include "screens/parts/CardUnitIcon.h"
#include "screens/parts/MenuBarsLayout.h"
#include "screens/parts/ReceiveResultIcon.h"
#include "screens/parts/ScreenParts.h"
#include "screens/parts/DeckInfoPanel.h"
#include "screens/parts/DeckSelectInfoPanel.h"
#include "screens/parts/FarmMenu.h"
#include "screens/picturebook/EnemyInfoMenu.h"
#include "screens/picturebook/PictureBookCharacterIcon.h"
#include "screens/picturebook/PictureBookMenu.h"
#include "screens/picturebook/UnitInfoMenu.h"
#include "screens/presents/MailBoxDialog.h"
#include "screens/presents/MailInfoPanel.h"
#include "screens/presents/ReceiveReslultInfoPanel.h"
#include "screens/presents/ReceiveResultDialog.h"
#include "screens/missions/MissionMenu.h"
#include "screens/missions/MissionPanel.h"
#include "screens/quest/QuestPanelLayout.h"
#include "screens/ranking/RankingInfoPanel.h"
#include "screens/ranking/RankingMenu.h"
#include "screens/result/BattleOptionDialog.h"
#include "screens/result/BattleResultDialog.h"
#include "screens/result/BattleScoreResultDialog.h"
#include "screens/title/CreateUserDialog.h"
#include "screens/title/TitleMenu.h"
#include "screens/transfer/BackupCodeInputDialog.h"
#include "screens/transfer/BackupCodeOutputDialog.h"
#include "ui/DialogLayout.h"
#include "ui/DialogTemplate.h"
#include "ui/MenuControllerLayout.h"
#include "ui/MenuLayout.h"
#include "ui/MessageDialog.h"
#include "ui/PartTemplate.h"
#include "ui/TutorialDialog.h"
#include "ui/UserRankUpDialog.h"
#include "ui/WebViewDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Brenmar::Menu {
namespace {

// A template and the parts its code binds, by name path from the copy's root.
struct Bound {
    // Owned as a string and not a view, because some rows join their path at run time, such as a
    // TemplateFolder followed by "Normal", and that temporary is gone once the list is built. It
    // has to match the store's spelling character for character, since the listing test compares
    // the two with ==.
    std::string path;
    // Views of arrays that live elsewhere, so what a row points at must outlive the list; the
    // Bind::All constants do. An empty span, written {} in a row, means the template has to build
    // but no part is looked up in it.
    std::span<std::string_view const> parts;
};

// The folder and the class name are joined with nothing between them, so any separator must
// already end TemplateFolder. Converting the folder to std::string first makes the + a string
// concatenation and gives the row text of its own.
std::string Icon(char const* className) { return std::string(CardIconTemplates::TemplateFolder) + className; }

// Every template a screen, a dialog or one of their parts is built from.
std::vector<Bound> const& BoundTemplates()
{
    using Icons = CardIconTemplates::Bind;
    // Built on the first call and kept for the rest of the run, so the tests that read it share
    // one list. A path may stand in several rows when more than one class binds parts of the same
    // template: EditEquipMenu's path comes once with its own parts and once with
    // SimpleParameter's. Each row is checked on its own, so such parts need not be merged into one
    // array. A new template under "Menu/" needs a row here or the listing test fails.
    static std::vector<Bound> const bound {
        { MenuLayout::TemplatePath, MenuLayout::Bind::All },
        { DialogLayout::TemplatePath, DialogLayout::Bind::All },
        { MenuControllerLayout::TemplatePath, MenuControllerLayout::Bind::All },
        { MessageDialog::TemplatePath, MessageDialog::Bind::All },
        { TutorialDialog::TemplatePath, TutorialDialog::Bind::All },
        { WebViewDialog::TemplatePath, WebViewDialog::Bind::All },
        { UserRankUpDialog::TemplatePath, UserRankUpDialog::Bind::All },
        { DialogTemplate::TemplatePath, {} },
        { TitleMenu::TemplatePath, TitleMenu::Bind::All },
        { CreateUserDialog::TemplatePath, CreateUserDialog::Bind::All },
        { ConnectingMenu::TemplatePath, ConnectingMenu::Bind::All },
        { AppliStorePromptDialog::TemplatePath, AppliStorePromptDialog::Bind::All },
        { OpeningMenu::TemplatePath, OpeningMenu::Bind::All },
        { HomeMenu::TemplatePath, HomeMenu::Bind::All },
        { HomeMenu::BonusUpPanelPath, HomeMenu::BonusUpPanelBind::All },
        { BonusUpDialog::TemplatePath, BonusUpDialog::Bind::All },
        { RaidDescriptionDialog::TemplatePath, RaidDescriptionDialog::Bind::All },
        { RaidEntryDialog::TemplatePath, RaidEntryDialog::Bind::All },
        { RaidStaminaPanel::TemplatePath, RaidStaminaPanel::Bind::All },
        { RaidRecoveryStaminaDialog::TemplatePath, RaidRecoveryStaminaDialog::Bind::All },
        { RaidSpawnResultDialog::TemplatePath, RaidSpawnResultDialog::Bind::All },
        { RaidSpawnResultDialog::EffectTemplatePath, {} },
        { RaidSpawnConfirmDialog::TemplatePath, RaidSpawnConfirmDialog::Bind::All },
        { RaidBossMenu::TemplatePath, RaidBossMenu::Bind::All },
        { RaidQuestInfoDialog::TemplatePath, RaidQuestInfoDialog::Bind::All },
        { RaidBossDetailMenu::TemplatePath, RaidBossDetailMenu::Bind::All },
        { RaidDamageRankingCellView::TemplatePath, RaidDamageRankingCellView::Bind::All },
        { BattleRaidResultDialog::TemplatePath, BattleRaidResultDialog::Bind::All },
        { RaidMainMenu::TemplatePath, RaidMainMenu::Bind::All },
        { RaidRankingRewardDialog::TemplatePath, RaidRankingRewardDialog::Bind::All },
        { RaidRankingRewardDialog::CellTemplatePath, RaidRankingRewardResultCellView::Bind::All },
        { TreasureBoxMenu::TemplatePath, TreasureBoxMenu::Bind::All },
        { TreasureBoxInfoPanel::TemplatePath, TreasureBoxInfoPanel::Bind::All },
        { TreasureBoxConfirmDialog::TemplatePath, TreasureBoxConfirmDialog::Bind::All },
        { TreasureBoxResultMenu::TemplatePath, TreasureBoxResultMenu::Bind::All },
        { CostumeDialog::TemplatePath, CostumeDialog::Bind::All },
        { CostumeIcon::TemplatePath, CostumeIcon::Bind::All },
        { RecoveryStaminaDialog::TemplatePath, RecoveryStaminaDialog::Bind::All },
        { QuestSkipDialog::TemplatePath, QuestSkipDialog::Bind::All },
        { StaminaRecoveryItemInfoPanel::TemplatePath, StaminaRecoveryItemInfoPanel::Bind::All },
        { MenuBarsLayout::HeaderPath, MenuBarsLayout::HeaderBind::All },
        { MenuBarsLayout::FooterPath, MenuBarsLayout::FooterBind::All },
        { Icon(CardUnitIcon::ClassName), Icons::RankParts },
        { Icon(CardSkillIcon::ClassName), Icons::RankParts },
        { Icon(CardEquipIcon::ClassName), Icons::RankParts },
        { Icon(CardItemIcon::ClassName), Icons::ItemParts },
        { Icon(CardEnemyIcon::ClassName), Icons::FrameParts },
        { Icon(CardFavoriteIcon::ClassName), Icons::FrameParts },
        { Icon(CardTrophyIcon::ClassName), Icons::FrameParts },
        // The chapter information road.
        { Icon(CardTreasureBoxIcon::ClassName), Icons::FrameParts },
        { QuestInfoDialog::TemplatePath, QuestInfoDialog::Bind::All },
        { CardIconCommonInfoDialog::TemplatePath, CardIconCommonInfoDialog::Bind::All },
        { QuestPanelLayout::PanelPath, QuestPanelLayout::PanelBind::All },
        { QuestPanelLayout::MainQuestPanelPath, QuestPanelLayout::MainPageBind::All },
        { QuestPanelLayout::QuestInfoPanelPath, QuestPanelLayout::ChapterPageBind::All },
        { QuestPanelLayout::EventQuestCellViewPath, QuestPanelLayout::EventRowBind::All },
        { ScreenParts::OpeningEffectPath, {} },
        { BackupCodeInputDialog::TemplatePath, BackupCodeInputDialog::Bind::All },
        { BackupCodeOutputDialog::TemplatePath, BackupCodeOutputDialog::Bind::All },
        { PictureBookMenu::TemplatePath, PictureBookMenu::Bind::All },
        { PictureBookCharacterIcon::TemplatePath, PictureBookCharacterIcon::Bind::All },
        { UnitInfoMenu::TemplatePath, UnitInfoMenu::Bind::All },
        { EnemyInfoMenu::TemplatePath, EnemyInfoMenu::Bind::All },
        { FarmMenu::TemplatePath, FarmMenu::Bind::All },
        { DeckInfoPanel::TemplatePath, DeckInfoPanel::Bind::All },
        { DeckSelectInfoPanel::TemplatePath, DeckSelectInfoPanel::Bind::All },
        { RankingMenu::TemplatePath, RankingMenu::Bind::All },
        { RankingInfoPanel::TemplatePath, RankingInfoPanel::Bind::All },
        // The result family: after a quest and during the battle's pause.
        { BattleResultDialog::TemplatePath, BattleResultDialog::Bind::All },
        { BattleScoreResultDialog::TemplatePath, BattleScoreResultDialog::Bind::All },
        { BattleOptionDialog::TemplatePath, BattleOptionDialog::Bind::All },
        { BattleOptionDialog::LineTemplatePath, BattleOptionDialog::LineBind::All },
        { ReceiveResultIcon::TemplatePath, ReceiveResultIcon::Bind::All },
        { ReceiveResultDialog::TemplatePath, ReceiveResultDialog::Bind::All },
        { ReceiveReslultInfoPanel::TemplatePath, ReceiveReslultInfoPanel::Bind::All },
        { MailBoxDialog::TemplatePath, MailBoxDialog::Bind::All },
        { MailInfoPanel::TemplatePath, MailInfoPanel::Bind::All },
        // The missions.
        { MissionMenu::TemplatePath, MissionMenu::Bind::All },
        { MissionPanel::TemplatePath, MissionPanel::Bind::All },
        // The player's own settings.
        { OtherMenu::TemplatePath, OtherMenu::Bind::All },
        { ItemListMenu::TemplatePath, ItemListMenu::Bind::All },
        { OptionDialog::TemplatePath, OptionDialog::Bind::All },
        { EditFavoriteIconDialog::TemplatePath, EditFavoriteIconDialog::Bind::All },
        // The hero's editing screens.
        { EditWardaneMenu::TemplatePath, EditWardaneMenu::Bind::All },
        { EditWardaneController::TemplatePath, EditWardaneController::Bind::All },
        { EditSkillMenu::TemplatePath, EditSkillMenu::Bind::All },
        { EditEquipMenu::TemplatePath, EditEquipMenu::Bind::All },
        { EditEquipMenu::TemplatePath, SimpleParameter::Bind::All },
        { StatusInfoDialog::TemplatePath, StatusInfoDialog::Bind::All },
        { EnhanceInfoDialog::TemplatePath, EnhanceInfoDialog::Bind::All },
        // The party editor.
        { EditPartyMenu::TemplatePath, EditPartyMenu::Bind::All },
        { EditPartyMenu::TemplatePath, SimpleParameter::Bind::All },
        // The card enhancement entries and the effect after an enhancement.
        { EnhanceUnitIcon::TemplatePath, EnhanceUnitIcon::Bind::All },
        { EnhanceSkillIcon::TemplatePath, EnhanceSkillIcon::Bind::All },
        { EnhanceEquipIcon::TemplatePath, EnhanceEquipIcon::Bind::All },
        { EnhanceResultDialog::TemplatePath, EnhanceResultDialog::Bind::All },
        { EnhanceResultDialog::VfxBrenmarPath, {} },
        { EnhanceResultDialog::VfxCardRankPath, {} },
        // The hero's status enhancement and rank dialog.
        { EnhanceStatusIcon::TemplatePath, EnhanceStatusIcon::Bind::All },
        { EnhanceConfirmDialog::TemplatePath, EnhanceConfirmDialog::Bind::All },
        { EnhanceLevelCapDialog::TemplatePath, EnhanceLevelCapDialog::Bind::All },
        { RankUpMissionPanel::TemplatePath, RankUpMissionPanel::Bind::All },
        // The battle's scene and the cut-ins it places.
        { Battle::BattleScene::TemplatePath, Battle::BattleScene::Bind::All },
        { Battle::BattleScene::SingleCutinPath, {} },
        { Battle::BattleScene::DoubleCutinPath, {} },
        // The battle HUD's condition icon and unit skill button.
        { Battle::BattleConditionIcon::TemplatePath, Battle::BattleConditionIcon::Bind::All },
        { Battle::BattleUnitIcon::TemplatePath, Battle::BattleUnitIcon::Bind::All },
        // The two exchange shops: the item shop's rows, banners, products and dialogs, the raid shop's rows and count dialog.
        { ShopMenu::TemplatePath, ShopMenu::Bind::All },
        { ShopMenu::ProductTemplatePath, ShopMenu::ProductBind::All },
        { ShopMenu::BannerDotTemplatePath, {} },
        { ShopIcon::RowTemplatePath, ShopIcon::Bind::All },
        { ShopIcon::BannerTemplatePath, ShopIcon::BannerBind::All },
        { ShopInfoDialog::TemplatePath, ShopInfoDialog::Bind::All },
        { ShopDialog::TemplatePath, ShopDialog::Bind::All },
        { RaidShopMenu::TemplatePath, RaidShopMenu::Bind::All },
        { std::string(RaidShopScrollController::TemplateFolder) + "Normal", RaidShopCellView::Bind::All },
        { RaidShopDialog::TemplatePath, RaidShopDialog::Bind::All },
        // The help list and the battle history; both rows carry the boss half.
        { RaidHelpListMenu::TemplatePath, RaidHelpListMenu::Bind::All },
        { std::string(RaidHelpScrollController::TemplateFolder) + "Normal", RaidHelpCellView::Bind::All },
        { std::string(RaidHelpScrollController::TemplateFolder) + "Normal", RaidBossRow::Bind::All },
        { RaidHistoryListMenu::TemplatePath, RaidHistoryListMenu::Bind::All },
        { std::string(RaidHistoryScrollController::TemplateFolder) + "Normal", RaidHistoryCellView::Bind::All },
        { std::string(RaidHistoryScrollController::TemplateFolder) + "Normal", RaidBossRow::Bind::All },
        // The raid's standings: the screen with its two panels, the rows and the band rows with their slots.
        { RaidRankingMenu::TemplatePath, RaidRankingMenu::Bind::All },
        { RaidRankingMenu::TemplatePath, RaidRankingPanelController::Bind::All },
        { RaidRankingMenu::TemplatePath, RaidRankingRewardPanelController::Bind::All },
        { std::string(RaidRankingScrollController::TemplateFolder) + "Group", RaidGroupRankingCellView::Bind::All },
        { std::string(RaidRankingScrollController::TemplateFolder) + "GroupScore", RaidGroupScoreRankingCellView::Bind::All },
        { std::string(RaidRankingScrollController::TemplateFolder) + "Score", RaidGroupScoreRankingCellView::Bind::All },
        { std::string(RaidRankingScrollController::TemplateFolder) + "Score", RaidScoreRankingCellView::Bind::All },
        { std::string(RaidRankingRewardScrollController::TemplateFolder) + "Normal", RaidRankingRewardCellView::Bind::All },
        { std::string(RaidRankingRewardScrollController::TemplateFolder) + "Ranker", RaidRankingRewardCellView::Bind::All },
        { std::string(RaidRankingRewardScrollController::TemplateFolder) + "Ranker", RaidRankingRewardCellView::RankerBind::All },
    };
    // The reference stays valid after the return because the list is static; callers can loop over
    // it or hold it without copying the rows.
    return bound;
}

// Gives each test its own scene, since the test framework makes a new fixture object for every
// TEST_F. The tests do not remove the copies they build, so these gather under the scene's canvas
// root during one test but are not carried into the next.
class TemplateBindingsTest : public ::testing::Test {
protected:
    // Runs before the test body and after the scene member is constructed, so the engine exists
    // here and the setup is done before the first template is instantiated. The result of Find is
    // dropped: the call matters for its effect on the engine, not for the template it returns.
    TemplateBindingsTest()
    {
        // The readers of every room whose components the package's templates carry.
        PartTemplate::Find(scene.engine, MenuLayout::TemplatePath);
        // The battle's components are registered by a call of their own, on the same engine that
        // later builds the templates. BoundTemplates lists battle templates too, and the first
        // test builds whatever the package holds, so this must come before either loop.
        Battle::BattleTemplateComponents::Register(scene.engine);
    }

    // Looks the store up in this scene's engine, the one PartTemplate::Instantiate is also given,
    // so the listed paths and the built templates belong to the same engine. The caller gets a
    // reference and does not own the store.
    platform::assets::LocalStore& Store() { return platform::engine::GameService<platform::assets::LocalStore>(scene.engine); }

    // The errors logged while `build` ran.
    template<typename TBuild>
    std::vector<std::string> ErrorsOf(TBuild build)
    {
        // Held by reference, because the lines that `build` adds must show up in the very log that
        // is read afterwards.
        auto& log = scene.engine.Log();
        // Drops what was logged before, so that an error from the fixture's setup or from the
        // previous template is not charged to this one. The log belongs to the whole engine, so a
        // caller that still needs earlier lines must read them before calling this.
        log.Clear();
        // Runs right here, before the function returns, which is why callers may pass a lambda
        // that captures their locals by reference. What is logged after `build` has returned is
        // not part of the result.
        build();
        // Collects copies of the texts, so the result stays usable after the next call has cleared
        // the log.
        std::vector<std::string> errors;
        for (auto const& line : log.Lines()) {
            // Other levels are passed over: a build that logs two warnings and one error gives a
            // list of one, and a build with warnings alone gives an empty list.
            if (line.level == platform::LogLevel::Error)
                errors.push_back(line.text);
        }
        // Empty when nothing was logged at Error level, which does not prove that anything was
        // built; the caller has to check the built object separately.
        return errors;
    }

    // Holds the engine and the canvas root that the helpers and the tests work on. As a member it
    // is constructed before the constructor's body, which already uses its engine.
    platform::ui::UiTestScene scene;
};

// Starts from the package and not from BoundTemplates, so a template that no row names is built as
// well. It looks at the built object and at the log, but not at single parts; those are left to
// the next test.
TEST_F(TemplateBindingsTest, EveryTemplateOfThePackageBuildsWithoutAnError)
{
    // Kept in a variable because it is needed twice, for the check on emptiness and for the loop.
    auto const paths = Store().Paths(platform::assets::AssetKind::ObjectTemplate);
    // Without this an empty store would let the loop run zero times and the test pass with nothing
    // checked. ASSERT leaves the test at once, as there is nothing further to try.
    ASSERT_FALSE(paths.empty()) << "no package found";
    for (auto const& path : paths) {
        // Adds the path to any failure reported until the end of this pass of the loop, including
        // one raised by code called from here that does not know which template is being built.
        SCOPED_TRACE(path);
        // Declared outside the lambda because ErrorsOf returns the errors and not the object; the
        // lambda hands the object back by assigning this variable. It starts as null so that it
        // has a defined value before that.
        platform::engine::SceneObject* copy = nullptr;
        // The build goes through ErrorsOf so that each template is paired with its own errors. If
        // the first template logs one error and the second none, the second call gives an empty
        // list because the log was cleared in between.
        auto const errors = ErrorsOf([&] { copy = PartTemplate::Instantiate(scene.engine, path, scene.canvasRoot); });
        // EXPECT and not ASSERT: after a null result the loop below still prints the errors that
        // may explain it, and the remaining templates are still built. The check is separate from
        // the errors because a build could return null without logging one.
        EXPECT_NE(copy, nullptr) << "template '" << path << "' built nothing";
        // Each error becomes a failure of its own. A template that logs two errors and builds
        // nothing therefore gives three failures, one from the check above and two from here.
        for (auto const& error : errors)
            ADD_FAILURE() << "template '" << path << "': " << error;
    }
}

// Starts from the code's side: each row's template is built and its parts are then searched for in
// that copy. Errors logged during the build are not looked at here, since the test above covers
// them.
TEST_F(TemplateBindingsTest, EveryBoundPartIsInItsTemplate)
{
    // Rows are taken one by one even when they share a path, so EditPartyMenu's template is built
    // twice, once for its own parts and once for SimpleParameter's.
    for (auto const& bound : BoundTemplates()) {
        // A new copy for each row. The search below starts at this copy, so a part of the same
        // name in a copy left under the canvas root by an earlier row is not what is being asked
        // for.
        auto* copy = PartTemplate::Instantiate(scene.engine, bound.path, scene.canvasRoot);
        // The copy is dereferenced below, so a null must not get past this line. ASSERT ends the
        // whole test, which means that the rows after a missing template are not checked in that
        // run.
        ASSERT_NE(copy, nullptr) << "the package has no template '" << bound.path << "'";
        // A row with {} makes no pass through this loop; for it, the check above that the template
        // builds is the whole test.
        for (auto const part : bound.parts) {
            // An empty path has no name to search for and counts as found, without a call to Find.
            // Any other path has to lead to an object, and null means that the template and the
            // code disagree.
            bool const found = part.empty() || copy->Find(part) != nullptr;
            // EXPECT lets the loops go on, so one run names every missing part it reaches. If a
            // row binds three parts and two were renamed, two failures appear, each with the
            // template and the part.
            EXPECT_TRUE(found) << "template '" << bound.path << "' has no part '" << part << "'";
        }
    }
}

// A screen's template that no code lists here would escape the check above.
TEST_F(TemplateBindingsTest, EveryMenuTemplateIsListedWithItsBoundParts)
{
    // Bound by reference to the shared list, so the rows and their strings are not copied.
    auto const& bound = BoundTemplates();
    // Goes the opposite way from the test before: from the package's paths to the list, which is
    // how a template that nobody listed comes to light. An empty package would pass here, but it
    // fails the first test.
    for (auto const& path : Store().Paths(platform::assets::AssetKind::ObjectTemplate)) {
        // The slash is part of the prefix and the match is exact in case and position: "Menu/Some"
        // is checked, while "MenuSome" and "Other/Menu/Some" are skipped. Skipped templates are
        // still built by the first test.
        if (!path.starts_with("Menu/"))
            continue;
        // Compares whole paths, so a row for "Menu/Some" does not cover "Menu/SomeMore". The first
        // match is enough, which makes repeated rows harmless, and a row with no parts counts as
        // listed too. Whether the listed parts exist is for the test before to say.
        bool const listed = std::any_of(bound.begin(), bound.end(), [&](Bound const& each) { return each.path == path; });
        // Every unlisted template is reported in the same run. What settles a failure is a row in
        // BoundTemplates with this exact path and the parts the code binds, or {} if it binds
        // none.
        EXPECT_TRUE(listed) << "template '" << path << "' is not listed with the parts its code binds";
    }
}

}
}
