/*
 * Turns the live home screen into lines of text, read from the objects on screen without changing
 * them. The home menu must be found first, or the result is empty. The receptionist's line then
 * comes first, followed by a line for the costume chooser when it is seen and one for the voice
 * player when there is one, so the number of lines varies from one to three.
 */
#include "screens/home/HomeView.h"

#include "data/DB.h"
#include "data/master/CostumeData.h"
#include "data/player/ReceptionistVoicePlayer.h"
#include "data/master/SituationTypes.h"
#include "data/player/User.h"
#include "foundation/RigformTouchAnimation.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/TrackEntry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "screens/home/CostumeDialog.h"
#include "screens/home/CostumeIcon.h"
#include "screens/home/HomeMenu.h"
#include "screens/parts/ScreenViews.h"

namespace Brenmar::Menu {

namespace {

// The switch has no default, so Undefined and values outside the listed ones both end at "none".
char const* SituationName(Data::SituationTypes situation)
{
    switch (situation) {
    case Data::SituationTypes::Tap:
        return "Tap";
    case Data::SituationTypes::ReturnHomeMenuQuestSuccess:
        return "ReturnHomeMenuQuestSuccess";
    case Data::SituationTypes::ReturnHomeMenuQuestFailure:
        return "ReturnHomeMenuQuestFailure";
    case Data::SituationTypes::Login:
        return "Login";
    case Data::SituationTypes::HomeMenuOpened:
        return "HomeMenuOpened";
    case Data::SituationTypes::StaminaDialogOpened:
        return "StaminaDialogOpened";
    case Data::SituationTypes::Undefined:
        break;
    }
    return "none";
}

}

std::vector<std::string> HomeView::Describe(platform::engine::Engine& engine)
{
    auto* home = ScreenViews::FirstSeen<HomeMenu>(engine);
    if (!home)
        return {};
    auto const& user = Data::DB::User();
    std::string line = "receptionist: costume " + std::to_string(user ? user->HomeMenuCostumeId() : 0);
    // A pending load is tested before the model, so while a new costume loads the line says "model
    // loading" even if a model is still there.
    if (home->asyncLoadRigformId) {
        line += ", model loading";
    } else if (auto* model = home->CurrentModel()) {
        line += ", model " + model->Object().Name();
        auto* state = model->State();
        // Only track 0 is reported. A model without a state or without an entry on that track
        // reads "animation none".
        auto entry = state ? state->GetCurrent(0) : nullptr;
        line += ", animation " + (entry ? entry->AnimationName() : std::string("none"));
    } else {
        line += ", no model";
    }
    std::vector<std::string> lines { std::move(line) };
    // The chooser's portraits say which costume each one is; the frame marks the one chosen.
    if (auto* chooser = ScreenViews::FirstSeen<CostumeDialog>(engine)) {
        std::string row = "costume chooser:";
        // A space before the first portrait and "; " before later ones; it changes only after a
        // portrait is written, so skipped icons leave no stray separator.
        char const* separator = " ";
        for (auto* icon : chooser->Object().GetComponentsInChildren<CostumeIcon>()) {
            if (!icon->Object().ActiveInHierarchy() || !icon->Data())
                continue;
            row += separator + icon->Object().Name() + " costume " + std::to_string(icon->Data()->CostumeId()) + " (picture "
                + (icon->IsLoading() ? std::string("loading") : ScreenViews::SpriteOf(icon->imageCostumeIcon)) + ")";
            if (auto* selected = icon->imageSelected.Get(); selected && selected->Object().ActiveInHierarchy())
                row += ", selected";
            separator = "; ";
        }
        lines.push_back(std::move(row));
    }
    if (auto* voice = Audio::ReceptionistVoicePlayer::Instance()) {
        auto const situation = voice->CurrentSituationType();
        // The line is looked up for the current situation, so its number is left out when that
        // situation has no last played voice.
        auto const id = voice->LastPlayedVoiceId(situation);
        lines.push_back(std::string("receptionist voice: ") + SituationName(situation) + (id ? ", line " + std::to_string(*id) : std::string()));
    }
    return lines;
}

}
