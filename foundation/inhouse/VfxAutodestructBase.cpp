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
    co_await self->OnVfxWorking();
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
