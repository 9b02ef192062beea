#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Forward.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Pellorin {

// Cycles the text of its object through `strings`, one every `interval`
// seconds; each time the object is enabled the loop starts again from the
// first, which shows one interval after enabling.
class KeepToTextFeed : public platform::engine::Component {
public:
    float interval { 0.25f };
    std::vector<std::string> strings;

protected:
    void OnEnable() override;

private:
    static platform::engine::Routine Working(KeepToTextFeed* self);

    platform::engine::Ref<platform::ui::Text> textTarget;
    platform::engine::RoutineHandle onWorking;
    std::int32_t currentStringIndex { 0 };
};

}
