/*
 * Notes the mask on its object's rectangle, if it has one.
 */
#include "platform/ui/RectMask2D.h"

#include "platform/ui/RectTransform.h"

namespace platform::ui {

void RectMask2D::OnCreate()
{
    if (auto* rect = RectTransform::AsRect(GetTransform()))
        rect->Parts().mask = this;
}

}
