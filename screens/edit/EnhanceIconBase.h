#pragma once

#include "foundation/ImageExtensions.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/edit/EnhanceInfoDialog.h"
#include "screens/edit/EnhanceResultDialog.h"
#include "ui/MenuController.h"
#include "ui/MessageDialog.h"
#include "ui/PartTemplate.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Brenmar::Menu {

// The parts every enhancement entry's template has, by name path.
struct EnhanceIconPaths {
    static constexpr std::string_view CardIconRoot = "CardIconRoot";
    static constexpr std::string_view ButtonEnhance = "ButtonEnhance";
    static constexpr std::string_view TextEnhanceButton = "ButtonEnhance/Text";
    static constexpr std::string_view Count = "Count";
    static constexpr std::string_view TextCount = "Count/TextCount";
    static constexpr std::array All { CardIconRoot, ButtonEnhance, TextEnhanceButton, Count, TextCount };
};

// The shape the unit, skill and equipment enhancement entries share: the
// card's icon, its spare copies against what the next rank costs, and the
// enhance button that opens the rank-up dialog and runs the rank-up road.
// TEntry names what differs, under the names its screens use: the record
// (Record()), the card icon (CardIcon()), the button (EnhanceButton()), the
// screen callback (ScreenCallback()), the record's rank-up (Enhance), and
// SetupTexts/UpdateTexts for texts of its own.
template<typename TEntry, typename TInfo, typename TIcon, typename TResponse>
class EnhanceIconBase : public platform::engine::Component {
public:
    using EnhancedCallback = std::function<void(std::shared_ptr<TInfo>)>;
    using IconCallback = typename TIcon::IconCallback;

    platform::engine::Ref<platform::engine::SceneObject> cardIconRoot;
    platform::engine::Ref<platform::ui::Text> textEnhanceButton;
    platform::engine::Ref<platform::ui::Image> imgEnhanceButton;
    platform::engine::Ref<platform::engine::SceneObject> goCount;
    platform::engine::Ref<platform::ui::Text> textCount;

    // A new entry of the registered template under `parent`, or null.
    static TEntry* Create(platform::engine::Engine& engine, platform::engine::SceneObject* parent)
    {
        return engine.Instantiate<TEntry>(TEntry::ClassName, parent);
    }

    // Shows `record` with a fresh card icon (tap and press handlers of the
    // screen; without a press handler a long press opens the card's
    // detail); `onEnhanced` gets the record after each rank-up.
    void Setup(std::shared_ptr<TInfo> record, EnhancedCallback onEnhanced, IconCallback onIconTapped, IconCallback onIconPressed)
    {
        Self().Record() = std::move(record);
        // A reused entry drops the previous card's icon.
        if (auto* old = Self().CardIcon().Get()) {
            old->Object().SetActive(false);
            GetEngine().Destroy(old->Object());
        }
        Self().CardIcon() = TIcon::CreateIcon(cardIconRoot.Get(), Self().Record(), false, std::move(onIconTapped), std::move(onIconPressed), true, true);
        Self().ScreenCallback() = std::move(onEnhanced);
        Self().SetupTexts();
        UpdateUIParts();
    }

    void UpdateUIParts()
    {
        auto const& record = Self().Record();
        if (!record)
            return;
        bool const isMaxRank = record->IsMaxRank();
        bool const canRankUp = record->CanRankUp();
        if (auto* icon = Self().CardIcon().Get())
            icon->UpdateUIParts();
        if (auto* count = goCount.Get())
            count->SetActive(!isMaxRank);
        std::string counter;
        if (!isMaxRank) {
            auto const row = record->GetRankRow();
            if (row && row->next_rank_exp >= 0)
                counter = std::to_string(record->DuplicateCount()) + "/" + std::to_string(row->next_rank_exp);
            else
                platform::Log::Warning(std::string(TEntry::ClassName) + ": " + (row ? "a negative cost" : "no rank row") + " at rank "
                    + std::to_string(record->Rank()) + "; no rank-up offered");
        }
        if (auto* text = textCount.Get())
            text->SetText(counter);
        if (auto* text = textEnhanceButton.Get())
            text->SetText(isMaxRank ? "MAX" : "強化");
        ImageExtensions::ChangeEnhanceButtonColor(imgEnhanceButton.Get(), isMaxRank, canRankUp);
        Self().UpdateTexts();
    }

    // The rank-up road: the preview dialog, on its confirmation the
    // record's rank-up, then the effect, the rank reached and, for copies
    // past the last rank, the recycle points.
    void OnEnhanceButtonTapped()
    {
        auto const record = Self().Record();
        // A second tap while the preview is still on its way would open a
        // second one, and a second rank-up.
        if (!record || !MenuController::IsUIEnable())
            return;
        platform::engine::Ref<TEntry> self(&Self());
        auto onEnhance = [self, record] {
            TEntry::Enhance(*record, [self](TResponse const& res) { OnEnhanced(self, res); });
        };
        EnhanceInfoDialog::Open(std::make_shared<EnhanceInfoDialogData>(record, std::move(onEnhance), false));
    }

    // Builds copies of the entry's template (TEntry::TemplatePath) under
    // the entry's name, the shared parts bound by TEntry::Bind's paths.
    static void RegisterTemplate(platform::engine::Engine& engine)
    {
        engine.RegisterTemplate(TEntry::ClassName, [](platform::engine::Engine& e, platform::engine::SceneObject* parent) -> platform::engine::SceneObject* {
            using platform::assets::TemplateBinding;
            using Bind = typename TEntry::Bind;
            auto* root = PartTemplate::Instantiate(e, TEntry::TemplatePath, parent);
            if (!root)
                return nullptr;
            auto& entry = root->template AddComponent<TEntry>();
            entry.cardIconRoot = TemplateBinding::Find(root, Bind::CardIconRoot);
            entry.textEnhanceButton = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextEnhanceButton);
            entry.imgEnhanceButton = TemplateBinding::Find<platform::ui::Image>(root, Bind::ButtonEnhance);
            entry.goCount = TemplateBinding::Find(root, Bind::Count);
            entry.textCount = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextCount);
            platform::engine::Ref<TEntry> self(&entry);
            entry.EnhanceButton() = TemplateBinding::OnClick(root, Bind::ButtonEnhance, [self] {
                if (auto* tapped = self.Get())
                    tapped->OnEnhanceButtonTapped();
            });
            entry.BindTexts(*root);
            return root;
        });
    }

    // Defaults for entries without texts of their own.
    void BindTexts(platform::engine::SceneObject&) { }
    void SetupTexts() { }
    void UpdateTexts() { }

private:
    TEntry& Self() { return static_cast<TEntry&>(*this); }

    // The answer came: the effect opens, the entry (if still shown) redraws
    // with the answer's card at once, and the dialogs after the effect
    // follow one at a time.
    static void OnEnhanced(platform::engine::Ref<TEntry> const& self, TResponse const& res)
    {
        auto const answered = TEntry::AnsweredRecord(res);
        if (!answered) {
            platform::Log::Error(std::string(TEntry::ClassName) + ": the rank-up answer carries no card; the entry keeps its card");
            if (auto* entry = self.Get())
                entry->UpdateUIParts();
            return;
        }
        auto const recyclePoint = res.rcyp;
        auto levelUp = std::make_shared<EnhanceInfoDialogData>(answered, nullptr, true);
        if (auto* entry = self.Get())
            entry->Record() = answered;
        EnhanceResultDialog::Open(std::make_shared<EnhanceResultDialogData>(EnhanceResultDialog::EnhanceType::CardRank), false, {}, {},
            [levelUp, recyclePoint](EnhanceResultDialog*) {
                EnhanceInfoDialog::Open(levelUp, false, {}, {}, [recyclePoint](EnhanceInfoDialog*) {
                    if (recyclePoint > 0)
                        MessageDialog::OpenCardToRecyclePointMessage(recyclePoint);
                });
            });
        auto* entry = self.Get();
        if (!entry)
            return;
        if (auto* icon = entry->CardIcon().Get())
            icon->UpdateCardIcon(answered);
        entry->UpdateUIParts();
        if (auto const& callback = entry->ScreenCallback())
            callback(answered);
    }
};

}
