/*
 * Removes the known rich-text tags from a string in one pass, without pairing opening and closing
 * tags, and copies everything else; PlainText does so only while rich text is on.
 */
#include "platform/ui/Text.h"

#include <array>

namespace platform::ui {

namespace {
// Whether `tag` (the text between '<' and '>') is a rich-text tag.
bool IsRichTag(std::string_view tag)
{
    if (!tag.empty() && tag.front() == '/')
        tag.remove_prefix(1);
    static constexpr std::array<std::string_view, 2> Plain { "b", "i" };
    for (auto name : Plain) {
        if (tag == name)
            return true;
    }
    static constexpr std::array<std::string_view, 2> Valued { "size", "color" };
    for (auto name : Valued) {
        // The length check comes first so that the index stays within the tag. "size=20" passes,
        // while "sizes" does not.
        if (tag == name || (tag.size() > name.size() && tag.substr(0, name.size()) == name && tag[name.size()] == '='))
            return true;
    }
    return false;
}
}

std::string Text::StripRichTags(std::string_view text)
{
    std::string plain;
    plain.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            std::size_t const close = text.find('>', i + 1);
            // A '<' without a closing '>' or with an unknown name is kept as text, and the scan
            // resumes at the next character, so a tag further on is still found.
            if (close != std::string_view::npos && IsRichTag(text.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        plain.push_back(text[i]);
        ++i;
    }
    return plain;
}

std::string Text::PlainText() const
{
    return m_richText ? StripRichTags(m_text) : m_text;
}

}
