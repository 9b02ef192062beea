#pragma once

#include "platform/assets/Asset.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::assets {

// One asynchronous asset operation (a local load, or a catalogue
// initialisation, check, update or load). Its owner completes it on a later
// frame; the completion callbacks run once, right after it is settled.
class AsyncOperation {
public:
    enum class Status {
        None,
        Succeeded,
        Failed,
    };

    explicit AsyncOperation(std::string description)
        : m_description(std::move(description))
    {
    }

    std::string const& Description() const { return m_description; }
    bool IsDone() const { return m_status != Status::None; }
    Status GetStatus() const { return m_status; }
    bool Succeeded() const { return m_status == Status::Succeeded; }
    std::string const& Error() const { return m_error; }

    // The loaded asset (a load by key or by path); null when nothing was found.
    AssetPtr const& Result() const { return m_result; }
    // The loaded assets (a load by label).
    std::vector<AssetPtr> const& Results() const { return m_results; }
    // The catalogue ids a check found updates for.
    std::vector<std::string> const& Catalogues() const { return m_catalogues; }

    // Runs `callback` when the operation is done (at once when it already is).
    void OnCompleted(std::function<void(AsyncOperation const&)> callback);

    // For the operation's owner.
    void Succeed(AssetPtr result = nullptr);
    void SucceedWith(std::vector<AssetPtr> results);
    void SucceedWithCatalogues(std::vector<std::string> catalogues);
    void Fail(std::string error);

private:
    friend class AsyncOperationHandle;
    friend class RemoteCatalogue;
    void Settle();

    bool m_released { false };
    std::string m_description;
    Status m_status { Status::None };
    std::string m_error;
    AssetPtr m_result;
    std::vector<AssetPtr> m_results;
    std::vector<std::string> m_catalogues;
    std::vector<std::function<void(AsyncOperation const&)>> m_callbacks;
};

// The caller's hold on one operation. Copies name the same operation. A
// catalogue handle keeps what it loaded in memory until it is released
// (RemoteCatalogue::Release), once; after that the handle is invalid.
class AsyncOperationHandle {
public:
    AsyncOperationHandle() = default;
    explicit AsyncOperationHandle(std::shared_ptr<AsyncOperation> operation)
        : m_operation(std::move(operation))
    {
    }

    // Names an operation that has not been released.
    bool IsValid() const { return m_operation && !m_operation->m_released; }
    bool IsDone() const { return m_operation && m_operation->IsDone(); }
    AsyncOperation::Status GetStatus() const { return m_operation ? m_operation->GetStatus() : AsyncOperation::Status::None; }
    bool Succeeded() const { return m_operation && m_operation->Succeeded(); }
    AssetPtr Result() const { return m_operation ? m_operation->Result() : nullptr; }
    template<typename T>
    std::shared_ptr<T const> ResultAs() const
    {
        auto result = Result();
        return result ? result->As<T>() : nullptr;
    }
    AsyncOperation const* Operation() const { return m_operation.get(); }
    void OnCompleted(std::function<void(AsyncOperation const&)> callback) const
    {
        if (m_operation)
            m_operation->OnCompleted(std::move(callback));
    }

    bool operator==(AsyncOperationHandle const& other) const { return m_operation == other.m_operation; }

private:
    friend class RemoteCatalogue;
    std::shared_ptr<AsyncOperation> m_operation;
};

}
