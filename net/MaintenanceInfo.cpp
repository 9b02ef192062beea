/*
 * Rewrites the message in place; an empty one passes untouched.
 */
#include "net/MaintenanceInfo.h"

#include "foundation/StringExtensions.h"

namespace Brenmar::Net {

bool MaintenanceInfo::Validation()
{
    if (!msg.empty())
        msg = StringExtensions::ReplaceNewLine(msg);
    return true;
}

}
