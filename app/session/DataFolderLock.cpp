#include "app/session/DataFolderLock.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
constexpr const char* kFileName = "hookstone.lock";
// A game that has just taken the lock may not have written its id yet.
constexpr int kPidReadAttempts = 20;
constexpr auto kPidReadPause = std::chrono::milliseconds(10);

int heldFd = -1;

std::string readPid(int fd)
{
    for (int attempt = 0; attempt < kPidReadAttempts; ++attempt) {
        char text[32] = {};
        const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
        std::string pid;
        for (ssize_t i = 0; i < n && text[i] >= '0' && text[i] <= '9'; ++i) pid += text[i];
        if (!pid.empty()) return pid;
        std::this_thread::sleep_for(kPidReadPause);
    }
    return "unknown";
}

void writePid(int fd)
{
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        // Only a hint for the message of a second start; the lock holds without it.
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
}
} // namespace

DataFolderLock::Result DataFolderLock::acquire(const std::string& directory, std::string& message)
{
    release();
    const std::string path = (std::filesystem::path(directory) / kFileName).string();
    // No O_TRUNC: the file of a running game must keep its id for the next start to read.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A lock file that can only be read still takes a lock; it just can't show our id.
    const int createError = errno;
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // No file to read back either: why it couldn't be made is the reason worth telling.
        const int error = errno == ENOENT ? createError : errno;
        message = "cannot open " + path + " (" + std::strerror(error) + "); running without the lock";
        return Result::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            message = directory + " is in use by another running game (pid " + readPid(fd) + ")";
            ::close(fd);
            return Result::InUse;
        }
        message = "cannot lock " + path + " (" + std::strerror(error) + "); running without the lock";
        ::close(fd);
        return Result::Unavailable;
    }
    writePid(fd);
    heldFd = fd;
    return Result::Held;
}

void DataFolderLock::release()
{
    if (heldFd < 0) return;
    ::close(heldFd); // closing the only descriptor of the file drops its lock
    heldFd = -1;
}
