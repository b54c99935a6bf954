#pragma once

#include "tests/support/TempDirectory.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

// Clips made on the spot in a temporary resource folder: silent 16-bit mono WAV files of
// a chosen length, and files that only look like clips.
class ClipFiles {
public:
    const TempDirectory& folder() const { return folder_; }

    // The resource `path` as "<path>.wav", `seconds` long.
    void write(const std::string& path, double seconds, int rate = 8000) const
    {
        const auto samples = static_cast<std::uint32_t>(seconds * rate);
        const std::uint32_t dataBytes = samples * 2;
        std::ofstream out = open(path);
        out.write("RIFF", 4);
        put32(out, 36 + dataBytes);
        out.write("WAVEfmt ", 8);
        put32(out, 16);
        put16(out, 1); // PCM
        put16(out, 1); // mono
        put32(out, static_cast<std::uint32_t>(rate));
        put32(out, static_cast<std::uint32_t>(rate) * 2);
        put16(out, 2);
        put16(out, 16);
        out.write("data", 4);
        put32(out, dataBytes);
        for (std::uint32_t i = 0; i < samples; ++i) put16(out, 0);
    }

    // A file with any content under the resource `path` and `extension`.
    void writeText(const std::string& path, const std::string& text, const std::string& extension = ".wav") const
    {
        open(path, extension) << text;
    }

private:
    std::ofstream open(const std::string& path, const std::string& extension = ".wav") const
    {
        const std::filesystem::path file = folder_.path() / (path + extension);
        std::filesystem::create_directories(file.parent_path());
        return std::ofstream(file, std::ios::binary);
    }
    static void put16(std::ofstream& out, std::uint16_t v)
    {
        const char bytes[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
        out.write(bytes, 2);
    }
    static void put32(std::ofstream& out, std::uint32_t v)
    {
        put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
        put16(out, static_cast<std::uint16_t>(v >> 16));
    }

    TempDirectory folder_;
};
