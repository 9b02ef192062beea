#pragma once

#include "platform/anim/particles/ParticleSystem.h"
#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Rect.h"

#include <boost/json/object.hpp>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform::assets {

// Typed reads of a component's fields in a data template: a missing field
// gives the fallback; a field of the wrong type gives the fallback and a log
// line, so a bad template loses that field, not the whole copy.
class TemplateFields {
public:
    static float Float(boost::json::object const& fields, std::string_view key, float fallback);
    static std::int32_t Int(boost::json::object const& fields, std::string_view key, std::int32_t fallback);
    static bool Bool(boost::json::object const& fields, std::string_view key, bool fallback);
    static std::string String(boost::json::object const& fields, std::string_view key, std::string_view fallback = {});
    // [r, g, b] or [r, g, b, a], channels in 0..1.
    static engine::Color Color(boost::json::object const& fields, std::string_view key, engine::Color fallback);
    // A number (a constant) or [min, max].
    static anim::MinMaxValue MinMax(boost::json::object const& fields, std::string_view key, anim::MinMaxValue fallback);
    // [x, y].
    static engine::Vector2 Vector2(boost::json::object const& fields, std::string_view key, engine::Vector2 fallback);
    // [x, y, width, height].
    static ui::Rect Rect(boost::json::object const& fields, std::string_view key, ui::Rect fallback);
    // One of `names`, given as its index; an unknown name gives the fallback
    // and a log line.
    static int Choice(boost::json::object const& fields, std::string_view key, std::initializer_list<std::string_view> names, int fallback);
};

}
