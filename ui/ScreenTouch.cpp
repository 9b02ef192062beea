/*
 * Passes the question on to TouchUtil, which does the detecting.
 */
#include "ui/ScreenTouch.h"

#include "foundation/inhouse/TouchUtil.h"

namespace Brenmar::Menu {

bool ScreenTouch::IsTouched()
{
    return Pellorin::TouchUtil::IsTouchScreen();
}

}
