/*
 * Reads and writes whole small files through POSIX descriptors and reports failures as text, where
 * an empty string means success. The messages of writeAtomically name the file, while those of
 * read are phrases for the caller to put after the path.
 */
#include "services/ServiceFiles.h"

#include "engine/prefs/PlayerPrefs.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

std::string ServiceFiles::path(const std::string& name)
{
    const engine::PreferenceStore& store = engine::PlayerPrefs::store();
    if (!store.isPersistent()) return {};
    // Replaces the last part of the store's own path, so the files lie beside it.
    return (std::filesystem::path(store.path()).parent_path() / name).string();
}

std::string ServiceFiles::writeAtomically(const std::string& path, const std::string& text)
{
    // The temporary file is in the same folder, since a rename can't cross file systems.
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot write " + temporary + ": " + std::strerror(errno);
    std::size_t written = 0;
    while (written < text.size()) {
        // One write may take only part of the text, so the loop goes on from what was written; a
        // call interrupted by a signal is repeated.
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    // The data must be on disk before the rename makes it the file.
    const bool complete = written == text.size();
    const bool ok = complete && ::fsync(fd) == 0;
    // The error text is taken before close, which could change errno; the failed rename below does
    // the same before remove.
    const std::string problem = ok ? std::string() : complete ? std::strerror(errno) : "short write";
    ::close(fd);
    if (!ok) {
        std::remove(temporary.c_str());
        return "cannot write " + temporary + ": " + problem;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string error = std::strerror(errno);
        std::remove(temporary.c_str());
        return "cannot replace " + path + ": " + error;
    }
    return {};
}

std::string ServiceFiles::read(const std::string& path, std::string& text, std::size_t limit)
{
    // When the open fails, text keeps what the caller had in it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::string("cannot be read: ") + std::strerror(errno);
    text.clear();
    char buffer[16384];
    std::string problem;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            problem = std::string("cannot be read: ") + std::strerror(errno);
            break;
        }
        // Zero bytes mean the end of the file, so its size needn't be known beforehand.
        if (n == 0) break;
        // Stops at the limit, so that a huge file is never held whole.
        if (text.size() + static_cast<std::size_t>(n) > limit) {
            problem = "is larger than " + sizeText(limit);
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    // A read that failed midway or passed the limit leaves no partial contents.
    if (!problem.empty()) text.clear();
    return problem;
}

std::string ServiceFiles::sizeText(std::size_t bytes)
{
    // Only exact multiples use the larger unit: 1048576 gives "1 MiB" and 2048 "2 KiB", but 1536
    // stays "1536 bytes".
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}
