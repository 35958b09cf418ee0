// Build-time tool: packs the staged pages folder into the store's tables.
//   brevantel_asset_packer <staged folder> <output folder> [--quality N] [--cache DIR]

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "asset_packer.h"
#include "emit_tables.h"

// Exit codes tell the build what happened: 2 for bad arguments, 1 for a failure while packing or
// writing, 0 for success.
int main(int argc, char** argv) {
    using namespace brevantel::assets::packer;
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: %s <staged folder> <output folder> [--quality N] [--cache DIR]\n",
                     argv[0]);
        return 2;
    }
    PackOptions options;
    // Options are read as flag and value pairs; i + 1 < argc guarantees that argv[i + 1] exists.
    // With argc 5 the loop runs once, for argv[3] and argv[4].
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--quality") {
            options.brotli_quality = std::atoi(argv[i + 1]);
        } else if (flag == "--cache") {
            options.cache_dir = argv[i + 1];
        } else {
            std::fprintf(stderr, "unknown option %s\n", flag.c_str());
            return 2;
        }
    }
    try {
        // Packing finishes in memory before emit_tables is called, so an unreadable file or a
        // duplicate key stops the run before that step.
        const PackedStore store = pack_files(read_tree(argv[1]), options);
        emit_tables(store, argv[2]);
        std::printf(
            "asset store: %zu keys, %zu streams, %zu stored bytes for %zu decoded bytes, %zu "
            "pairs\n",
            store.rows.size(), store.stream_count, store.blob.size(), store.decoded_bytes,
            store.pairs.size());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "asset packer: %s\n", e.what());
        return 1;
    }
    return 0;
}
