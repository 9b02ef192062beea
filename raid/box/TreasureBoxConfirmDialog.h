/*
 * Declares a confirmation dialog whose layout is chosen by its data, and that data class. The
 * opener fills in the message, cost, cancel and key fields, and the dialog writes the chosen way
 * of opening back into the same object. Openers should check for cancellation first and then ask
 * OpenType, since the shared data is both the input and the result.
 */
#pragma once

#include "data/player/TreasureBoxOpenType.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "ui/DialogBase.h"
#include "ui/DialogDataBase.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Brenmar::Menu {

class TreasureBoxConfirmDialogData;

// The box screen's question and message dialog: a plain yes/close, or the
// open-now choice with a gem button (the cost) and a key button (one key).
// The gem and key buttons note how the player chose to open and confirm.
class TreasureBoxConfirmDialog : public DialogBase<TreasureBoxConfirmDialog, TreasureBoxConfirmDialogData> {
public:
    using DialogData = TreasureBoxConfirmDialogData;
    static constexpr char const* ClassName = "TreasureBoxConfirmDialog";
    static constexpr char const* TemplatePath = "Menu/TreasureBoxConfirmDialog";
    struct Bind {
        static constexpr std::string_view Title = "TreasureBoxConfirmContents/Title";
        // Lies beneath Title, so switching the title object off takes its text along.
        static constexpr std::string_view TextTitle = "TreasureBoxConfirmContents/Title/TextTitle";
        static constexpr std::string_view TextMessage = "TreasureBoxConfirmContents/TextMessage";
        static constexpr std::string_view ButtonPositive = "TreasureBoxConfirmContents/ButtonPositive";
        static constexpr std::string_view TextPositiveButton = "TreasureBoxConfirmContents/ButtonPositive/Text";
        static constexpr std::string_view ButtonCancel = "TreasureBoxConfirmContents/ButtonCancel";
        static constexpr std::string_view ButtonUseGem = "TreasureBoxConfirmContents/ButtonUseGem";
        static constexpr std::string_view TextCost = "TreasureBoxConfirmContents/ButtonUseGem/TextCost";
        static constexpr std::string_view ButtonUseKey = "TreasureBoxConfirmContents/ButtonUseKey";
        static constexpr std::string_view KeyImage = "TreasureBoxConfirmContents/ButtonUseKey/KeyImage";
        static constexpr std::string_view TextKeyCost = "TreasureBoxConfirmContents/ButtonUseKey/TextKeyCost";
        static constexpr std::array All { Title, TextTitle, TextMessage, ButtonPositive, TextPositiveButton, ButtonCancel, ButtonUseGem, TextCost,
            ButtonUseKey, KeyImage, TextKeyCost };
    };
    // With a cost of 30 this reads "×30で解錠". TreasureBoxInfoPanel formats its running gem price
    // with the same constant, so a change shows in both places.
    static constexpr char const* CostFormat = "×{0}で解錠";
    static constexpr char const* KeyCostText = "×1で解錠";
    // The key items the three key sprites stand for.
    static constexpr std::int32_t FirstKeyType = 6;

    platform::engine::Ref<platform::ui::Text> textMessage;
    platform::engine::Ref<platform::ui::Text> textCost;
    platform::engine::Ref<platform::ui::Text> textKeyCost;
    platform::engine::Ref<platform::engine::SceneObject> goTitle;
    platform::engine::Ref<platform::ui::Text> textTitle;
    platform::engine::Ref<platform::ui::Text> textPositiveButton;
    platform::engine::Ref<platform::engine::SceneObject> goPositiveButton;
    platform::engine::Ref<platform::engine::SceneObject> goCancelButton;
    platform::engine::Ref<platform::engine::SceneObject> goUseGemButton;
    platform::engine::Ref<platform::engine::SceneObject> goUseKeyButton;
    platform::engine::Ref<platform::ui::Image> keyImage;
    // Bronze, silver and gold key pictures (the template's "keyIcons").
    std::array<std::shared_ptr<platform::ui::Sprite const>, 3> keyIcons {};

    bool IsUnscaledTime() const override { return true; }
    void OnOpen() override;

    void OnOpenBoxStateGem();
    void OnOpenBoxStateItem();
    // Gives Time after a cancel as well as after a plain confirmation, so it cannot tell the two
    // apart. Test IsCanceled before relying on it.
    Data::TreasureBoxOpenType OpenType() const;

    static void RegisterScene(platform::engine::Engine& engine);
};

class TreasureBoxConfirmDialogData : public DialogDataBase {
public:
    TreasureBoxConfirmDialogData() = default;
    // The arguments select the layout: ("text", 0, false) gives a message to close, ("text", 0,
    // true) a yes or cancel question, and a cost above 0 the gem button. The title is not a
    // parameter; set Title on the object before opening, or the title area stays hidden.
    TreasureBoxConfirmDialogData(std::string message, std::int32_t cost, bool canCancel, bool hasKey = false, std::int32_t keyType = 0)
        : Message(std::move(message))
        , Cost(cost)
        , CanCancel(canCancel)
        , HasKey(hasKey)
        , KeyType(keyType)
    {
    }

    std::string Message;
    // Zero or less means no gem button, and the positive button is shown in its place.
    std::int32_t Cost { 0 };
    std::string Title;
    // Read only when there is neither a key nor a cost. With a cost above 0 the cancel button
    // appears whatever this says.
    bool CanCancel { false };
    bool HasKey { false };
    // Consulted only when HasKey is set. Types 6 to 8 have a picture of their own.
    std::int32_t KeyType { 0 };
    // Time until the gem or key button records its way.
    Data::TreasureBoxOpenType OpenType { Data::TreasureBoxOpenType::Time };
};

}
