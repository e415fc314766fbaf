/*
 * Writes a box's contents into a panel as rich text and a picture. The titles and the info are
 * separate texts whose three lines match by position, so the order in SetTitle and UpdateInfo must
 * stay the same. The missing product name is what marks a box as empty throughout.
 */
#include "game/ui/box_info.h"

#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/localisation/language_control.h"
#include "lib/text/format.h"

namespace game {
namespace {

std::string ProductLine(const BoxContents& box) {
    if (!box.productName)
        return ": <color=red>Empty</color>";
    return ": <color=green>" + *box.productName + "</color>";
}

std::string QuantityLine(const BoxContents& box) {
    if (!box.productName)
        return text::Format(": <color=red>0/{0}</color>", box.capacity);
    return text::Format(": <color=green>{0}/{1}</color>", box.quantity, box.capacity);
}

std::string SizeLine(const BoxContents& box) {
    // The height y goes last: a size of {0.4, 0.3, 0.6} is written in the order 40, 60, 30.
    return text::Format(": <color=green>{0}x{1}x{2}</color>", box.size.x * 100.0f,
                        box.size.z * 100.0f, box.size.y * 100.0f);
}

}  // namespace

void BoxInfo::SetWidgets(engine::UiImage* icon, engine::Text* info, engine::Text* title) {
    iconImage = icon;
    infoText = info;
    titleText = title;
}

void BoxInfo::OnCreate() {
    // Needs SetWidgets to have run and must come before the first product picture is set, since
    // UpdateInfo puts these two back for empty boxes.
    if (const engine::UiImage* icon = iconImage.Get()) {
        emptyIcon = icon->Sprite();
        emptyTint = icon->Color();
    }
    SetTitle();
}

// Again with every update, so that a language switched since shows.
void BoxInfo::SetTitle() {
    if (engine::Text* title = titleText.Get())
        title->SetText(LanguageControl::CheckLanguage("İsim\nMiktar\nKutu Boyutu",
                                                      "Name\nQuantity\nBox Size"));
}

void BoxInfo::UpdateInfo(const BoxContents& box) {
    SetTitle();
    if (engine::UiImage* icon = iconImage.Get()) {
        engine::UiSprite picture = box.productIcon;
        // The box's own picture wins; the source is asked only without one, and an id of 0 is
        // never looked up.
        if (!picture && iconSource && box.productId != 0)
            picture = iconSource(box.productId);
        const bool shown = box.productName && picture;
        // Decided beforehand through shown, because the move may leave picture empty.
        icon->SetSprite(shown ? std::move(picture) : emptyIcon);
        icon->SetColor(shown ? glm::vec4(1.0f) : emptyTint);
    }
    if (engine::Text* info = infoText.Get())
        info->SetText(ProductLine(box) + "\n" + QuantityLine(box) + "\n" + SizeLine(box));
}

std::string BoxInfo::InfoText() const {
    return infoText ? infoText->GetText() : std::string();
}

std::string BoxInfo::TitleText() const {
    return titleText ? titleText->GetText() : std::string();
}

}  // namespace game
