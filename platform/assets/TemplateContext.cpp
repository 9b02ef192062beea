/*
 * Serves component readers while a template copy is built: objects by path, clips and sprites from
 * LocalStore, and steps put off until the end. A failed lookup logs the template's name and
 * returns an empty result, so building goes on. Steps queued by Link capture this context, which
 * must therefore outlive RunLater.
 */
#include "platform/assets/TemplateContext.h"

#include "platform/assets/Asset.h"
#include "platform/assets/LocalStore.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameService.h"

namespace platform::assets {

engine::SceneObject* TemplateContext::Find(std::string_view path) const
{
    if (path.empty() || path == ".")
        return &m_root;
    if (auto* found = m_root.Find(path))
        return found;
    Fail("no object '" + std::string(path) + "'");
    return nullptr;
}

audio::ClipPtr TemplateContext::Clip(std::string_view path) const
{
    auto asset = platform::engine::GameService<LocalStore>(m_engine).Load(path);
    auto clip = asset ? asset->As<audio::AudioClip>() : nullptr;
    if (!clip)
        Fail("no clip '" + std::string(path) + "'");
    return clip;
}

std::optional<ui::Sprite> TemplateContext::Sprite(std::string_view path) const
{
    auto asset = platform::engine::GameService<LocalStore>(m_engine).Load(path);
    auto sprite = asset ? asset->As<ui::Sprite>() : nullptr;
    if (!sprite) {
        Fail("no sprite '" + std::string(path) + "'");
        return std::nullopt;
    }
    return *sprite;
}

void TemplateContext::Fail(std::string_view what) const
{
    platform::Log::Error("ObjectTemplate: '" + m_templateName + "': " + std::string(what));
}

void TemplateContext::RunLater()
{
    // Moved out first because a step may call Later, and growing the vector being walked would
    // break the loop. Such a step waits for the next RunLater.
    auto steps = std::move(m_later);
    m_later.clear();
    for (auto& step : steps)
        step();
}

}
