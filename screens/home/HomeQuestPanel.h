#pragma once

#include "data/Forward.h"
#include "platform/engine/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace Brenmar::Menu {

// What the home screen drives of its quest selection panel: set-up with the
// chapter to open on, the enter and leave steps, the return to the top menu
// and the bonus banners' redraw after a badge answer. A component on the
// panel's object, so the screen's handle to it goes empty with the scene.
class HomeQuestPanel : public platform::engine::Component {
public:
    using QuestSkip = std::function<void(std::shared_ptr<Data::QuestChapterData>)>;

    virtual void Setup(QuestSkip onQuestSkip, std::optional<std::int32_t> chapterId) = 0;
    virtual bool IsPause() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    // False when the panel has no animations to play.
    virtual bool StartInAnimation() = 0;
    virtual bool StartOutAnimation() = 0;
    virtual float OutAnimationTime() const = 0;
    virtual void TopMenuTransition() = 0;
    virtual void UpdateBadgeUIParts() = 0;
};

}
