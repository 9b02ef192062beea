#pragma once

#include "platform/render/Renderer.h"

#include <string>

namespace platform::render {

// A text drawn in the world by its renderer (a floating label): nothing is
// drawn, so its text is all there is to it.
class TextMesh : public Renderer {
public:
    std::string const& Text() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }

private:
    std::string m_text;
};

}
