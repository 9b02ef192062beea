#pragma once

#include "platform/ui/Graphic.h"

#include <string>
#include <string_view>

namespace platform::ui {

// Where the lines sit in the text's rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A text. The text is kept verbatim, rich-text tags and all; PlainText is
// what a reader sees: with rich text on, the tags <b>, <i>, <size=…> and
// <color=…> (and their closing tags) are left out.
class Text : public Graphic {
public:
    std::string const& GetText() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    // The same for a text built elsewhere: copied only when it differs.
    void SetTextIfChanged(std::string_view text)
    {
        if (m_text != text)
            m_text.assign(text);
    }
    bool RichText() const { return m_richText; }
    void SetRichText(bool rich) { m_richText = rich; }
    int FontSize() const { return m_fontSize; }
    void SetFontSize(int size) { m_fontSize = size; }
    TextAnchor Alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor alignment) { m_alignment = alignment; }

    std::string PlainText() const;
    static std::string StripRichTags(std::string_view text);

private:
    std::string m_text;
    bool m_richText { true };
    int m_fontSize { 14 };
    TextAnchor m_alignment { TextAnchor::UpperLeft };
};

}
