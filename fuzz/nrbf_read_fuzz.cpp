// libFuzzer entry point for the MS-NRBF reader. Whatever the bytes, the reader reads them
// or refuses them without a crash; and whatever it accepts, the writer writes back into a
// stream that reads back to the same bytes again.
#include <cstdint>
#include <cstdlib>

#include "lib/nrbf/stream_reader.h"
#include "lib/nrbf/stream_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nrbf::ReadLimits limits;
    limits.maxElements = 1u << 16;  // the bound is what matters; a small one keeps runs fast
    const nrbf::ReadResult read = nrbf::ReadStream({data, size}, limits);
    if (!read.ok) {
        return 0;
    }
    const nrbf::WriteResult written = nrbf::WriteStream(read.graph);
    if (!written.ok) {
        std::abort();
    }
    const nrbf::ReadResult again = nrbf::ReadStream(written.bytes, limits);
    if (!again.ok) {
        std::abort();
    }
    const nrbf::WriteResult rewritten = nrbf::WriteStream(again.graph);
    if (!rewritten.ok || rewritten.bytes != written.bytes) {
        std::abort();
    }
    return 0;
}
