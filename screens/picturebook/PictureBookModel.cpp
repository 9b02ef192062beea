/*
 * Makes a copy of a model under a given root, then scales and shifts it by the values that a
 * component on the copy supplies, or by neutral ones.
 */
#include "screens/picturebook/PictureBookModel.h"

#include "platform/assets/ObjectTemplate.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace Brenmar::Menu {

platform::engine::SceneObject* PictureBookModel::Place(platform::engine::Engine& engine, platform::assets::ObjectTemplate const& model,
    platform::engine::SceneObject& root, std::string_view screen, std::string const& assetId)
{
    auto* made = model.Instantiate(engine, &root);
    if (!made)
        return nullptr;
    float scale = 1.0f;
    float x = 0.0f;
    float y = 0.0f;
    // The lookup goes by the abstract type, so this code need not know which component class holds
    // the values.
    if (auto* values = made->GetComponent<PictureBookModel>()) {
        scale = values->PictureBookDisplayScale();
        x = values->PictureBookDisplayX();
        y = values->PictureBookDisplayY();
    } else {
        platform::Log::Warning(std::string(screen) + ": model '" + assetId + "' has no picture-book scale and position; shown at scale 1 at the centre");
    }
    auto& transform = made->GetTransform();
    // One factor for all three axes keeps the model's proportions.
    transform.SetLocalScale({ scale, scale, scale });
    transform.SetLocalPosition({ x, y, 0.0f });
    return made;
}

}
