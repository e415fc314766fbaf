// EncodingConverter: a developer's tool that writes a text asset back out as UTF-8
// (the label table, when a spreadsheet saved it as UTF-16), into "Resources" under the
// data folder. It works only in developer mode (--dev) and never touches the asset itself.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace game {

class EncodingConverter : public engine::Component {
public:
    std::string inputFileName = "DravellineLanguage(Sayfa1)";
    std::string outputFileName = "DravellineLanguage_utf8";

    // Converts the two files named above.
    void OnStart() override;

    // Reads the text asset inputFileName (a byte-order mark says UTF-8 or UTF-16; else
    // UTF-8) and writes it as UTF-8 to <data folder>/Resources/<outputFileName>.csv.
    // outputFileName must be a plain file name. Whether the file was written.
    bool ConvertFileEncoding(std::string_view inputFileName, std::string_view outputFileName);
};

// The text of an asset's bytes as UTF-8: a UTF-8 byte-order mark is dropped, UTF-16 with
// a byte-order mark (either order) is converted, and ill-formed sequences become U+FFFD.
std::string DecodeTextAsset(std::string_view bytes);

}  // namespace game
