/*
 * Turns one JSON object into a typed asset by checking the name first and then branching on the
 * "type" string. Each branch validates its required fields, builds the value and hands it to
 * Asset::Make, which tags it with its kind. A refused entry sets `error` and returns null, so the
 * caller can log it and go on with the next one. Optional fields keep their preset default when
 * they are absent or of the wrong JSON type.
 */
#include "platform/assets/AssetDecoder.h"

#include "platform/assets/Asset.h"
#include "platform/assets/DataAsset.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/audio/AudioClip.h"
#include "platform/ui/Sprite.h"

#include <boost/json/value.hpp>

namespace platform::assets {

namespace {

// Accepts all three JSON number forms, because the parser stores 128 as an integer and 128.5 as a
// double. `out` is written only on success, which lets a caller preload a default.
bool ReadNumber(boost::json::object const& entry, char const* key, double& out)
{
    auto const* value = entry.if_contains(key);
    if (!value)
        return false;
    if (value->is_double())
        out = value->as_double();
    else if (value->is_int64())
        out = static_cast<double>(value->as_int64());
    else if (value->is_uint64())
        out = static_cast<double>(value->as_uint64());
    else
        return false;
    return true;
}

// Stricter than ReadNumber: 44100.0 is held as a double and refused, as is a value outside 32
// bits. The range test comes before the cast so that nothing is truncated, and `out` keeps its
// value on failure.
bool ReadInt(boost::json::object const& entry, char const* key, std::int32_t& out)
{
    auto const* value = entry.if_contains(key);
    if (!value || !value->is_int64() || value->as_int64() < INT32_MIN || value->as_int64() > INT32_MAX)
        return false;
    out = static_cast<std::int32_t>(value->as_int64());
    return true;
}

}

AssetPtr AssetDecoder::Decode(boost::json::object const& entry, std::string& error)
{
    auto const* nameValue = entry.if_contains("name");
    auto const* typeValue = entry.if_contains("type");
    if (!nameValue || !nameValue->is_string() || nameValue->as_string().empty()) {
        error = "an entry without a name";
        return nullptr;
    }
    std::string name(nameValue->as_string());
    // A missing or non-string type becomes an empty string, matches no branch and ends in the
    // unknown-type error.
    std::string type = typeValue && typeValue->is_string() ? std::string(typeValue->as_string()) : std::string();

    if (type == "Sprite") {
        double width = 0.0;
        double height = 0.0;
        if (!ReadNumber(entry, "width", width) || !ReadNumber(entry, "height", height) || width < 0.0 || height < 0.0) {
            error = "sprite '" + name + "' needs a width and a height";
            return nullptr;
        }
        double pixelsPerUnit = 100.0;
        // The result is ignored on purpose: without a usable number the 100 set above stands.
        ReadNumber(entry, "pixelsPerUnit", pixelsPerUnit);
        return Asset::Make(name,
            std::make_shared<ui::Sprite const>(
                ui::Sprite { name, static_cast<float>(width), static_cast<float>(height), static_cast<float>(pixelsPerUnit) }));
    }
    if (type == "AudioClip") {
        std::int32_t samples = 0;
        std::int32_t frequency = 0;
        std::int32_t channels = 2;
        if (!ReadInt(entry, "samples", samples) || !ReadInt(entry, "frequency", frequency)) {
            error = "clip '" + name + "' needs integer samples and frequency";
            return nullptr;
        }
        ReadInt(entry, "channels", channels);
        auto clip = audio::AudioClip::Create(name, samples, frequency, channels);
        if (!clip) {
            error = "clip '" + name + "' has no length";
            return nullptr;
        }
        return Asset::Make(name, std::move(clip));
    }
    if (type == "Template") {
        auto const* root = entry.if_contains("root");
        if (!root || !root->is_object()) {
            error = "template '" + name + "' has no root object";
            return nullptr;
        }
        return Asset::Make(name, std::make_shared<ObjectTemplate const>(name, root->as_object()));
    }
    // Keeps the whole entry, name and type included, since its fields are not checked here.
    if (type == "AnimatorController")
        return Asset::Make(name, std::make_shared<DataAsset const>(DataAsset { type, entry }));
    error = "entry '" + name + "' has the unknown type '" + type + "'";
    return nullptr;
}

}
