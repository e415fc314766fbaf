/*
 * Walks the texts of the component's scene and gives each the same font, after checking developer
 * mode and that a font is set.
 */
#include "game/services/set_fonts.h"

#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/core/dev_mode.h"
#include "lib/text/format.h"

namespace game {

int SetFonts::ReplaceAllFontsInScene() {
    if (!DevMode::Enabled()) {
        engine::Log::Warning("SetFonts is a development tool; it runs only with --dev");
        return 0;
    }
    if (!newFont) {
        engine::Log::Error("Yeni font atanmadı!");
        return 0;
    }
    // Counts the texts visited, including those that already had this font; 0 is also what a
    // refused call returns.
    int changed = 0;
    for (engine::Text* text : GetScene().FindObjectsOfType<engine::Text>(true)) {
        text->SetFont(newFont);
        ++changed;
    }
    engine::Log::Info(text::Format("{0} metin bileşeninin yazı tipi değiştirildi.", changed));
    return changed;
}

}  // namespace game
