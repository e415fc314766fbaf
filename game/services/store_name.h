// The store's name as typed at sign-up, made the store's: upper-cased by the rules of the
// language in force ("istanbul" → "İSTANBUL" in Turkish, "ISTANBUL" in English), stored
// under "StoreName" (the roof title reads it at start) and, while a store runs, given to
// its save.
#pragma once

#include <string>
#include <string_view>

namespace game {

// The name upper-cased for the stored "Language" [default "Turkish"].
std::string UpperCaseStoreName(std::string_view typed);
// Stores it; returns what was stored.
std::string StoreTypedStoreName(std::string_view typed);

}  // namespace game
