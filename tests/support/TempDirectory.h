/*
 * Makes a uniquely named folder under the system's temporary path and deletes it on destruction;
 * file() only joins a name to that path and creates nothing.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

// A fresh directory for one test, removed with everything in it afterwards.
class TempDirectory {
public:
    TempDirectory()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "hookstone-test-XXXXXX").string();
        // mkdtemp writes the final name over the X's, so pattern holds the real path afterwards.
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~TempDirectory()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};
