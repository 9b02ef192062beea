/*
 * Holds an entry's text and its focus. Text changes go through Apply, which cuts to the limit,
 * ignores a text equal to the current one, updates the shown text and placeholder, and notifies
 * last. A click starts the focus; EndEdit ends it, reached by a deselect or straight from Submit
 * when this object is not the selected one.
 */
#include "platform/ui/InputField.h"

#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace platform::ui {

namespace {
// UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts characters:
// "é" is C3 A9 and counts once.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}

int InputField::CountCharacters(std::string_view text)
{
    int count = 0;
    for (char c : text)
        count += IsContinuation(c) ? 0 : 1;
    return count;
}

std::string InputField::FirstCharacters(std::string_view text, int count)
{
    std::size_t end = 0;
    int seen = 0;
    while (end < text.size()) {
        if (!IsContinuation(text[end])) {
            // Stops only where the next character begins, so the last one kept is whole: "aéb"
            // with a count of 2 keeps three bytes.
            if (seen == count)
                break;
            ++seen;
        }
        ++end;
    }
    return std::string(text.substr(0, end));
}

void InputField::SetText(std::string text) { Apply(std::move(text), true); }

void InputField::SetTextWithoutNotify(std::string text) { Apply(std::move(text), false); }

void InputField::SetCharacterLimit(int limit)
{
    m_characterLimit = limit < 0 ? 0 : limit;
    // Cuts a text already over the new limit, and listeners hear of it.
    Apply(m_text, true);
}

void InputField::SetTextComponent(Text* text)
{
    m_textComponent = text;
    if (text)
        text->SetText(m_text);
}

void InputField::SetPlaceholder(Graphic* placeholder)
{
    m_placeholder = placeholder;
    ShowPlaceholder();
}

void InputField::ShowPlaceholder()
{
    if (Graphic* placeholder = m_placeholder.Get())
        placeholder->SetEnabled(m_text.empty());
}

void InputField::Apply(std::string text, bool notify)
{
    if (m_characterLimit > 0 && CountCharacters(text) > m_characterLimit)
        text = FirstCharacters(text, m_characterLimit);
    // Compared after the cut, so typing into a full field raises no event.
    if (text == m_text)
        return;
    m_text = std::move(text);
    if (Text* shown = m_textComponent.Get())
        shown->SetText(m_text);
    ShowPlaceholder();
    if (notify)
        onValueChanged.Invoke(m_text);
}

void InputField::Type(std::string_view typed)
{
    if (!m_focused || !IsInteractable())
        return;
    SetText(m_text + std::string(typed));
}

void InputField::Submit()
{
    if (!m_focused)
        return;
    if (EventSystem* system = EventSystem::Current(); system && system->CurrentSelected() == &Object())
        system->SetSelectedGameObject(nullptr); // deselecting ends the edit
    else
        EndEdit();
}

void InputField::OnPointerClick(PointerEventData&)
{
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    m_focused = true;
    if (EventSystem* system = EventSystem::Current())
        system->SetSelectedGameObject(&Object());
}

void InputField::OnDeselect(PointerEventData&)
{
    EndEdit();
}

void InputField::EndEdit()
{
    if (!m_focused)
        return;
    // Cleared before the listeners run, so ending the edit again from one of them does not raise
    // onEndEdit twice.
    m_focused = false;
    onEndEdit.Invoke(m_text);
}

}
