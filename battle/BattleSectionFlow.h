#pragma once

#include "data/Forward.h"

#include <functional>
#include <memory>

namespace Brenmar::Battle {

// What the battle manager asks of the sections and their enemy waves: set a
// section up, run it until it is done, hold back new enemies, end it when
// its boss dies, stop it when the quest ends. The battle scene gives the
// manager its SectionController; a manager without a scene keeps this plain
// form, a section without enemies that never reports itself done.
class BattleSectionFlow {
public:
    virtual ~BattleSectionFlow() = default;
    virtual void Setup(std::shared_ptr<Data::QuestSectionData> const&) { }
    // Runs the section; `onCompleted` once it is done.
    virtual void Start(std::function<void()> onCompleted) { (void)onCompleted; }
    // The quest is over: the section's routine ends without reporting.
    virtual void Stop() { }
    // The boss died: the section ends as soon as it can.
    virtual void EndSection() { }
    virtual void SetPause(bool) { }
};

}
