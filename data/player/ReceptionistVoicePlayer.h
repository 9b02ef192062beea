#pragma once

#include "data/master/SituationTypes.h"
#include "net/QuestEndType.h"
#include "foundation/inhouse/SingletonSceneBehaviour.h"
#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Brenmar::Data {
class VoiceSituationData;
}

namespace Brenmar::Audio {

// The home receptionist's lines: chosen from the voice table for a
// situation and her costume (lowest priority number first, never the same
// line twice in a row within a group of several), loaded through the asset
// loader and played on the audio manager's voice source (both reached
// through the engine's VoicePlayback service). A scene singleton of the
// first scene; every static entry point does nothing without it.
//
// Only the latest request may sound: a clip that arrives after a stop, after
// a request for another situation or after a newer request of the same
// situation is dropped, so two lines never talk over each other.
class ReceptionistVoicePlayer : public Pellorin::SingletonSceneBehaviour<ReceptionistVoicePlayer> {
public:
    using SituationTypes = Data::SituationTypes;
    using VoiceRecord = std::shared_ptr<Data::VoiceSituationData const>;

    // Rebuilds the lists by situation from DB.VoiceDatas, in table order.
    static void Setup();

    // Process-wide flags, kept per engine: the login raises LoginFlg, the
    // return from a quest records how it ended; the next home entry uses
    // and clears both.
    static bool LoginFlg();
    static void SetLoginFlg(bool value);
    static std::optional<Net::QuestEndType> LastQuestEndType();
    static void SetLastQuestEndType(Net::QuestEndType questEndType);
    static void ClearLastQuestEndType();

    // The home screen's entry line: Login after a login, else the quest
    // result when one is recorded, else HomeMenuOpened; a step whose
    // situation has no line to play falls through to the next.
    static void OnHomeMenuEnter(platform::engine::Component* owner);
    static void OnHomeMenuRigformTapped(platform::engine::Component* owner);
    static void OnStaminaDialogOpened(platform::engine::Component* owner);
    static void PlayVoice(SituationTypes situation, std::int32_t costumeId, platform::engine::Component* owner);
    static void StopVoice();

    // Whether a line was chosen and its clip asked for.
    bool OnPlayVoice(SituationTypes situation, std::int32_t costumeId, platform::engine::Component* owner);
    void OnStopVoice();
    // The line to play now, or none.
    VoiceRecord GetPlayVoice(SituationTypes situation, std::int32_t costumeId) const;
    // Stops the voice that plays and asks for the line's clip; false (and
    // nothing stopped) for no line or a line without an asset.
    bool PlayVoice(VoiceRecord const& voiceSituationData, platform::engine::Component* owner);

    SituationTypes CurrentSituationType() const { return currentSituationType; }
    std::optional<std::int32_t> LastPlayedVoiceId(SituationTypes situation) const;

protected:
    // The scene-singleton step; then the first copy offers its tap line to
    // the receptionist's touch animation and, unless one is registered
    // already, plays through the game's loader and audio manager.
    void OnCreate() override;

private:
    bool PlaySituation(SituationTypes situation, std::int32_t costumeId, platform::engine::Component* owner);
    void OnClipLoaded(VoiceRecord const& voice, std::uint64_t request, platform::audio::ClipPtr const& clip);
    static std::int32_t HomeMenuCostumeId();

    std::map<SituationTypes, std::vector<VoiceRecord>> situationVoiceDictionary;
    std::map<SituationTypes, std::int32_t> lastPlayedVoiceId;
    SituationTypes currentSituationType { SituationTypes::Undefined };
    // Counts requests and stops; a clip plays only for the latest.
    std::uint64_t m_request { 0 };
};

}
