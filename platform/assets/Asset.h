/*
 * Carries loaded things of different types behind one shared, type-erased pointer plus a kind tag.
 * Make() takes the tag from AssetKindOf<T> at compile time and As() compares it before casting
 * back, so a type without a specialization fails to compile instead of yielding null. The erased
 * pointer still shares ownership, so what As() returns stays alive after the Asset itself is gone.
 */
#pragma once

#include "platform/assets/Forward.h"

#include <memory>
#include <string>

namespace platform::ui {
struct Sprite;
}
namespace platform::audio {
class AudioClip;
}

namespace platform::assets {

// What a loaded asset is.
enum class AssetKind {
    Sprite,
    AudioClip,
    ObjectTemplate,
    AnimatorController,
};

char const* ToString(AssetKind kind);

template<typename T>
struct AssetKindOf;
template<>
struct AssetKindOf<ui::Sprite> {
    static constexpr AssetKind Kind = AssetKind::Sprite;
};
template<>
struct AssetKindOf<audio::AudioClip> {
    static constexpr AssetKind Kind = AssetKind::AudioClip;
};
template<>
struct AssetKindOf<ObjectTemplate> {
    static constexpr AssetKind Kind = AssetKind::ObjectTemplate;
};
// Whatever is stored as a DataAsset reports AnimatorController; its own `type` string plays no
// part in the tag.
template<>
struct AssetKindOf<DataAsset> {
    static constexpr AssetKind Kind = AssetKind::AnimatorController;
};

// One loaded asset: its name, its kind and the shared, immutable thing
// itself. As<T>() is the game's "asset as T": null when it is something else.
class Asset {
public:
    template<typename T>
    static AssetPtr Make(std::string name, std::shared_ptr<T const> value)
    {
        if (!value)
            return nullptr;
        return std::make_shared<Asset const>(std::move(name), AssetKindOf<T>::Kind, std::shared_ptr<void const>(std::move(value)));
    }

    // Does not compare `kind` with what `value` points to, yet As() casts on the strength of it;
    // Make() takes both from the same T.
    Asset(std::string name, AssetKind kind, std::shared_ptr<void const> value)
        : m_name(std::move(name))
        , m_kind(kind)
        , m_value(std::move(value))
    {
    }

    std::string const& Name() const { return m_name; }
    AssetKind Kind() const { return m_kind; }

    template<typename T>
    std::shared_ptr<T const> As() const
    {
        if (m_kind != AssetKindOf<T>::Kind)
            return nullptr;
        return std::static_pointer_cast<T const>(m_value);
    }

private:
    std::string m_name;
    AssetKind m_kind;
    std::shared_ptr<void const> m_value;
};

}
