/*
 * Upper-cases a typed store name by language, then writes the same result to the settings and to
 * the live save data, if there is any.
 */
#include "game/services/store_name.h"

#include "engine/platform/settings.h"
#include "game/core/data_manager.h"
#include "lib/text/case_mapping.h"

namespace game {

std::string UpperCaseStoreName(const std::string_view typed) {
    // A missing setting means Turkish rules; a stored value other than "Turkish" means English
    // ones.
    const bool turkish = engine::Settings::GetString("Language", "Turkish") == "Turkish";
    return text::ToUpper(typed, turkish ? text::Culture::Turkish : text::Culture::English);
}

std::string StoreTypedStoreName(const std::string_view typed) {
    const std::string name = UpperCaseStoreName(typed);
    engine::Settings::SetString("StoreName", name);
    if (DataManager* data = DataManager::Instance())
        data->Data().StoreName = name;
    return name;
}

}  // namespace game
