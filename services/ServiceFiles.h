#pragma once

#include <cstddef>
#include <string>

// The small files the services keep next to the saved progress.
class ServiceFiles {
public:
    // `name` in the folder of the open preference store; empty when the store lives only
    // in memory, and then nothing of the services reaches a file either.
    static std::string path(const std::string& name);
    // Writes through a temporary file and a rename, so a crash leaves the old or the new
    // contents, never a torn file. Returns an error message, empty on success.
    static std::string writeAtomically(const std::string& path, const std::string& text);
    // The whole file, when it holds at most `limit` bytes. Returns the problem ("cannot be
    // read: ...", "is larger than 1 KiB"), empty on success.
    static std::string read(const std::string& path, std::string& text, std::size_t limit);
    // "1 KiB", "1 MiB", for messages about limits.
    static std::string sizeText(std::size_t bytes);
};
