/*
 * Describes the result dialogs on screen as lines of text, one for each dialog found. Describe
 * collects the dialogs type by type and passes each to its own line builder, which reads the live
 * objects: which stamps are active, which sprites and texts they hold, and how many parts have
 * finished. Nothing here changes a dialog, so a line tells the state at the moment of the call,
 * even halfway through an animation.
 */
#include "screens/result/ResultView.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "screens/parts/ScreenViews.h"
#include "screens/result/BattleRaidResultDialog.h"
#include "screens/result/BattleResultDialogParts.h"
#include "screens/result/BattleScoreResultDialogParts.h"

#include <cmath>

namespace Brenmar::Menu {

namespace {

// While the parts show, a touch anywhere on the screen completes the running one.
std::string const AnyTouch = std::string(", ") + ScreenViews::AnyTouch;

// Goes by the whole hierarchy, so an object that is active itself under a hidden parent counts as
// not shown.
bool Shown(platform::engine::Ref<platform::engine::SceneObject> const& object) { return object && object->ActiveInHierarchy(); }

// Parts fully shown of those the dialog runs.
std::string Progress(std::vector<ResultUIParts*> const& parts)
{
    std::size_t shown = 0;
    for (auto const* part : parts) {
        // Alpha alone is not enough: it reaches 1 at the end of the fade, while the count-ups may
        // still run. A part without a canvas group is never counted, though it stays in the total.
        if (part->canvasGroup && part->canvasGroup->Alpha() >= 1.0f && !part->IsShowing())
            ++shown;
    }
    return std::to_string(shown) + "/" + std::to_string(parts.size()) + " parts shown";
}

std::string ResultLine(BattleResultDialog const& dialog)
{
    auto const& parts = dialog.GetParts();
    auto const& state = parts.questStateUIParts;
    std::string line = "result: stamp ";
    // The first active stamp wins, in this order; "none" also covers the time before the stamp
    // appears.
    line += Shown(state.stampClear) ? "clear" : Shown(state.stampFailed) ? "failed" : Shown(state.stampTimeUp) ? "time up" : "none";
    // The box is only told for a cleared quest, and neither wording is added while both the icon
    // and the panel are hidden.
    if (Shown(state.stampClear)) {
        if (state.boxIcon && state.boxIcon->Object().ActiveInHierarchy())
            line += ", box " + ScreenViews::SpriteOf(state.boxIcon);
        else if (Shown(state.noBoxPanel))
            line += ", no box";
    }
    if (auto const* gauge = parts.expUIParts.gauge.Get()) {
        // Rounds down, so a gauge at 99.7 of 100 reads 99 and does not look full before it is.
        auto const whole = [](float value) { return std::to_string(static_cast<long long>(std::floor(value))); };
        // Both numbers count from the gauge's minimum: a range of 100 to 300 at 150 reads 50/200.
        line += ", gauge " + whole(gauge->Value() - gauge->MinValue()) + "/" + whole(gauge->MaxValue() - gauge->MinValue());
    }
    return line + ", " + Progress(dialog.AnimatedParts()) + (dialog.IsAnimating() ? AnyTouch : "");
}

std::string ScoreLine(BattleScoreResultDialog const& dialog)
{
    auto const& parts = dialog.GetParts();
    std::string digits;
    auto const& images = parts.scoreNumUIParts.imageNum;
    // The images hold the ones first, so walking them backwards gives the number as it is read:
    // images 3, 0, 2, 1 become "1203". Hidden images are skipped, so no leading places appear.
    for (auto image = images.rbegin(); image != images.rend(); ++image) {
        if (!*image || !(*image)->Object().ActiveInHierarchy())
            continue;
        auto const& sprite = (*image)->GetSprite();
        // The digit is taken from the last character of the sprite's name, so the sprite names
        // must end in their digit; a missing sprite or an empty name gives "?".
        digits += sprite && !sprite->name.empty() ? sprite->name.substr(sprite->name.size() - 1) : "?";
    }
    std::string line = "score: digits " + (digits.empty() ? std::string("none") : digits);
    if (parts.scoreNumUIParts.imageComma && parts.scoreNumUIParts.imageComma->Object().ActiveInHierarchy())
        line += " with comma";
    line += ", stamp " + ScreenViews::SpriteOf(parts.rankStampUIParts.imageStamp);
    if (Shown(parts.rankStampUIParts.vfxRankS))
        line += ", top-rank effect";
    return line + ", " + Progress(dialog.AnimatedParts()) + (dialog.IsAnimating() ? AnyTouch : "");
}

// The raid result: stamp, the parts' texts as far as they are shown, and whether it can close yet.
std::string RaidLine(BattleRaidResultDialog const& dialog)
{
    auto const& state = dialog.questStateUIParts;
    std::string line = "raid result: stamp ";
    // First match wins here as well, with time up tested before failed.
    line += Shown(state.goClearStamp) ? "clear" : Shown(state.goTimeupStamp) ? "time up" : Shown(state.goFailedStamp) ? "failed" : "none";
    if (Shown(dialog.goInvalidBattle))
        line += ", invalid battle";
    auto const text = [](platform::engine::Ref<platform::ui::Text> const& label) { return ScreenViews::TextOf(label); };
    // Reads as a sum: damage score, bonus count and bonus score, then "=" and the earned score.
    // The texts are taken as they stand, so a running count-up shows its current value.
    line += ", damage " + text(dialog.damageUIParts.textDamageCount) + ", score " + text(dialog.earnScoreUIParts.textDamageScore) + " "
        + text(dialog.earnScoreUIParts.textBonusCount) + " " + text(dialog.earnScoreUIParts.textBonusScore) + " = "
        + text(dialog.earnScoreUIParts.textEarnScore) + ", points " + text(dialog.earnPointUIParts.textCount);
    // Copied into a list of base pointers, the form that Progress takes.
    std::vector<ResultUIParts*> parts(dialog.uiPartses.begin(), dialog.uiPartses.end());
    line += ", " + Progress(parts);
    // While the parts play, only the touch hint is given; closing is mentioned once they have
    // stopped and the close button is visible.
    return line + (dialog.IsPlaying() ? AnyTouch : Shown(dialog.goCloseButton) ? ", can close" : "");
}

}

std::vector<std::string> ResultView::Describe(platform::engine::Engine& engine)
{
    std::vector<std::string> lines;
    // The order of the lines is fixed by dialog type: result, score, then raid. With no such
    // dialog on screen the list is empty.
    for (auto const* dialog : ScreenViews::Seen<BattleResultDialog>(engine))
        lines.push_back(ResultLine(*dialog));
    for (auto const* dialog : ScreenViews::Seen<BattleScoreResultDialog>(engine))
        lines.push_back(ScoreLine(*dialog));
    for (auto const* dialog : ScreenViews::Seen<BattleRaidResultDialog>(engine))
        lines.push_back(RaidLine(*dialog));
    return lines;
}

}
