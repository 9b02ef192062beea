/*
 * Maps names to builders of object trees; registering a name again replaces its builder.
 */
#include "platform/engine/TemplateRegistry.h"

namespace platform::engine {

void TemplateRegistry::Register(std::string name, TemplateBuilder builder)
{
    m_builders[std::move(name)] = std::move(builder);
}

bool TemplateRegistry::IsRegistered(std::string_view name) const { return m_builders.find(name) != m_builders.end(); }

TemplateBuilder const* TemplateRegistry::Find(std::string_view name) const
{
    // The map's std::less<> compares the view directly, without building a std::string.
    auto found = m_builders.find(name);
    return found == m_builders.end() ? nullptr : &found->second;
}

}
