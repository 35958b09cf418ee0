#pragma once

// Small page folders written by the tests and packed like the real one.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "asset_packer.h"

namespace brevantel::assets::testing {

// A temporary folder removed when the object goes.
class FixtureTree {
public:
    explicit FixtureTree(const std::map<std::string, std::string>& files);
    ~FixtureTree();
    FixtureTree(const FixtureTree&) = delete;
    FixtureTree& operator=(const FixtureTree&) = delete;

    [[nodiscard]] const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

std::vector<std::uint8_t> bytes_of(std::string_view text);

// Writes `files` (store path -> content) to a folder and packs it.
packer::PackedStore pack_fixture(const std::map<std::string, std::string>& files);

}  // namespace brevantel::assets::testing
