/*
 * Ties the shared enhancement entry to skill cards. The base class takes this class, the record,
 * the card icon and the response as template arguments, and the small accessors below map its
 * common names to the fields here. The skill's own part is its three texts and the request.
 */
#pragma once

#include "data/player/SkillInfo.h"
#include "data/player/SkillMixResponse.h"
#include "screens/edit/EnhanceIconBase.h"
#include "screens/parts/CardSkillIcon.h"

#include <array>
#include <string_view>

namespace Brenmar::Menu {

// A skill card's enhancement entry in the editing lists: make one with
// Create(engine, parent), then Setup(record, onEnhanced, onIconTapped, onIconPressed).
class EnhanceSkillIcon : public EnhanceIconBase<EnhanceSkillIcon, Data::SkillInfo, CardSkillIcon, Data::SkillMixResponse> {
public:
    static constexpr char const* ClassName = "EnhanceSkillIcon";
    static constexpr char const* TemplatePath = "Menu/EnhanceSkillIcon";
    struct Bind : EnhanceIconPaths {
        static constexpr std::string_view TextSkillName = "TextSkillName";
        static constexpr std::string_view TextSkillDetail = "TextSkillDetail";
        static constexpr std::string_view TextSkillActiveTime = "TextSkillActiveTime";
        // Holds the shared paths inherited from EnhanceIconPaths as well as the skill's own; a
        // path added above must be added here by hand.
        static constexpr std::array All { CardIconRoot, ButtonEnhance, TextEnhanceButton, Count, TextCount, TextSkillName, TextSkillDetail, TextSkillActiveTime };
    };

    // May be null; the text methods test it before each use and then show empty text.
    std::shared_ptr<Data::SkillInfo> SkillInfo;
    platform::engine::Ref<CardSkillIcon> SkillIcon;
    platform::engine::Ref<platform::ui::Button> buttonEnhance;
    platform::engine::Ref<platform::ui::Text> textSkillName;
    platform::engine::Ref<platform::ui::Text> textSkillDetail;
    platform::engine::Ref<platform::ui::Text> textSkillActiveTime;
    EnhancedCallback onEnhanced;

    // The skill's name once; its description and charge time ("{0}秒") at each draw.
    void BindTexts(platform::engine::SceneObject& root);
    void SetupTexts();
    void UpdateTexts();
    // The names the shared entry shape reads.
    std::shared_ptr<Data::SkillInfo>& Record() { return SkillInfo; }
    // Like its neighbours it returns a reference, so an assignment through it changes the field
    // itself.
    platform::engine::Ref<CardSkillIcon>& CardIcon() { return SkillIcon; }
    platform::engine::Ref<platform::ui::Button>& EnhanceButton() { return buttonEnhance; }
    EnhancedCallback& ScreenCallback() { return onEnhanced; }
    static void Enhance(Data::SkillInfo& record, std::function<void(Data::SkillMixResponse const&)> onCompleted);
    // The skill record carried by the response, handed on as it stands, without a null test.
    static std::shared_ptr<Data::SkillInfo> AnsweredRecord(Data::SkillMixResponse const& res) { return res.skl; }
};

}
