/*
 * Keeps an editable line as code points, mirrors it as UTF-8 and shows it with a blinking caret.
 * Programmatic changes and key deletions build a whole new string and pass it through Store, while
 * typed text is filtered one character at a time by Accepts and inserted at the caret. Both paths
 * call ShowText, which refreshes the text and placeholder and then has PlaceCaret work out the
 * caret and the sideways scroll. Typing and keys are ignored unless OnSelect has set the focus.
 */
#include "engine/ui/input_field.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/time.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "lib/text/utf8.h"

namespace engine {
namespace {

constexpr double blinkPeriod = 1.0;  // [s] on for the first half
constexpr float caretGap = 2.0f;     // [canvas units] so the bar does not touch the last letter

// The well-formed characters of UTF-8 text; broken bytes are dropped, not turned into boxes.
std::u32string Decode(const std::string_view utf8) {
    std::u32string decoded;
    std::size_t at = 0;
    while (at < utf8.size()) {
        const text::DecodedCodePoint next = text::DecodeUtf8(utf8, at);
        if (next.valid)
            decoded.push_back(next.codePoint);
        // Advances past broken bytes too, so a bad sequence does not keep the rest from being
        // read.
        at += next.length;
    }
    return decoded;
}

// Refuses the control ranges 0x00 to 0x1F and 0x80 to 0x9F as well as 0x7F, so a typed tab or line
// break is dropped by Accepts.
bool IsPrintable(const char32_t c) {
    return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0);
}

bool IsDigit(const char32_t c) {
    return c >= U'0' && c <= U'9';
}

}  // namespace

void InputField::SetText(std::string value) {
    Store(Decode(value), true);
}

void InputField::SetTextWithoutNotify(std::string value) {
    Store(Decode(value), false);
}

void InputField::SetCharacterLimit(const int limit) {
    characterLimit = std::max(limit, 0);
    Store(characters, true);
}

// Cuts the value to the limit, pulls the caret back inside it, and updates both copies of the text
// before a listener runs. With a limit of 3, "hello" becomes "hel" and a caret at 5 moves to 3. An
// unchanged value returns early and raises no event. The content type plays no part here; Accepts
// applies it to typed text.
void InputField::Store(std::u32string value, const bool notify) {
    if (characterLimit > 0 && value.size() > static_cast<std::size_t>(characterLimit)) {
        value.resize(static_cast<std::size_t>(characterLimit));
    }
    caretPosition = std::min(caretPosition, static_cast<int>(value.size()));
    if (value == characters)
        return;
    characters = std::move(value);
    text = text::FromCodePoints(characters);
    ShowText();
    if (notify)
        onValueChanged.Raise(text);
}

bool InputField::Accepts(const char32_t c) const {
    if (!IsPrintable(c))
        return false;
    if (characterLimit > 0 && characters.size() >= static_cast<std::size_t>(characterLimit)) {
        return false;
    }
    // A minus needs the caret at the start and no other minus: "12" with the caret at 0 can become
    // "-12".
    const bool leadingMinus =
        c == U'-' && caretPosition == 0 && characters.find(U'-') == std::u32string::npos;
    switch (contentType) {
        case ContentType::Standard:
            return true;
        case ContentType::IntegerNumber:
            return IsDigit(c) || leadingMinus;
        case ContentType::DecimalNumber:
            return IsDigit(c) || leadingMinus ||
                   (c == U'.' && characters.find(U'.') == std::u32string::npos);
    }
    return false;
}

void InputField::SetTextComponent(Text* component) {
    textComponent = Ref<Text>(component);
    if (component) {
        // One line that scrolls sideways; what players type is never markup.
        component->SetWrap(false);
        component->SetRichText(false);
    }
    ShowText();
}

void InputField::SetPlaceholder(Graphic* graphic) {
    placeholder = Ref<Graphic>(graphic);
    ShowText();
}

void InputField::SetCaret(UiImage* image) {
    caret = Ref<UiImage>(image);
    PlaceCaret();
}

// The clamp lets the Left and Right keys ask for a step beyond either end. Restarting the blink
// shows the caret right after a move.
void InputField::SetCaretPosition(const int position) {
    caretPosition = std::clamp(position, 0, static_cast<int>(characters.size()));
    blinkStart = Time::UnscaledTime();
    PlaceCaret();
}

void InputField::ActivateInputField() {
    if (EventSystem* events = EventSystem::Current()) {
        events->SetSelected(&GetSceneObject());
    } else {
        OnSelect();
    }
}

void InputField::DeactivateInputField() {
    EventSystem* events = EventSystem::Current();
    if (events && events->Selected() == &GetSceneObject()) {
        events->SetSelected(nullptr);
    } else {
        OnDeselect();
    }
}

void InputField::OnSelect() {
    if (!IsInteractable())
        return;
    focused = true;
    SetCaretPosition(static_cast<int>(characters.size()));
}

// The focus check keeps onEndEdit to one event per edit, even when this is called again.
void InputField::OnDeselect() {
    if (!focused)
        return;
    focused = false;
    PlaceCaret();
    onEndEdit.Raise(text);
}

void InputField::OnTextInput(const std::string_view utf8) {
    if (!focused)
        return;
    bool changed = false;
    // Accepts sees the characters inserted so far, so its rules hold within one batch too: "1.2.3"
    // typed into an empty decimal field without a limit becomes "1.23". Listeners get one event
    // for the whole batch.
    for (const char32_t c : Decode(utf8)) {
        if (!Accepts(c))
            continue;
        characters.insert(characters.begin() + caretPosition, c);
        ++caretPosition;
        changed = true;
    }
    if (!changed)
        return;
    text = text::FromCodePoints(characters);
    blinkStart = Time::UnscaledTime();
    ShowText();
    onValueChanged.Raise(text);
}

void InputField::OnKey(const UiKey key) {
    if (!focused)
        return;
    const int length = static_cast<int>(characters.size());
    std::u32string edited = characters;
    switch (key) {
        case UiKey::Backspace:
            if (caretPosition == 0)
                return;
            edited.erase(static_cast<std::size_t>(caretPosition - 1), 1);
            --caretPosition;
            break;
        case UiKey::Delete:
            if (caretPosition >= length)
                return;
            edited.erase(static_cast<std::size_t>(caretPosition), 1);
            break;
        case UiKey::Left:
            SetCaretPosition(caretPosition - 1);
            return;
        case UiKey::Right:
            SetCaretPosition(caretPosition + 1);
            return;
        case UiKey::Home:
            SetCaretPosition(0);
            return;
        case UiKey::End:
            SetCaretPosition(length);
            return;
        case UiKey::Enter: {
            // Editing ends before onSubmit is raised, so a listener that activates the field again
            // is not undone by this call.
            DeactivateInputField();
            onSubmit.Raise(text);
            return;
        }
        case UiKey::Escape:
            DeactivateInputField();
            return;
    }
    // Set before Store, which reaches PlaceCaret and reads the blink start there.
    blinkStart = Time::UnscaledTime();
    Store(std::move(edited), true);
}

void InputField::ShowText() {
    if (Text* shown = textComponent.Get())
        shown->SetText(text);
    if (Graphic* hint = placeholder.Get())
        hint->SetEnabled(characters.empty());
    PlaceCaret();
}

// Measures the prefix at its size in pixels and converts back to the text's units at the end. With
// 2 pixels per unit, advances of 10 and 12 and a kerning of -1 add up to 21 pixels, which gives
// 10.5. Without a font or a positive pixel ratio the width is 0.
float InputField::AdvanceOf(const std::u32string_view prefix, const Text& shown,
                            const float pixels) const {
    const std::shared_ptr<Font> font = shown.ResolvedFont();
    if (!font || pixels <= 0.0f)
        return 0.0f;
    const float size = shown.ShownFontSize() * pixels;
    float pen = 0.0f;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (i > 0)
            pen += font->Kerning(prefix[i - 1], prefix[i], size);
        pen += font->GetGlyph(prefix[i], size).advance;
    }
    return pen / pixels;
}

void InputField::PlaceCaret() {
    UiImage* bar = caret.Get();
    Text* shown = textComponent.Get();
    const bool blinkOn =
        std::fmod(Time::UnscaledTime() - blinkStart, blinkPeriod) < blinkPeriod / 2;
    if (bar)
        bar->SetEnabled(focused && blinkOn);
    if (!shown)
        return;

    RectTransform& textRect = RectTransform::Of(shown->GetSceneObject());
    const Canvas* canvas = textRect.GetCanvas();
    const float pixels = canvas ? canvas->TextPixelsPerUnit() : 1.0f;
    const float x =
        AdvanceOf(std::u32string_view(characters).substr(0, caretPosition), *shown, pixels);

    // Sideways scroll: the caret stays inside the area the text is masked to.
    const Transform* area = textRect.GetTransform().Parent();
    const RectTransform* areaRect =
        area ? area->GetSceneObject().GetComponent<RectTransform>() : nullptr;
    const float visible = areaRect ? areaRect->Rect().Width() : textRect.Rect().Width();
    const float caretWidth = bar ? RectTransform::Of(bar->GetSceneObject()).SizeDelta().x : 0.0f;
    // Scrolls only as far as needed. With 100 units visible, a caret 2 wide and x at 130, a scroll
    // of 0 becomes 32, which puts the caret at 98. Moving it back to x = 10 then sets the scroll
    // to 10, so it sits at the left edge.
    if (x - scroll > visible - caretWidth)
        scroll = x - visible + caretWidth;
    if (x - scroll < 0.0f)
        scroll = x;
    if (!focused && characters.empty())
        scroll = 0.0f;
    textRect.SetAnchoredPosition({-scroll, textRect.AnchoredPosition().y});

    if (bar) {
        RectTransform& barRect = RectTransform::Of(bar->GetSceneObject());
        // Anchored to the middle of the text's left edge, the bar moves along with the scrolled
        // text, so x is used without subtracting the scroll. Both anchors coincide, which makes
        // the size delta the bar's full size.
        barRect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        barRect.SetPivot({0.0f, 0.5f});
        barRect.SetSizeDelta({caretWidth, shown->ShownFontSize() * 1.15f});
        barRect.SetAnchoredPosition({x + caretGap, 0.0f});
    }
}

void InputField::OnUpdate() {
    if (focused)
        PlaceCaret();
}

// Drops the focus without raising onEndEdit; a later OnDeselect then returns at once.
void InputField::OnDisable() {
    Selectable::OnDisable();
    focused = false;
    if (UiImage* bar = caret.Get())
        bar->SetEnabled(false);
}

}  // namespace engine
