// Any byte string as a stored stream: decoding either fails or gives bytes,
// never crashes, and agrees with libbrotli's one-shot decoder.

#include <brotli/decode.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "brevantel/assets/brotli_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto decoded = brevantel::assets::decode_brotli_stream({data, size});
    if (decoded && decoded->size() <= (1u << 24)) {
        std::vector<std::uint8_t> reference(decoded->size() + 1);
        std::size_t reference_size = reference.size();
        if (BrotliDecoderDecompress(size, data, &reference_size, reference.data()) !=
                BROTLI_DECODER_RESULT_SUCCESS ||
            reference_size != decoded->size() ||
            std::memcmp(decoded->data(), reference.data(), decoded->size()) != 0) {
            std::abort();
        }
    }
    return 0;
}
