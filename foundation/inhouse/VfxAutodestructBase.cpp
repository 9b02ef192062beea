#include "foundation/inhouse/VfxAutodestructBase.h"

#include "platform/engine/Engine.h"

namespace Pellorin {

void VfxAutodestructBase::OnVfxStart()
{
    if (m_vfxWorking)
        StopRoutine(m_vfxWorking);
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

void VfxAutodestructBase::OnVfxFinish()
{
    m_vfxWorking = {};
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
