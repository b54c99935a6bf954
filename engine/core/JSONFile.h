#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>

namespace engine {

// JSON data read from files the player or a level author may have edited, within limits that keep
// a broken or hostile file from exhausting memory or the stack: a size cap and a nesting cap.
class JSONFile {
public:
    // Layouts, scenes, prefabs and the other resources.
    static constexpr std::size_t kResourceBytes = 8u << 20;
    // Far deeper than any of the game's data; deep enough recursion in the loaders stays short.
    static constexpr int kMaxDepth = 64;

    // The file's contents parsed into `out`; false with `problem` ("cannot be read", "is 9437184
    // bytes, more than the 8 MiB such a file may hold", "not valid JSON: ...") when it can't be.
    static bool read(const std::string& file, std::size_t maxBytes, nlohmann::json& out, std::string& problem);
    // The same for text already in memory.
    static bool parse(const std::string& text, nlohmann::json& out, std::string& problem);
    // How deep arrays and objects nest in the text (strings skipped), or kMaxDepth + 1 once deeper.
    static int depth(const std::string& text);
};

} // namespace engine
