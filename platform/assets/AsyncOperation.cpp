/*
 * Settles an operation and runs the callbacks waiting on it. The completing methods store their
 * payload and status first and call Settle() last, so a callback already sees the operation as
 * done, with its result or error. A callback registered from inside another one therefore runs at
 * once instead of being queued.
 */
#include "platform/assets/AsyncOperation.h"

namespace platform::assets {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation const&)> callback)
{
    if (!callback)
        return;
    if (IsDone())
        callback(*this);
    else
        m_callbacks.push_back(std::move(callback));
}

void AsyncOperation::Succeed(AssetPtr result)
{
    m_result = std::move(result);
    m_status = Status::Succeeded;
    Settle();
}

void AsyncOperation::SucceedWith(std::vector<AssetPtr> results)
{
    m_results = std::move(results);
    m_status = Status::Succeeded;
    Settle();
}

void AsyncOperation::SucceedWithCatalogues(std::vector<std::string> catalogues)
{
    m_catalogues = std::move(catalogues);
    m_status = Status::Succeeded;
    Settle();
}

void AsyncOperation::Fail(std::string error)
{
    m_error = std::move(error);
    m_status = Status::Failed;
    Settle();
}

void AsyncOperation::Settle()
{
    // Callbacks may add callbacks or drop the last outside hold; walk a moved list.
    auto callbacks = std::move(m_callbacks);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    m_callbacks.clear();
    for (auto& callback : callbacks)
        callback(*this);
}

}
