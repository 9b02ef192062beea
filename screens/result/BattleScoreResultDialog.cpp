/*
 * Takes the score breakdown from its template to an unlocked close button. RegisterScene builds
 * the dialog and binds its parts; OnOpen locks closing, hides the parts and hands them the scores;
 * OnOpened animates them in the order of AnimatedParts. When that run ends, its callback undoes
 * the lock. The parts live in m_parts, which the dialog owns.
 */
#include "screens/result/BattleScoreResultDialog.h"

#include "platform/assets/TemplateBinding.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/result/BattleScoreResultDialogParts.h"
#include "ui/DialogLayout.h"

namespace Brenmar::Menu {

using platform::assets::TemplateBinding;
using platform::engine::SceneObject;

namespace {

// The sprites of the hidden images under `holder`, in child order.
std::vector<std::optional<platform::ui::Sprite>> SpritesUnder(SceneObject* holder)
{
    std::vector<std::optional<platform::ui::Sprite>> sprites;
    if (!holder)
        return sprites;
    for (auto* child : holder->Children()) {
        auto* image = child->GetComponent<platform::ui::Image>();
        // A child without an image still takes a slot, because a sprite is picked by its position:
        // dropping one would shift every later digit or rank.
        sprites.push_back(image ? image->GetSprite() : std::nullopt);
    }
    return sprites;
}

platform::audio::ClipPtr ClipAt(SceneObject* root, std::string_view path)
{
    auto* source = TemplateBinding::Find<platform::audio::AudioSource>(root, path);
    return source ? source->Clip() : nullptr;
}

}

// Defined here, like the destructor, because the header only declares Parts and the unique_ptr
// needs the full type.
BattleScoreResultDialog::BattleScoreResultDialog()
    : m_parts(std::make_unique<Parts>())
{
}

BattleScoreResultDialog::~BattleScoreResultDialog() = default;

void BattleScoreResultDialog::OnOpen()
{
    auto& parts = *m_parts;
    SetIsEnableClose(false);
    if (auto* close = parts.goCloseButton.Get())
        close->SetActive(false);
    for (auto* part : AnimatedParts())
        part->SetTransparent();
    // The locks above come before this check, and OnOpened doesn't look at the data, so a dialog
    // without data still plays through and can be closed.
    if (!dialogData) {
        platform::Log::Error("BattleScoreResultDialog: opened without its data; the breakdown shows zeros");
        return;
    }
    auto const& data = *dialogData;
    parts.comboUIParts.Setup(data.ComboCount(), data.ComboScore());
    parts.criticalUIParts.Setup(data.CriticalCount(), data.CriticalScore());
    parts.damageUIParts.Setup(data.DamageCount(), data.DamageScore());
    // Only a warning: the raw score goes on to the part. 2,000,000 ends up drawn as 999999 and -40
    // as 0.
    if (data.Score() > MaxScore || data.Score() < 0)
        platform::Log::Warning("BattleScoreResultDialog: score " + std::to_string(data.Score()) + " is drawn within 0 to 999999");
    parts.scoreNumUIParts.Setup(data.Score());
    parts.rankStampUIParts.Setup(data.Rank());
}

void BattleScoreResultDialog::OnOpened()
{
    // An earlier run is stopped first, so two runs don't animate the same parts.
    StopRoutine(m_run);
    // Set before the start, since a run that finished inside StartRoutine would have its false
    // overwritten.
    m_animating = true;
    m_run = StartRoutine(ResultUIParts::Run(AnimatedParts(), [this] {
        m_animating = false;
        SetIsEnableClose(true);
        if (auto* close = m_parts->goCloseButton.Get())
            close->SetActive(true);
    }));
}

// Order matters: Run gets the parts in this order, and the stamp is last. The pointers lead into
// m_parts and are valid as long as the dialog.
std::vector<ResultUIParts*> BattleScoreResultDialog::AnimatedParts() const
{
    auto& parts = *m_parts;
    return { &parts.comboUIParts, &parts.criticalUIParts, &parts.damageUIParts, &parts.scoreNumUIParts, &parts.rankStampUIParts };
}

void BattleScoreResultDialog::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        DialogLayout::Frame frame;
        auto& dialog = DialogLayout::Build<BattleScoreResultDialog>(e, frame);
        auto* root = frame.panel;
        if (!root)
            return;
        auto& parts = dialog.GetParts();
        auto text = [root](std::string_view path) { return platform::engine::Ref<platform::ui::Text>(TemplateBinding::Find<platform::ui::Text>(root, path)); };
        auto group = [root](std::string_view path) {
            return platform::engine::Ref<platform::ui::CanvasGroup>(TemplateBinding::Find<platform::ui::CanvasGroup>(root, path));
        };
        parts.goCloseButton = TemplateBinding::Find(root, Bind::ButtonClose);
        auto info = [&](QuestScoreInfoUIParts& part, std::string_view path, std::string_view count, std::string_view score) {
            part.canvasGroup = group(path);
            part.textCount = text(count);
            part.textScore = text(score);
        };
        info(parts.comboUIParts, Bind::Combo, Bind::ComboCount, Bind::ComboScore);
        info(parts.criticalUIParts, Bind::Critical, Bind::CriticalCount, Bind::CriticalScore);
        info(parts.damageUIParts, Bind::Damage, Bind::DamageCount, Bind::DamageScore);

        auto& num = parts.scoreNumUIParts;
        num.canvasGroup = group(Bind::ScoreNum);
        if (auto* digits = TemplateBinding::Find(root, Bind::Digits)) {
            for (auto* child : digits->Children()) {
                // The comma sits among the digits. Counted as one, it would take a place in
                // imageNum, where index 0 is the ones, and shift the digits after it.
                if (child->Name() != "Comma")
                    num.imageNum.emplace_back(child->GetComponent<platform::ui::Image>());
            }
        }
        num.imageComma = TemplateBinding::Find<platform::ui::Image>(root, Bind::Comma);
        // Child order makes the index the digit itself: entry 7 is the sprite for 7.
        num.spriteNum = SpritesUnder(TemplateBinding::Find(root, Bind::SpriteNum));

        auto& stamp = parts.rankStampUIParts;
        stamp.canvasGroup = group(Bind::RankStamp);
        stamp.imageStamp = TemplateBinding::Find<platform::ui::Image>(root, Bind::StampImage);
        stamp.spriteRankStamp = SpritesUnder(TemplateBinding::Find(root, Bind::SpriteRankStamp));
        stamp.vfxRankS = TemplateBinding::Find(root, Bind::VfxRankS);
        stamp.seStamp = ClipAt(root, Bind::SeStamp);
        stamp.seStampS = ClipAt(root, Bind::SeStampS);
        stamp.seStampEffect = ClipAt(root, Bind::SeStampEffect);

        auto* self = &dialog;
        // OnOpen leaves the button inactive until the run ends, so taps reach this only
        // afterwards.
        TemplateBinding::OnClick(root, Bind::ButtonClose, [self] { self->OnOKButtonTapped(); });
    });
}

}
