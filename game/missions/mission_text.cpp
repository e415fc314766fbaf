/*
 * Looks up the Text on its own object in OnCreate and fills it in OnStart, where the language is
 * read once; a later change of language leaves the card as it is.
 */
#include "game/missions/mission_text.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "game/localisation/language_control.h"

namespace game {

void MissionText::OnCreate() {
    missionText = GetSceneObject().GetComponent<engine::Text>();
}

void MissionText::OnStart() {
    if (engine::Text* text = missionText.Get())
        text->SetText(LanguageControl::CheckLanguage(
            "<u>Görev #001</u>\r\n<align=left>Hedef Türü:\r\nUzun Hedef Adı\r\n<align=center>0 / "
            "5\r\n<align=left>Toplanan Ödül:",
            "<u>Mission #001</u>\r\n<align=left>Goal Type:\r\nLong Target Name\r\n<align=center>0 "
            "/ 5\r\n<align=left>Collect Reward:"));
}

}  // namespace game
