// libFuzzer entry point for the JSON that quorvane-save builds saves from. Whatever the text,
// it is read or refused without a crash; whatever is read, the encoder either refuses it or
// writes a save that the game reads back as the same state, and that dumps back to JSON
// which builds the same save again.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "apps/quorvane-save/save_json.h"
#include "game/core/save_decoder.h"
#include "game/core/save_encoder.h"

namespace {

void Check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const game::JsonResult parsed = game::SaveJson::Parse(text);
    if (!parsed.data) {
        Check(!parsed.error.empty());
        return 0;
    }
    const game::EncodeResult encoded = game::SaveEncoder::Encode(*parsed.data);
    if (!encoded.ok) {
        Check(!encoded.error.empty());
        return 0;
    }
    const game::DecodeResult decoded = game::SaveDecoder::Decode(encoded.bytes);
    Check(decoded.ok);
    const game::JsonResult again =
        game::SaveJson::Parse(game::SaveJson::ToJson(*decoded.data).dump());
    Check(again.data.has_value());
    const game::EncodeResult reencoded = game::SaveEncoder::Encode(*again.data);
    Check(reencoded.ok && reencoded.bytes == encoded.bytes);
    return 0;
}
