#include "platform/ui/RectMask2D.h"

#include "platform/ui/RectTransform.h"

namespace platform::ui {

void RectMask2D::OnCreate()
{
    if (auto* rect = dynamic_cast<RectTransform*>(&GetTransform()))
        rect->Parts().mask = this;
}

}
