/*
 * Lets a caller end its own request; one already done keeps its outcome.
 */
#include "platform/http/HttpRequest.h"

namespace platform::http {

void HttpRequest::Abort()
{
    if (m_done)
        return;
    m_done = true;
    m_aborted = true;
    m_networkError = "aborted";
}

}
