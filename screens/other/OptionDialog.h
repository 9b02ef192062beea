#pragma once

#include "foundation/inhouse/Forward.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "ui/DialogBase.h"
#include "ui/DialogDataBase.h"

#include <array>
#include <string>
#include <string_view>

namespace Brenmar::Menu {

class CardFavoriteIcon;
class OptionDialogData;

// The player information dialog: the user id (copied on a tap), rank,
// favourite icon (which opens the chooser), gems and recycle points, and the
// settings: nickname, the three volumes and vibration. Vibration is stored
// at once; the volumes are stored and a changed nickname sent when it
// closes, which a blank nickname refuses.
class OptionDialog : public DialogBase<OptionDialog, OptionDialogData> {
public:
    static constexpr char const* ClassName = "OptionDialog";
    static constexpr char const* TemplatePath = "Menu/OptionDialog";
    // The parts bound by name path in a copy of the template.
    struct Bind {
        static constexpr std::string_view TextUserId = "OptionContents/TextUserId";
        static constexpr std::string_view ButtonCopyUserId = "OptionContents/ButtonCopyUserId";
        static constexpr std::string_view TextRankName = "OptionContents/TextRankName";
        static constexpr std::string_view ImageRankPlate = "OptionContents/ImageRankPlate";
        static constexpr std::string_view ButtonRank = "OptionContents/ButtonRankDialog";
        static constexpr std::string_view FavoriteIconRoot = "OptionContents/FavoriteIconRoot";
        static constexpr std::string_view ButtonIconChange = "OptionContents/ButtonIconChange";
        static constexpr std::string_view InputUserName = "OptionContents/InputUserName";
        static constexpr std::string_view TextRecyclePointName = "OptionContents/TextRecyclePointName";
        static constexpr std::string_view TextRecyclePoint = "OptionContents/TextRecyclePoint";
        static constexpr std::string_view TextGemCount = "OptionContents/TextGemCount";
        static constexpr std::string_view SliderBgm = "OptionContents/SliderBgm";
        static constexpr std::string_view SliderSe = "OptionContents/SliderSe";
        static constexpr std::string_view SliderVoice = "OptionContents/SliderVoice";
        static constexpr std::string_view ToggleVibration = "OptionContents/ToggleVibration";
        static constexpr std::string_view ButtonClose = "OptionContents/ButtonClose";
        static constexpr std::array All { TextUserId, ButtonCopyUserId, TextRankName, ImageRankPlate, ButtonRank, FavoriteIconRoot,
            ButtonIconChange, InputUserName, TextRecyclePointName, TextRecyclePoint, TextGemCount, SliderBgm, SliderSe, SliderVoice,
            ToggleVibration, ButtonClose };
    };
    static constexpr char const* BlankNameText = "ユーザー名を空白では登録できません";
    static constexpr char const* CopiedText = "ユーザーIDをコピーしました。";

    platform::engine::Ref<Pellorin::SliderExtensions> sliderSe;
    platform::engine::Ref<Pellorin::SliderExtensions> sliderBgm;
    platform::engine::Ref<Pellorin::SliderExtensions> sliderVoice;
    platform::engine::Ref<platform::ui::Text> textUserId;
    platform::engine::Ref<platform::ui::Text> textRecyclePointName;
    platform::engine::Ref<platform::ui::Text> textRecyclePoint;
    platform::engine::Ref<platform::ui::Text> textGemCount;
    platform::engine::Ref<platform::ui::InputField> inputUserName;
    platform::engine::Ref<platform::ui::Toggle> toggleVibration;
    platform::engine::Ref<platform::ui::Text> textRankName;
    platform::engine::Ref<platform::ui::Image> imgRankPlate;
    platform::engine::Ref<platform::engine::SceneObject> favoriteIconRoot;
    std::string firstUserName;
    std::string editUserName;
    platform::engine::Ref<CardFavoriteIcon> favoriteIcon;

    // Whether a nickname may be kept: something is left once the white space around it goes.
    static bool IsNameAllowed(std::string_view name);
    // The gem line: "350個 (有償: 50 / 無償: 300)".
    static std::string GemCountText(std::int32_t total, std::int32_t paid, std::int32_t free);

    DialogTransition Transition() const override { return DialogTransition::Fade; }
    void OnOpen() override;
    void OnClosed() override;
    void OnCloseCancel() override;

    void OnCopyUserIdButtonTapped();
    void OnRankDialogButtonTapped();
    void OnIconChangeButtonTapped();

    static void RegisterScene(platform::engine::Engine& engine);

private:
    void SetupProfile();
    void SetupFavoriteIcon();
    void SetupSettings();
    void SetupHoldings();
    void OnUserNameEndEdit(std::string const& text);
};

class OptionDialogData : public DialogDataBase { };

}
