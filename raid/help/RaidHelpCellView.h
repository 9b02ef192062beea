#pragma once

#include "data/Forward.h"
#include "platform/engine/Component.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Sprite.h"
#include "raid/help/RaidBossRow.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Brenmar::Data {
class HelpRaidBossInfo;
class RaidPlayerInfo;
}

namespace Brenmar::Menu {

enum class RaidHelpCellTypes : std::int32_t {
    Normal = 0,
};

// One row of the help list.
struct RaidHelpCellData {
    static constexpr float DefaultCellSize = 340.0f;

    RaidHelpCellTypes CellType { RaidHelpCellTypes::Normal };
    float cellSize { DefaultCellSize };
    std::shared_ptr<Data::HelpRaidBossInfo> HelpRaidBossInfo;

    float CellSize() const { return cellSize; }
    std::string_view Kind() const { return "Normal"; }
};

// A help row: another player's boss, its state and HP, its owner, the time
// left before it escapes (ticking each second), and the button's face: chase
// once the player has dealt damage, else go help.
class RaidHelpCellView : public platform::engine::Component {
public:
    struct Bind {
        static constexpr std::string_view EscapeTimeText = "EscapeTimeText";
        static constexpr std::string_view OwnerText = "OwnerText";
        static constexpr std::string_view ButtonImage = "CellButton";
        static constexpr std::string_view GoHelpFace = "Faces/GoHelp";
        static constexpr std::string_view ChaseFace = "Faces/Chase";
        static constexpr std::array All { EscapeTimeText, OwnerText, GoHelpFace, ChaseFace };
    };
    static constexpr char const* EscapePrefix = "逃亡まで ";
    static constexpr float CountDownSeconds = 1.0f;
    using CellButtonClickedDelegate = std::function<void(std::int64_t raidBossUniqueId)>;

    // The row's view on a copy of its template, parts bound once.
    static RaidHelpCellView& On(platform::engine::SceneObject& view);
    // "逃亡まで " and the time left; empty once the escape has come.
    static std::string EscapeText(std::int32_t remainSeconds);

    CellButtonClickedDelegate onCellButtonClicked;
    platform::engine::Ref<platform::ui::Text> escapeTimeText;
    platform::engine::Ref<platform::ui::Text> ownerText;
    platform::engine::Ref<platform::ui::Image> buttonImage;
    // Read from the template's two hidden faces.
    std::optional<platform::ui::Sprite> goHelpSprite;
    std::optional<platform::ui::Sprite> chaseSprite;
    RaidBossRow boss;
    RaidHelpCellData data;

    virtual void Initialize();
    virtual void SetData(RaidHelpCellData row);
    virtual void SetEmpty();
    virtual void UpdateCell();
    void SetStatusImage();
    void SetBossHp();
    void OnCellButtonClick();
    // The kit says the view is redrawn or recycled: its countdown stops.
    void StopCountDown() { m_countingDown = false; }
    bool IsCountDownRunning() const { return m_countingDown; }
    bool IsChaseFace() const;

protected:
    // A disabled view counts nothing, and does not count on when it comes back.
    void OnDisable() override { StopCountDown(); }

private:
    friend class RaidHelpCountDowns;
    // One second of the countdown (RaidHelpCountDowns steps it): the time
    // left redrawn; false once the escape has come.
    bool WorkingCountDown();
    void ShowOwner(std::shared_ptr<Data::RaidPlayerInfo> const& owner);
    void ShowEscapeTime(std::int32_t remainSeconds);

    bool m_initialized { false };
    bool m_countingDown { false };
    bool m_listedForCountDown { false };
    double m_countDownDue { 0.0 };
    // The owner's name (unescaped) the row shows.
    std::optional<std::string> m_ownerShown;
    // Kept to build the row's texts in without a string per redraw.
    std::string m_textBuffer;
    // The raid and chapter whose boss name and picture the row shows.
    std::optional<std::pair<std::int32_t, std::int32_t>> m_bossShown;
};

}
