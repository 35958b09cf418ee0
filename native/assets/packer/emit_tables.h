#pragma once

#include <filesystem>

#include "asset_packer.h"

namespace brevantel::assets::packer {

// Writes the packed store as program data into `out_dir`: store_blob.bin
// (the streams), store_blob.S (embeds the blob with .incbin: a blob this size
// as an array literal would take minutes to compile) and store_tables.cpp
// (the tables and embedded_asset_store()). Files whose text is unchanged are
// left alone so nothing recompiles needlessly.
void emit_tables(const PackedStore& store, const std::filesystem::path& out_dir);

}  // namespace brevantel::assets::packer
