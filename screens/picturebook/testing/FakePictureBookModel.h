#pragma once

// An enemy model root that reports its picture-book values the way the
// battle's enemy controller will, for tests of the screens that show models:
// `Install` adds its reader and a model template carrying it to the package.

#include "platform/assets/Asset.h"
#include "platform/assets/ComponentReaders.h"
#include "platform/assets/LocalStore.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/TemplateFields.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameService.h"
#include "platform/engine/SceneObject.h"
#include "screens/picturebook/PictureBookModel.h"

#include <boost/json/parse.hpp>

#include <memory>
#include <string>

namespace Brenmar::Menu::Testing {

class FakePictureBookModel : public platform::engine::Component
    , public PictureBookModel {
public:
    float scale { 1.0f };
    float x { 0.0f };
    float y { 0.0f };

    float PictureBookDisplayScale() const override { return scale; }
    float PictureBookDisplayX() const override { return x; }
    float PictureBookDisplayY() const override { return y; }

    // The model "Models/{name}" with a fake root showing these values.
    static void Install(platform::engine::Engine& engine, std::string const& name, float scale, float x, float y)
    {
        auto& readers = platform::engine::GameService<platform::assets::ComponentReaders>(engine);
        if (!readers.Find("FakePictureBookModel")) {
            readers.Register("FakePictureBookModel", [](platform::engine::SceneObject& object, boost::json::object const& fields,
                                                         platform::assets::TemplateContext&) {
                auto& model = object.AddComponent<FakePictureBookModel>();
                model.scale = platform::assets::TemplateFields::Float(fields, "scale", 1.0f);
                model.x = platform::assets::TemplateFields::Float(fields, "x", 0.0f);
                model.y = platform::assets::TemplateFields::Float(fields, "y", 0.0f);
            });
        }
        auto root = boost::json::parse(R"({"components": [{"type": "FakePictureBookModel", "scale": )" + std::to_string(scale)
            + R"(, "x": )" + std::to_string(x) + R"(, "y": )" + std::to_string(y) + "}]}");
        auto model = std::make_shared<platform::assets::ObjectTemplate const>(name, root.as_object());
        platform::engine::GameService<platform::assets::LocalStore>(engine).Add("Models", platform::assets::Asset::Make(name, model));
    }
};

}
