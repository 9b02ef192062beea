/*
 * Registers a reader that adds a PictureBookModelStandIn to an object built from a template and
 * fills its scale and offsets from the template's fields.
 */
#include "screens/picturebook/PictureBookModelStandIn.h"

#include "platform/assets/ComponentReaders.h"
#include "platform/assets/TemplateFields.h"
#include "platform/engine/GameService.h"
#include "platform/engine/SceneObject.h"

namespace Brenmar::Menu {

void PictureBookModelStandIn::RegisterReader(platform::engine::Engine& engine)
{
    auto& readers = platform::engine::GameService<platform::assets::ComponentReaders>(engine);
    // A reader already registered for this type stays in place, so repeated calls change nothing.
    if (readers.Find(ComponentType))
        return;
    readers.Register(ComponentType, [](platform::engine::SceneObject& object, boost::json::object const& fields, platform::assets::TemplateContext&) {
        using platform::assets::TemplateFields;
        auto& model = object.AddComponent<PictureBookModelStandIn>();
        // The defaults equal the values PictureBookModel::Place uses for a model without the
        // component.
        model.pictureBookDisplayScale = TemplateFields::Float(fields, "pictureBookDisplayScale", 1.0f);
        model.pictureBookDisplayX = TemplateFields::Float(fields, "pictureBookDisplayX", 0.0f);
        model.pictureBookDisplayY = TemplateFields::Float(fields, "pictureBookDisplayY", 0.0f);
    });
}

}
