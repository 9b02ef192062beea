/*
 * Declares a dialog that raises one hero status by one or more levels in a single confirmation,
 * together with the data object it is opened with. The data keeps the starting row and the rows to
 * choose from, and answers the questions of cost, effect and limit. The dialog keeps references to
 * its template's parts and the figures it works with. The player's steps move a target level, and
 * OK stores it where SelectLevel can read it.
 */
#pragma once

#include "data/Forward.h"
#include "data/master/EnhanceType.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Forward.h"
#include "ui/DialogBase.h"
#include "ui/DialogDataBase.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Brenmar::Data {
// Forward declarations are enough, since this header only names these types in references and
// shared_ptrs; code that reads a row or a hero needs the full definition.
class EnhanceData;
class WardaneInfo;
}

namespace Brenmar::Menu {

// DialogBase takes this type as a template argument before its definition further down, so the
// base has to work with it still incomplete.
class EnhanceConfirmDialogData;

// A hero status's enhancement: the player steps the target level between
// the next level and the limit, sees the cost against the owned material
// and the total before and after, and confirms; after the enhancement the
// same dialog shows the level and total reached, with only Close.
class EnhanceConfirmDialog : public DialogBase<EnhanceConfirmDialog, EnhanceConfirmDialogData> {
public:
    static constexpr char const* ClassName = "EnhanceConfirmDialog";
    static constexpr char const* TemplatePath = "Menu/EnhanceConfirmDialog";
    // Slash-separated paths into the template. A nested part repeats its parent's path, so moving
    // ObjectCurrentChangeArea means changing the two texts and two buttons under it as well.
    struct Bind {
        static constexpr std::string_view ObjectLibon = "ObjectLibon";
        static constexpr std::string_view ImageIcon = "Contents/ImageIcon";
        static constexpr std::string_view TextMyLevel = "Contents/TextMyLevel";
        static constexpr std::string_view ObjectCurrentChangeArea = "Contents/ObjectCurrentChangeArea";
        static constexpr std::string_view TextCurrentLevel = "Contents/ObjectCurrentChangeArea/TextCurrentLevel";
        static constexpr std::string_view TextCurrentLevelRed = "Contents/ObjectCurrentChangeArea/TextCurrentLevelRed";
        static constexpr std::string_view ButtonNextLevel = "Contents/ObjectCurrentChangeArea/ButtonNextLevel";
        static constexpr std::string_view ButtonBackLevel = "Contents/ObjectCurrentChangeArea/ButtonBackLevel";
        static constexpr std::string_view TextEnahanceLevelMax = "Contents/TextEnahanceLevelMax";
        static constexpr std::string_view TextStatus = "Contents/TextStatus";
        static constexpr std::string_view TextEnhanceTypeName = "Contents/TextEnhanceTypeName";
        static constexpr std::string_view TextBeforePatrameter = "Contents/TextBeforePatrameter";
        static constexpr std::string_view TextArrow = "Contents/TextArrow";
        static constexpr std::string_view TextAfterPatrameter = "Contents/TextAfterPatrameter";
        static constexpr std::string_view TextAddDiffPatrameter = "Contents/TextAddDiffPatrameter";
        static constexpr std::string_view TextItemQuantity = "Contents/TextItemQuantity";
        static constexpr std::string_view TextNowEnhanceMaterial = "Contents/TextNowEnhanceMaterial";
        static constexpr std::string_view TextMaterialCostCount = "Contents/TextMaterialCostCount";
        static constexpr std::string_view TextMaterialCostCountRed = "Contents/TextMaterialCostCountRed";
        static constexpr std::string_view ButtonOK = "Buttons/ButtonOK";
        static constexpr std::string_view ButtonCancel = "Buttons/ButtonCancel";
        static constexpr std::string_view ButtonClose = "Buttons/ButtonClose";
        // Kept by hand beside the constants: the array's size is deduced from this list, 22
        // entries now, so a path left out here still compiles.
        static constexpr std::array All { ObjectLibon, ImageIcon, TextMyLevel, ObjectCurrentChangeArea, TextCurrentLevel, TextCurrentLevelRed,
            ButtonNextLevel, ButtonBackLevel, TextEnahanceLevelMax, TextStatus, TextEnhanceTypeName, TextBeforePatrameter, TextArrow,
            TextAfterPatrameter, TextAddDiffPatrameter, TextItemQuantity, TextNowEnhanceMaterial, TextMaterialCostCount, TextMaterialCostCountRed,
            ButtonOK, ButtonCancel, ButtonClose };
    };
    static constexpr float CountSeconds = 0.15f;
    // Says that this is the highest level the enhancement can reach.
    static constexpr std::string_view LevelMaxNotice = "※強化可能最大Lvです。";

    // The hero's current total of one status.
    static std::int32_t StatusSum(Data::WardaneInfo const& hero, Data::EnhanceType type);

    // Refs do not keep a part alive, so Get() has to be checked for null before use.
    platform::engine::Ref<platform::engine::SceneObject> objectLibon;
    platform::engine::Ref<platform::ui::Image> imageIcon;
    platform::engine::Ref<platform::ui::Text> textMyLevel;
    platform::engine::Ref<platform::ui::Text> textCurrentLevel;
    platform::engine::Ref<platform::ui::Text> textCurrentLevelRed;
    platform::engine::Ref<platform::ui::Text> textEnahanceLevelMax;
    platform::engine::Ref<platform::ui::Text> textStatus;
    platform::engine::Ref<platform::ui::Text> textEnhanceTypeName;
    platform::engine::Ref<platform::ui::Text> textBeforePatrameter;
    platform::engine::Ref<platform::ui::Text> textArrow;
    platform::engine::Ref<platform::ui::Text> textAfterPatrameter;
    platform::engine::Ref<platform::ui::Text> textAddDiffPatrameter;
    platform::engine::Ref<platform::ui::Text> textItemQuantity;
    platform::engine::Ref<platform::ui::Text> textNowEnhanceMaterial;
    platform::engine::Ref<platform::ui::Text> textMaterialCostCount;
    platform::engine::Ref<platform::ui::Text> textMaterialCostCountRed;
    platform::engine::Ref<platform::engine::SceneObject> objectCurrentChangeArea;
    platform::engine::Ref<platform::ui::Button> buttonNextLevel;
    platform::engine::Ref<platform::ui::Button> buttonBackLevel;
    platform::engine::Ref<platform::ui::Button> buttonOK;
    platform::engine::Ref<platform::ui::Button> buttonCancel;
    platform::engine::Ref<platform::ui::Button> buttonClose;

    std::int32_t sumState = 0;
    std::int32_t enhanceMaterialCount = 0;
    std::int32_t enhanceCost = 0;
    std::int32_t currentLevel = 0;
    std::int32_t preCost = 0;
    bool hasEnhance = false;

    // The level confirmed with OK; 0 before.
    std::int32_t SelectLevel() const { return m_selectLevel; }

    void OnOpen() override;
    // Next and Back move the target between BaseLevel() + 1 and LevelLimit(). With base level 3, a
    // rank cap of 10 and rows ending at level 8, it can go from 4 to 8; with the base already at
    // the limit there is no level to step to.
    void OnNextButtonTapped();
    void OnBackButtonTapped();
    // OK: keeps the target level and closes as confirmed.
    void OnSetCurrentLevel();
    void OnCancelButtonTapped();
    void DialogAreaFormat();
    void RiseStatusSum();
    void UpdateEnhanceParameters();

    static void RegisterScene(platform::engine::Engine& engine);

private:
    // Written inside the class alone, as only a getter is public. 0 stands for nothing confirmed
    // and cannot be mistaken for a target, which lies above the base level.
    std::int32_t m_selectLevel = 0;
    std::array<platform::tween::TweenHandle, 4> m_counts;
};

class EnhanceConfirmDialogData : public DialogDataBase {
public:
    // Takes both by value and moves them in, so a caller that passes temporaries pays for no copy
    // of the vector. The rows themselves stay shared with their other holders.
    EnhanceConfirmDialogData(std::shared_ptr<Data::EnhanceData> baseEnhanceData, std::vector<std::shared_ptr<Data::EnhanceData>> enhanceDatas,
        bool isEnhanceDialog)
        : BaseEnhanceData(std::move(baseEnhanceData))
        , EnhanceDatas(std::move(enhanceDatas))
        , IsEnhanceDialog(isEnhanceDialog)
    {
    }

    std::shared_ptr<Data::EnhanceData> BaseEnhanceData;
    // The lookups below take a type along with a level because rows are searched by both. A cost
    // counts the rows from the base level up to, but not including, the target: from 3 to 5, with
    // next_rank 10 at level 3 and 20 at level 4, it is 30, and from 3 to 3 it is 0.
    std::vector<std::shared_ptr<Data::EnhanceData>> EnhanceDatas;
    bool IsEnhanceDialog { true };

    std::string BaseAssetId() const;
    std::int32_t BaseLevel() const;
    Data::EnhanceType BaseEnhanceType() const;
    std::int32_t BaseEffectPower() const;
    // The cap of the hero's current rank, read on every use; 0 without its row.
    std::int32_t LevelCap() const;
    // How far the target may go: the cap, but never past the type's last row.
    std::int32_t LevelLimit() const;

    // The sum of `next_rank` over the type's rows in [baseLevel, currentLevel).
    std::int32_t GetEnhanceCost(Data::EnhanceType enhanceType, std::int32_t baseLevel, std::int32_t currentLevel) const;
    // The `effect_power` at that level; 0 without its row.
    std::int32_t GetEffectPower(Data::EnhanceType enhanceType, std::int32_t targetLevel) const;
};

}
