/*
 * Builds an on-screen keyboard and edits a world text in place with it. Build lays out the keys,
 * OnCreate ties their clicks to Append, and Open picks the text to edit and shows the screen.
 * Physical typing is turned into the same strings the on-screen keys send, so both routes share
 * Append's length limit, deletion and click sound. Each edit goes straight into the text, so
 * closing keeps what was typed and there is no cancel.
 */
#include "game/store/virtual_keyboard.h"

#include <array>
#include <string>

#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "engine/platform/time.h"
#include "engine/render/world_text.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_style.h"
#include "engine/ui/widget_factory.h"
#include "game/core/game_config.h"
#include "game/core/sound_player.h"
#include "game/localisation/language_control.h"
#include "lib/text/case_mapping.h"
#include "lib/text/utf8.h"

namespace game {
namespace {

// The rows of letter keys; the last row holds Turkish letters, since names are written
// in capitals of either language.
constexpr std::array<std::string_view, 5> keyRows = {"1234567890", "QWERTYUIOP", "ASDFGHJKL",
                                                     "ZXCVBNM", "ÇĞİÖŞÜ"};
constexpr float keySize = 62.0f;  // [canvas units]
constexpr float keyGap = 8.0f;
constexpr float panelPadding = 18.0f;

using engine::RectTransform;

// The anchor and pivot are both top left, so position is the key's own top-left corner and y runs
// negative going down. The name is what Append receives; the label is only what the player reads.
void AddKey(engine::Transform& panel, const std::string& name, const std::string& label,
            const glm::vec2 position, const float width) {
    engine::Button& key = engine::CreateButton(panel, name, label);
    RectTransform::Of(key.GetSceneObject()).Place({0.0f, 1.0f}, {width, keySize}, position);
    RectTransform::Of(key.GetSceneObject()).SetPivot({0.0f, 1.0f});
}

}  // namespace

VirtualKeyboard& VirtualKeyboard::Build(engine::SceneObject& screen) {
    // A dim backdrop over the game; a click on it closes the keyboard.
    screen.AddComponent<engine::UiImage>(glm::vec4(0.0f, 0.0f, 0.0f, 0.35f));
    // Width of the ten-key row, 10 * 62 + 9 * 8 = 692, against which the other rows are centred.
    // The height counts six rows: the five in keyRows and the bottom row of wide keys.
    const float widest = 10.0f * keySize + 9.0f * keyGap;
    const float height = 6.0f * keySize + 5.0f * keyGap + 2.0f * panelPadding;
    engine::UiImage& panel = engine::CreatePanel(screen.GetTransform(), "Keys");
    // OnCreate finds the panel as child 0, so it must stay the first child.
    panel.GetTransform().SetSiblingIndex(0);
    RectTransform::Of(panel.GetSceneObject())
        .Place({0.5f, 0.0f}, {widest + 2.0f * panelPadding, height}, {0.0f, 16.0f});
    RectTransform::Of(panel.GetSceneObject()).SetPivot({0.5f, 0.0f});
    engine::Transform& keys = panel.GetTransform();

    float top = -panelPadding;
    for (const std::string_view row : keyRows) {
        const std::u32string letters = text::ToCodePoints(row);
        const float width = static_cast<float>(letters.size()) * (keySize + keyGap) - keyGap;
        // Centres the row: seven keys are 7 * 70 - 8 = 482 wide and start at 18 + (692 - 482) / 2
        // = 123.
        float x = panelPadding + (widest - width) * 0.5f;
        for (const char32_t letter : letters) {
            const std::string name = text::EncodeUtf8(letter);
            AddKey(keys, name, name, {x, top}, keySize);
            x += keySize + keyGap;
        }
        top -= keySize + keyGap;
    }
    const float wide = 2.5f * keySize;
    // Space takes what the two wide keys and their gaps leave, 692 - 2 * (155 + 8) = 366, so the
    // bottom row ends flush with the widest one.
    const float space = widest - 2.0f * (wide + keyGap);
    AddKey(keys, "Back", LanguageControl::CheckLanguage("Sil", "Delete"), {panelPadding, top},
           wide);
    AddKey(keys, "Space", LanguageControl::CheckLanguage("Boşluk", "Space"),
           {panelPadding + wide + keyGap, top}, space);
    AddKey(keys, "Enter", LanguageControl::CheckLanguage("Tamam", "Done"),
           {panelPadding + wide + space + 2.0f * keyGap, top}, wide);
    // Hidden until opened; its keys are bound when it is first shown.
    VirtualKeyboard& keyboard = screen.AddComponent<VirtualKeyboard>();
    screen.SetActive(false);
    return keyboard;
}

void VirtualKeyboard::OnCreate() {
    engine::Transform& screen = GetTransform();
    if (screen.ChildCount() > 0)
        mainPanel = &screen.GetChild(0).GetSceneObject();
    if (engine::SceneObject* panel = mainPanel.Get())
        for (engine::Button* key : panel->GetComponentsInChildren<engine::Button>(true)) {
            // The listener holds a Ref and its own copy of the name, so a click after the keyboard
            // is gone does nothing.
            engine::Ref<VirtualKeyboard> self = *this;
            const std::string name = key->GetSceneObject().Name();
            key->OnClick().AddListener([self, name] {
                if (VirtualKeyboard* keyboard = self.Get())
                    keyboard->Append(name);
            });
        }
}

void VirtualKeyboard::OnUpdate() {
    // The key that opened the keyboard is no letter of the name.
    if (engine::Time::FrameCount() != openedFrame)
        TypePhysicalKeys();
}

// A click in the gaps between keys keeps the keyboard open. With no panel, any click closes it.
void VirtualKeyboard::OnPointerClick(const engine::PointerEvent& event) {
    const engine::SceneObject* panel = mainPanel.Get();
    if (!panel || !RectTransform::Of(const_cast<engine::SceneObject&>(*panel))
                       .ContainsScreenPoint(event.position))
        Close();
}

void VirtualKeyboard::Open(engine::WorldText& edited) {
    text = edited;
    openedFrame = engine::Time::FrameCount();
    GetSceneObject().SetActive(true);
}

bool VirtualKeyboard::IsOpen() const {
    return GetSceneObject().ActiveSelf();
}

void VirtualKeyboard::Close() {
    GetSceneObject().SetActive(false);
}

// Takes either a command ("Back", "Enter", "Space") or the text to add. Commands are the
// untranslated object names, so they work in both languages, and being longer than one letter they
// can't clash with a letter key.
void VirtualKeyboard::Append(const std::string_view input) {
    engine::WorldText* edited = text.Get();
    if (input == "Back") {
        if (edited && !edited->Text().empty()) {
            // A whole letter: Turkish capitals take two bytes.
            std::u32string letters = text::ToCodePoints(edited->Text());
            letters.pop_back();
            edited->SetText(text::FromCodePoints(letters));
        }
    } else if (input == "Enter") {
        Close();
    } else if (edited) {
        const GameConfig* config = GameConfig::Instance();
        const std::size_t limit =
            static_cast<std::size_t>(config ? config->StoreNameMaxCharacters() : 15);
        // The limit counts code points, not bytes: "ÇAĞ" is 3 of 15 although it takes 5 bytes. At
        // the limit, further input is dropped.
        if (text::CodePointCount(edited->Text()) < limit)
            edited->SetText(edited->Text() +
                            (input == "Space" ? std::string(" ") : std::string(input)));
    }
    // Reached on every path, so a refused letter or a Back on an empty text clicks too.
    if (ISoundPlayer* player = sounds.Get())
        player->PlaySFX(AudioID::Click);
}

void VirtualKeyboard::TypePhysicalKeys() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Backspace))
        Append("Back");
    // CheckLanguage serves as a switch here; the two words are never displayed. The culture
    // matters for capitals: "i" becomes "İ" in Turkish but "I" in English.
    const text::Culture culture = LanguageControl::CheckLanguage("Turkish", "English") == "Turkish"
                                      ? text::Culture::Turkish
                                      : text::Culture::English;
    for (const char32_t typed : text::ToCodePoints(engine::Input::InputString())) {
        if (typed == U' ') {
            Append("Space");
            continue;
        }
        if (typed < U' ' || typed == 0x7f)
            continue;  // control characters are no letters
        Append(text::ToUpper(text::EncodeUtf8(typed), culture));
    }
    // Checked last, so letters typed in the same frame are added before the keyboard closes.
    if (engine::Input::GetKeyDown(engine::KeyCode::Return) ||
        engine::Input::GetKeyDown(engine::KeyCode::KeypadEnter))
        Append("Enter");
}

}  // namespace game
