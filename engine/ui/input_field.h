// InputField: a one-line text field. A press selects it (event_system.h) and it then
// takes typed text and editing keys at its caret: Backspace, Delete, Left, Right, Home,
// End; Enter submits and ends editing, Escape ends editing. What may be typed is limited
// by a character limit (characters, not bytes) and a content type: any printable text,
// an integer (digits and a leading minus), or a decimal (digits, one point as the decimal
// separator, a leading minus). Refused characters are dropped one by one, the rest kept.
// Its text shows as typed (no markup), in a Text that scrolls sideways to keep the caret
// in view; the placeholder shows while it is empty.
#pragma once

#include <string>

#include "engine/scene/ref.h"
#include "engine/ui/keyboard_handler.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/widget_event.h"

namespace engine {

class InputField : public Selectable, public KeyboardHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber };

    const std::string& GetText() const { return text; }
    // Cut to the character limit; raises OnValueChanged when it changes.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    // [characters; 0: no limit]
    int CharacterLimit() const { return characterLimit; }
    void SetCharacterLimit(int limit);
    ContentType GetContentType() const { return contentType; }
    void SetContentType(ContentType type) { contentType = type; }

    // The text shown (a child of a masked text area); the placeholder; a thin caret image
    // that is a child of the text.
    Text* TextComponent() const { return textComponent.Get(); }
    void SetTextComponent(Text* component);
    Graphic* Placeholder() const { return placeholder.Get(); }
    void SetPlaceholder(Graphic* graphic);
    UiImage* Caret() const { return caret.Get(); }
    void SetCaret(UiImage* image);

    // Characters before the caret [0..length].
    int CaretPosition() const { return caretPosition; }
    void SetCaretPosition(int position);
    bool IsFocused() const { return focused; }
    // Selects it (as a press would) or ends editing.
    void ActivateInputField();
    void DeactivateInputField();

    WidgetEvent<const std::string&>& OnValueChanged() { return onValueChanged; }
    WidgetEvent<const std::string&>& OnSubmit() { return onSubmit; }
    WidgetEvent<const std::string&>& OnEndEdit() { return onEndEdit; }

    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(std::string_view utf8) override;
    void OnKey(UiKey key) override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    bool Accepts(char32_t character) const;
    void Store(std::u32string characters, bool notify);
    void ShowText();
    void PlaceCaret();
    float AdvanceOf(std::u32string_view characters, const Text& shown, float pixels) const;

    std::string text;
    std::u32string characters;  // the same text, for editing by character
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    int caretPosition = 0;
    bool focused = false;
    double blinkStart = 0.0;
    float scroll = 0.0f;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    Ref<UiImage> caret;
    WidgetEvent<const std::string&> onValueChanged;
    WidgetEvent<const std::string&> onSubmit;
    WidgetEvent<const std::string&> onEndEdit;
};

}  // namespace engine
