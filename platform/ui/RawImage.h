#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"

#include <string>

namespace platform::ui {

// A graphic showing a texture by name (a render target, a downloaded picture).
class RawImage : public Graphic {
public:
    std::string const& Texture() const { return m_texture; }
    void SetTexture(std::string texture) { m_texture = std::move(texture); }
    Rect UvRect() const { return m_uvRect; }
    void SetUvRect(Rect rect) { m_uvRect = rect; }

private:
    std::string m_texture;
    Rect m_uvRect { 0.0f, 0.0f, 1.0f, 1.0f };
};

}
