#pragma once

#include "platform/engine/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

#include <string>
#include <string_view>

namespace platform::ui {

// A text entry. A tap focuses it (it becomes the event system's selected
// object) and typed text goes in while it is focused; a press elsewhere
// ends the edit. The character limit (0: none) counts characters (code
// points), never cutting one; it holds for text set by code too. The text
// component, when set, shows the text; the placeholder, when set, is
// enabled only while the text is empty.
class InputField : public Selectable
    , public IPointerClickHandler
    , public IDeselectHandler {
public:
    UiEvent<std::string const&> onValueChanged;
    UiEvent<std::string const&> onEndEdit;

    std::string const& GetText() const { return m_text; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    int CharacterLimit() const { return m_characterLimit; }
    void SetCharacterLimit(int limit);
    Text* TextComponent() const { return m_textComponent.Get(); }
    void SetTextComponent(Text* text);
    Graphic* Placeholder() const { return m_placeholder.Get(); }
    void SetPlaceholder(Graphic* placeholder);
    bool IsFocused() const { return m_focused; }

    // The keyboard: adds text at the end while focused (up to the limit),
    // and ends the edit (the return key).
    void Type(std::string_view typed);
    void Submit();

    void OnPointerClick(PointerEventData& data) override;
    void OnDeselect(PointerEventData& data) override;

    // Characters (code points) of a UTF-8 text, and its first `count` of them.
    static int CountCharacters(std::string_view text);
    static std::string FirstCharacters(std::string_view text, int count);

private:
    void Apply(std::string text, bool notify);
    void EndEdit();
    void ShowPlaceholder();

    std::string m_text;
    int m_characterLimit { 0 };
    engine::Ref<Text> m_textComponent;
    engine::Ref<Graphic> m_placeholder;
    bool m_focused { false };
};

}
