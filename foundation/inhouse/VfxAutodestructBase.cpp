/*
 * Runs one wait per start: OnVfxStart launches Working, which awaits the derived class's
 * OnVfxWorking and then calls OnVfxFinish. The stored end time only feeds RemainingSeconds and
 * does not itself end the wait.
 */
#include "foundation/inhouse/VfxAutodestructBase.h"

#include "platform/engine/Engine.h"

#include <algorithm>

namespace Pellorin {

void VfxAutodestructBase::OnVfxStart()
{
    if (m_vfxWorking)
        StopRoutine(m_vfxWorking);
    // Must come before StartRoutine, since the new wait may already call WillEndAfter while it is
    // being started.
    m_endsAt.reset();
    m_vfxWorking = StartRoutine(Working(this));
}

platform::engine::Routine VfxAutodestructBase::Working(VfxAutodestructBase* self)
{
    // A named routine, not a temporary of the co_await: a cancelled wait must
    // destroy it once (g++ 12 destroys such temporaries twice).
    auto working = self->OnVfxWorking();
    co_await working;
    self->OnVfxFinish();
}

void VfxAutodestructBase::WillEndAfter(float seconds)
{
    m_endsAt = GetEngine().GetTime().ScaledTime() + static_cast<double>(seconds);
}

std::optional<float> VfxAutodestructBase::RemainingSeconds() const
{
    if (!m_endsAt || !IsRoutineRunning(m_vfxWorking))
        return std::nullopt;
    return static_cast<float>(std::max(0.0, *m_endsAt - GetEngine().GetTime().ScaledTime()));
}

void VfxAutodestructBase::OnVfxFinish()
{
    // Cleared before the finish type is applied, so an effect that stays also reports no remaining
    // time.
    m_vfxWorking = {};
    m_endsAt.reset();
    switch (finishType) {
    case VfxFinishType::Destory:
        GetEngine().Destroy(Object());
        break;
    case VfxFinishType::Inacitve:
        Object().SetActive(false);
        break;
    case VfxFinishType::Stay:
        break;
    }
}

}
