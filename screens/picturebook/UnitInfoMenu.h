/*
 * Declares the unit detail screen together with the map of its template. Bind holds the paths that
 * RegisterScene resolves once into the Ref members, and the lifecycle methods and tap handlers
 * then work only through those members. Data comes in through StartMenu, which sets the unit
 * record, the unload callback and, when loading ends, the voice clip. The two flags hold the view
 * state, and each is applied by one method: ChangeDescription for the text panels and
 * SetFocusUnitImage for the zoom.
 */
#pragma once

#include "screens/parts/Forward.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Sprite.h"
#include "ui/MenuBase.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brenmar::Menu {

// The unit detail screen: name, level, rarity, skill, ability, profile,
// the portrait with its zoom, and the unit's voice. A template record (a
// unit the player never owned) shows as a silhouette at level 1, silent.
class UnitInfoMenu : public MenuBase {
public:
    static constexpr char const* ClassName = "UnitInfoMenu";
    // Path of the template that RegisterScene copies into the menu's contents.
    static constexpr char const* TemplatePath = "Menu/UnitInfoMenu";
    // The parts bound by name path in a copy of the template. The rarity
    // pictures are the sprites of the images under RarityMarks and
    // RarityBackGrouds, rarity 1 first.
    struct Bind {
        // These names must match the objects in the template exactly, as a part is found by its
        // path from the root of the copy. Renaming an object there means changing the string here.
        static constexpr std::string_view RarityMarks = "RarityMarks";
        static constexpr std::string_view RarityBackGrouds = "RarityBackGrouds";
        // Lies outside Information, unlike the rarity mark, so hiding that panel for the zoom does
        // not hide this picture with it.
        static constexpr std::string_view ImageRarityBackGround = "ImageRarityBackGround";
        static constexpr std::string_view ImageUnitStanding = "ImageUnitStanding";
        static constexpr std::string_view ButtonFocusUnitImage = "ButtonFocusUnitImage";
        static constexpr std::string_view ButtonUnfocusUnitImage = "ButtonUnfocusUnitImage";
        // The slider and both focus buttons lie outside Information, since they must be usable
        // while that panel is inactive.
        static constexpr std::string_view SliderZoom = "SliderZoom";
        // Parent of the parts below; switching this one object off clears the texts and their
        // buttons away for the zoom.
        static constexpr std::string_view Information = "Information";
        static constexpr std::string_view ImageRariyMark = "Information/ImageRariyMark";
        static constexpr std::string_view TextUnitName = "Information/TextUnitName";
        static constexpr std::string_view TextLevelLabel = "Information/TextLevelLabel";
        static constexpr std::string_view TextUnitLevel = "Information/TextUnitLevel";
        // This button and the next have no member: only their click handlers are attached, and
        // their state is not changed later.
        static constexpr std::string_view ButtonVoicePlay = "Information/ButtonVoicePlay";
        static constexpr std::string_view ButtonChangeDescription = "Information/ButtonChangeDescription";
        static constexpr std::string_view CharacterInfoBaseLine = "Information/CharacterInfoBaseLine";
        // Holds the skill and ability texts, while the profile text is under DescriptionInfo.
        static constexpr std::string_view CharacterInfo = "Information/CharacterInfo";
        static constexpr std::string_view TextSkillLabel = "Information/CharacterInfo/TextSkillLabel";
        static constexpr std::string_view TextSkillName = "Information/CharacterInfo/TextSkillName";
        static constexpr std::string_view TextSkillCountLabel = "Information/CharacterInfo/TextSkillCountLabel";
        static constexpr std::string_view TextSkillEmbedded = "Information/CharacterInfo/TextSkillEmbedded";
        static constexpr std::string_view TextSkillCount = "Information/CharacterInfo/TextSkillCount";
        static constexpr std::string_view TextSkillDescription = "Information/CharacterInfo/TextSkillDescription";
        static constexpr std::string_view TextSpecialAbilityLabel = "Information/CharacterInfo/TextSpecialAbilityLabel";
        static constexpr std::string_view TextSpecialAbility = "Information/CharacterInfo/TextSpecialAbility";
        static constexpr std::string_view DescriptionInfo = "Information/DescriptionInfo";
        static constexpr std::string_view TextDescriptionLabel = "Information/DescriptionInfo/TextDescriptionLabel";
        static constexpr std::string_view TextDescription = "Information/DescriptionInfo/TextDescription";
        // Lists each path above once. It is kept by hand, so a new path has to be added here too;
        // the array size follows by deduction.
        static constexpr std::array All { RarityMarks, RarityBackGrouds, ImageRarityBackGround, ImageUnitStanding, ButtonFocusUnitImage,
            ButtonUnfocusUnitImage, SliderZoom, Information, ImageRariyMark, TextUnitName, TextLevelLabel, TextUnitLevel, ButtonVoicePlay,
            ButtonChangeDescription, CharacterInfoBaseLine, CharacterInfo, TextSkillLabel, TextSkillName, TextSkillCountLabel,
            TextSkillEmbedded, TextSkillCount, TextSkillDescription, TextSpecialAbilityLabel, TextSpecialAbility, DescriptionInfo,
            TextDescriptionLabel, TextDescription };
    };
    static constexpr char const* VoiceIdFormat = "Audio_Voice_Unit_{0}_200";

    // Inside the class this function hides the class template of the same name, which is why the
    // type is written with its full namespace.
    static Brenmar::Menu::MenuInfo<UnitInfoMenu> MenuInfo() { return Brenmar::Menu::MenuInfo<UnitInfoMenu>(false); }
    // Either callback may be left empty. The record is shared with the caller, so later changes to
    // it are seen by both.
    static void StartMenu(std::shared_ptr<Data::UnitInfo> unitInfo, LoadedCallback onLoaded = {}, Action onUnloaded = {});
    static void RegisterScene(platform::engine::Engine& engine);
    // The entry of `pictures` for a rarity of 1 to 4; none outside, or when the list is short.
    static std::optional<platform::ui::Sprite> RarityPicture(std::vector<platform::ui::Sprite> const& pictures, std::int32_t rarity);

    // Index 0 is rarity 1. The list is empty when its template node is missing, and RarityPicture
    // then returns nothing.
    std::vector<platform::ui::Sprite> rarityMarks;
    std::vector<platform::ui::Sprite> rarityBackGrouds;
    // This and the following references stay empty when the template lacks the part, so test Get()
    // before use.
    platform::engine::Ref<platform::ui::Image> imageRariyMark;
    platform::engine::Ref<platform::ui::Image> imageRarityBackGround;
    platform::engine::Ref<platform::ui::Image> imageUnitStanding;
    platform::engine::Ref<platform::ui::Text> textUnitName;
    platform::engine::Ref<platform::ui::Text> textLevelLabel;
    platform::engine::Ref<platform::ui::Text> textUnitLevel;
    platform::engine::Ref<platform::ui::Text> textDescriptionLabel;
    platform::engine::Ref<platform::ui::Text> textDescription;
    platform::engine::Ref<platform::engine::SceneObject> goCharacterInfoBaseLine;
    platform::engine::Ref<platform::engine::SceneObject> goInformation;
    platform::engine::Ref<platform::engine::SceneObject> goCharacterInfo;
    platform::engine::Ref<platform::engine::SceneObject> goDescriptionInfo;
    platform::engine::Ref<platform::ui::Text> textSkillLabel;
    platform::engine::Ref<platform::ui::Text> textSkillName;
    platform::engine::Ref<platform::ui::Text> textSkillCountLabel;
    platform::engine::Ref<platform::ui::Text> textSkillEmbedded;
    platform::engine::Ref<platform::ui::Text> textSkillCount;
    platform::engine::Ref<platform::ui::Text> textSkillDescription;
    platform::engine::Ref<platform::ui::Text> textSpecialAbilityLabel;
    platform::engine::Ref<platform::ui::Text> textSpecialAbility;
    platform::engine::Ref<platform::ui::Button> buttonFocusUnitImage;
    platform::engine::Ref<platform::ui::Button> buttonUnfocusUnitImage;
    platform::engine::Ref<platform::ui::Slider> sliderZoom;
    // True shows the skill and ability panel, false the profile. OnLoaded sets it back to true.
    bool isCharacterInfo { true };
    // Also records whether this screen has hidden the header and back button, so change it only
    // through SetFocusUnitImage.
    bool isFocusUnitImage { false };
    // May be null if the screen was opened without a record; the methods check for that.
    std::shared_ptr<Data::UnitInfo> unitInfo;
    // Null until the load started by LoadVoice answers, and for a template record it stays null,
    // which keeps the screen silent.
    platform::audio::ClipPtr audioClip;
    // Run by OnUnload, which moves it out of the member first.
    Action onUnloaded;

    void OnLoaded() override;
    void OnUnload() override;
    void OnEnterEnd() override;
    void OnLeaveStart() override;
    bool HasMenuFooter() const override { return false; }
    std::string ScreenName() const override { return "キャラ詳細"; }

    void OnVoicePlayButtonTapped();
    void OnChangeDescriptionButtonTapped();
    // Can be called again with the same value: the scale is reset each time, but leaving focus
    // restores the header only after a real focus.
    void SetFocusUnitImage(bool isFocus);
    void ChangeDescription();

private:
    void LoadVoice();
    void PlayVoice();
};

}
