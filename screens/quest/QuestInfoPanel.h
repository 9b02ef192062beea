#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"

#include <functional>
#include <memory>

namespace Brenmar::Data {
class QuestChapterData;
class QuestChapterInfo;
}

namespace Brenmar::Menu {

// One chapter page of the quest menu: its name, stamina cost, picture, the
// new and clear marks, the score rank and, once cleared, the auto-battle
// choice (greyed for a boss chapter); a tap hands the page to the panel.
class QuestInfoPanel : public platform::engine::Component {
public:
    static constexpr char const* CostFormat = "消費スタミナ: {0}";
    static constexpr char const* AutoBattleLabel = "AUTO";
    static constexpr char const* AutoBattleRefusedLabel = "不可";

    platform::engine::Ref<platform::ui::Text> textName;
    platform::engine::Ref<platform::ui::Text> textCost;
    platform::engine::Ref<platform::ui::Image> imageChapter;
    platform::engine::Ref<platform::engine::SceneObject> imageQuestNew;
    platform::engine::Ref<platform::engine::SceneObject> imageQuestClear;
    platform::engine::Ref<platform::ui::Toggle> isAutoBattle;
    platform::engine::Ref<platform::ui::Image> imgAutoBattle;
    platform::engine::Ref<platform::ui::Text> textAutoBattle;
    platform::engine::Ref<platform::engine::SceneObject> imageCondition;
    platform::engine::Ref<platform::ui::Image> scoreRankImage;

    std::shared_ptr<Data::QuestChapterInfo> ChapterInfo;
    std::shared_ptr<Data::QuestChapterData> ChapterData;
    std::function<void(QuestInfoPanel*)> onPanelSelected;
    // Whether the page takes a change of its toggle now (not during a menu change); always without one.
    std::function<bool()> isChangeAccepted;

    QuestInfoPanel* Setup(std::shared_ptr<Data::QuestChapterInfo> chapterInfo, std::function<void(QuestInfoPanel*)> onSelected);
    void OnInfoPanelButtonTapped();
    // The toggle's change: the chapter joins or leaves the player's auto-battle list.
    void OnAutoBattleChanged(bool isOn);
    bool IsAutoBattle() const;

private:
    void SetupAutoBattle();
    void SetupScoreRank();
};

}
