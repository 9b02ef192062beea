#include "server/RecentAnswers.h"

namespace Brenmar::Server {

RecentAnswers::Sent RecentAnswers::AnswerOnce(std::string const& key, std::function<Sent()> const& make, bool& replayed)
{
    std::lock_guard lock(m_mutex);
    if (auto found = m_answers.find(key); found != m_answers.end()) {
        replayed = true;
        return found->second;
    }
    replayed = false;
    Sent sent = make();
    m_answers.emplace(key, sent);
    m_order.push_back(key);
    if (m_order.size() > Capacity) {
        m_answers.erase(m_order.front());
        m_order.pop_front();
    }
    return sent;
}

void RecentAnswers::Clear()
{
    std::lock_guard lock(m_mutex);
    m_answers.clear();
    m_order.clear();
}

}
