/*
 * Writes a map of store paths to a new temporary folder, packs that folder and deletes it again,
 * so fixtures pass through the same directory reading and packing as any folder.
 */
#include "fixture_tree.h"

#include <unistd.h>

#include <fstream>
#include <stdexcept>

namespace brevantel::assets::testing {
namespace fs = std::filesystem;

FixtureTree::FixtureTree(const std::map<std::string, std::string>& files) {
    // mkdtemp replaces the six X in place, so it needs this writable string.
    std::string pattern = (fs::temp_directory_path() / "asset-fixture-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    for (const auto& [key, content] : files) {
        // Drops the leading "/", because joining an absolute path would replace root_ instead of
        // extending it.
        const fs::path file = root_ / key.substr(1);
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }
}

FixtureTree::~FixtureTree() {
    // The error_code overload does not throw on a failed removal, which would end the program
    // inside a destructor.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

std::vector<std::uint8_t> bytes_of(std::string_view text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

packer::PackedStore pack_fixture(const std::map<std::string, std::string>& files) {
    FixtureTree tree(files);
    return packer::pack_files(packer::read_tree(tree.root()), packer::PackOptions{});
}

}  // namespace brevantel::assets::testing
