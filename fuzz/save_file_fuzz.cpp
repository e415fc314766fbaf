// libFuzzer entry point for reading save files. Whatever the bytes, the MS-NRBF reader and
// the save decoder read them or refuse them without a crash. Whatever the reader accepts,
// the writer writes back into a stream that reads back to the same bytes again; whatever
// the decoder accepts, the encoder saves into a file that decodes and saves the same again.
#include <cstdint>
#include <cstdlib>

#include "game/core/save_decoder.h"
#include "game/core/save_encoder.h"
#include "lib/nrbf/stream_reader.h"
#include "lib/nrbf/stream_writer.h"

namespace {

void Check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

void StreamRoundTrip(const nrbf::Graph& graph, const nrbf::ReadLimits& limits) {
    const nrbf::WriteResult written = nrbf::WriteStream(graph);
    Check(written.ok);
    const nrbf::ReadResult again = nrbf::ReadStream(written.bytes, limits);
    Check(again.ok);
    const nrbf::WriteResult rewritten = nrbf::WriteStream(again.graph);
    Check(rewritten.ok && rewritten.bytes == written.bytes);
}

void SaveRoundTrip(std::span<const std::uint8_t> bytes) {
    const game::DecodeResult decoded = game::SaveDecoder::Decode(bytes);
    if (!decoded.ok) {
        return;
    }
    const game::EncodeResult encoded = game::SaveEncoder::Encode(*decoded.data);
    Check(encoded.ok);
    const game::DecodeResult again = game::SaveDecoder::Decode(encoded.bytes);
    Check(again.ok);
    const game::EncodeResult reencoded = game::SaveEncoder::Encode(*again.data);
    Check(reencoded.ok && reencoded.bytes == encoded.bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    nrbf::ReadLimits limits;
    limits.maxElements = 1u << 16;  // the bound is what matters; a small one keeps runs fast
    const nrbf::ReadResult read = nrbf::ReadStream(bytes, limits);
    if (!read.ok) {
        return 0;
    }
    StreamRoundTrip(read.graph, limits);
    SaveRoundTrip(bytes);
    return 0;
}
