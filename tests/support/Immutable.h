#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <string>

// Makes a file or folder immutable (what `chattr +i` does) while it lives: nobody, root
// included, can change it, nor add or remove anything in a folder. Tests running as root,
// where permissions don't bite, get a file or folder that really can't be written. Needs
// a filesystem that knows the flag (ext4 does) and the right to set it; ok() says.
class Immutable {
public:
    explicit Immutable(const std::string& path) : path_(path) { ok_ = setFlag(true); }
    ~Immutable() { release(); }
    Immutable(const Immutable&) = delete;
    Immutable& operator=(const Immutable&) = delete;

    bool ok() const { return ok_; }
    // Writable again before the end of the scope.
    void release()
    {
        if (ok_) setFlag(false);
        ok_ = false;
    }

private:
    bool setFlag(bool on)
    {
        const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    std::string path_;
    bool ok_ = false;
};
