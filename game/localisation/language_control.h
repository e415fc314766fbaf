// LanguageControl: picks the Turkish or the English text of a pair by the stored
// setting "Language" at the moment of the call. Turkish is the default; any stored value
// other than exactly "Turkish" gives English. Nothing is cached.
#pragma once

#include <string>
#include <string_view>

namespace game {

class LanguageControl {
public:
    // The Turkish text when "Language" is "Turkish" or absent, the English text otherwise.
    static std::string CheckLanguage(std::string_view turkishMessage,
                                     std::string_view englishMessage);
};

}  // namespace game
