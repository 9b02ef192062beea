/*
 * Chooses, loads and plays the receptionist's lines. Requests pass through PlaySituation, which
 * notes the situation, picks a record and hands it to the record form of PlayVoice; the clip comes
 * back later in OnClipLoaded, which alone starts the sound. The noted situation and a running
 * request number decide whether a late clip still counts. The instance must exist before Setup
 * fills the lists, and until then no line is found.
 */
#include "data/player/ReceptionistVoicePlayer.h"

#include "data/DB.h"
#include "data/master/VoiceSituationData.h"
#include "data/player/User.h"
#include "foundation/IEnumerableExtensions.h"
#include "foundation/RigformTapVoice.h"
#include "foundation/audio/AudioVoicePlayback.h"
#include "foundation/audio/VoicePlayback.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameService.h"

#include <algorithm>
#include <utility>

namespace Brenmar::Audio {

namespace {

using Data::SituationTypes;

// The flags the game keeps process-wide; the engine owns them, so a fresh
// engine starts with neither.
struct VoiceFlags {
    bool loginFlg = false;
    std::optional<Net::QuestEndType> lastQuestEndType;
};

VoiceFlags* Flags() { return platform::engine::GameService<VoiceFlags>(); }

VoicePlayback* Playback() { return platform::engine::InstalledService<VoicePlayback>(); }

// The receptionist's touch animation asks for her tap line through this.
class TapVoice : public RigformTapVoice {
public:
    void OnHomeMenuRigformTapped(platform::engine::Component& owner) override { ReceptionistVoicePlayer::OnHomeMenuRigformTapped(&owner); }
};

// A time-up counts as a success and a retire as a failure. The return after the switch covers a
// value outside the four.
Data::SituationTypes SituationOf(Net::QuestEndType type)
{
    switch (type) {
    case Net::QuestEndType::Clear:
    case Net::QuestEndType::TimeUp:
        return SituationTypes::ReturnHomeMenuQuestSuccess;
    case Net::QuestEndType::Dead:
    case Net::QuestEndType::Retire:
        return SituationTypes::ReturnHomeMenuQuestFailure;
    }
    return SituationTypes::HomeMenuOpened;
}

}

void ReceptionistVoicePlayer::OnCreate()
{
    SingletonSceneBehaviour<ReceptionistVoicePlayer>::OnCreate();
    // A further copy stops here, so it can't replace the services the first one set.
    if (Instance() != this)
        return;
    auto& services = GetEngine().Services();
    services.Set<RigformTapVoice>(std::make_shared<TapVoice>());
    if (!services.Get<VoicePlayback>())
        services.Set<VoicePlayback>(std::make_shared<AudioVoicePlayback>());
}

void ReceptionistVoicePlayer::Setup()
{
    auto* self = Instance();
    if (!self)
        return;
    // Cleared first, or a second Setup would list every line twice. The last played ids are kept.
    self->situationVoiceDictionary.clear();
    for (auto const& voice : Data::DB::VoiceDatas()) {
        if (voice)
            self->situationVoiceDictionary[voice->SituationType()].push_back(voice);
    }
}

bool ReceptionistVoicePlayer::LoginFlg()
{
    auto* flags = Flags();
    return flags && flags->loginFlg;
}

void ReceptionistVoicePlayer::SetLoginFlg(bool value)
{
    if (auto* flags = Flags())
        flags->loginFlg = value;
}

std::optional<Net::QuestEndType> ReceptionistVoicePlayer::LastQuestEndType()
{
    auto* flags = Flags();
    return flags ? flags->lastQuestEndType : std::nullopt;
}

void ReceptionistVoicePlayer::SetLastQuestEndType(Net::QuestEndType questEndType)
{
    if (auto* flags = Flags())
        flags->lastQuestEndType = questEndType;
}

void ReceptionistVoicePlayer::ClearLastQuestEndType()
{
    if (auto* flags = Flags())
        flags->lastQuestEndType.reset();
}

void ReceptionistVoicePlayer::OnHomeMenuEnter(platform::engine::Component* owner)
{
    auto* self = Instance();
    auto* flags = Flags();
    if (!self || !flags)
        return;
    // Both are used up by this entry, whatever it plays.
    bool const login = std::exchange(flags->loginFlg, false);
    auto const questEnd = std::exchange(flags->lastQuestEndType, std::nullopt);
    auto const costumeId = HomeMenuCostumeId();
    // True means only that a clip was asked for. If that clip then fails to load, the entry stays
    // silent; the next step is not tried.
    if (login && self->PlaySituation(SituationTypes::Login, costumeId, owner))
        return;
    if (questEnd && self->PlaySituation(SituationOf(*questEnd), costumeId, owner))
        return;
    self->PlaySituation(SituationTypes::HomeMenuOpened, costumeId, owner);
}

void ReceptionistVoicePlayer::OnHomeMenuRigformTapped(platform::engine::Component* owner)
{
    if (auto* self = Instance())
        self->PlaySituation(SituationTypes::Tap, HomeMenuCostumeId(), owner);
}

void ReceptionistVoicePlayer::OnStaminaDialogOpened(platform::engine::Component* owner)
{
    if (auto* self = Instance())
        self->PlaySituation(SituationTypes::StaminaDialogOpened, HomeMenuCostumeId(), owner);
}

void ReceptionistVoicePlayer::PlayVoice(SituationTypes situation, std::int32_t costumeId, platform::engine::Component* owner)
{
    if (auto* self = Instance())
        self->PlaySituation(situation, costumeId, owner);
}

void ReceptionistVoicePlayer::StopVoice()
{
    if (auto* self = Instance())
        self->OnStopVoice();
}

bool ReceptionistVoicePlayer::OnPlayVoice(SituationTypes situation, std::int32_t costumeId, platform::engine::Component* owner)
{
    return PlaySituation(situation, costumeId, owner);
}

void ReceptionistVoicePlayer::OnStopVoice()
{
    currentSituationType = SituationTypes::Undefined;
    // A clip still loading carries the old number, so moving it on makes that clip arrive too late
    // to play.
    ++m_request;
    if (auto* playback = Playback())
        playback->StopVoice();
}

ReceptionistVoicePlayer::VoiceRecord ReceptionistVoicePlayer::GetPlayVoice(SituationTypes situation, std::int32_t costumeId) const
{
    auto const list = situationVoiceDictionary.find(situation);
    if (list == situationVoiceDictionary.end())
        return nullptr;
    std::map<std::int32_t, std::vector<VoiceRecord>> groups; // by priority, lowest first
    for (auto const& voice : list->second) {
        if (voice->IsAvailable(costumeId) && voice->IsPlayAvailable())
            groups[voice->Priority()].push_back(voice);
    }
    auto const last = LastPlayedVoiceId(situation);
    for (auto& [priority, group] : groups) {
        // A lone line is returned even if it was the last one played, so it may repeat, and lower
        // groups wait until it is unavailable.
        if (group.size() == 1)
            return group.front();
        // This empties a group only when all its records share the last id; the search then goes
        // on to the next priority.
        if (last)
            std::erase_if(group, [&](VoiceRecord const& voice) { return voice->VoiceId() == *last; });
        if (!group.empty())
            return IEnumerableExtensions::RandomChoice(group);
    }
    return nullptr;
}

bool ReceptionistVoicePlayer::PlayVoice(VoiceRecord const& voiceSituationData, platform::engine::Component* owner)
{
    if (!voiceSituationData || voiceSituationData->VoiceAssetId().empty())
        return false;
    auto* playback = Playback();
    if (!playback) {
        platform::Log::Warning("ReceptionistVoicePlayer: no voice playback is registered; the line is not played");
        return false;
    }
    playback->StopVoice();
    // The callback keeps its own copy of this number, to be compared with the member when the clip
    // arrives.
    auto const request = ++m_request;
    // The clip may arrive after this component is gone, so the callback holds a Ref and asks it
    // again instead of using `this`.
    platform::engine::Ref<ReceptionistVoicePlayer> self(this);
    playback->LoadVoiceClip(voiceSituationData->VoiceAssetId(), owner, [self, voiceSituationData, request](VoicePlayback::Clip clip) {
        if (auto* player = self.Get())
            player->OnClipLoaded(voiceSituationData, request, clip);
    });
    return true;
}

std::optional<std::int32_t> ReceptionistVoicePlayer::LastPlayedVoiceId(SituationTypes situation) const
{
    auto const found = lastPlayedVoiceId.find(situation);
    return found == lastPlayedVoiceId.end() ? std::nullopt : std::optional<std::int32_t>(found->second);
}

bool ReceptionistVoicePlayer::PlaySituation(SituationTypes situation, std::int32_t costumeId, platform::engine::Component* owner)
{
    // Set even when no line is found: a clip still loading for another situation is then dropped
    // although the request number has not moved. One loading for the same situation may still
    // play.
    currentSituationType = situation;
    return PlayVoice(GetPlayVoice(situation, costumeId), owner);
}

void ReceptionistVoicePlayer::OnClipLoaded(VoiceRecord const& voice, std::uint64_t request, platform::audio::ClipPtr const& clip)
{
    // A stop, another situation or a newer request came in while it loaded.
    if (!clip || request != m_request || currentSituationType != voice->SituationType())
        return;
    // The line counts as played only now, so one that was dropped or failed to load is not held
    // back from the next choice.
    voice->VoicePlayed();
    lastPlayedVoiceId[voice->SituationType()] = voice->VoiceId();
    if (auto* playback = Playback())
        playback->PlayVoice(clip);
}

std::int32_t ReceptionistVoicePlayer::HomeMenuCostumeId()
{
    auto const& user = Data::DB::User();
    // With no user yet, lines are chosen for costume 0.
    return user ? user->HomeMenuCostumeId() : 0;
}

}
