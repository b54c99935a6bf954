#pragma once

#include <sqlite3.h>

#include <array>
#include <cstring>

// A full disk for SQLite: while it lives, every file SQLite opens goes through a layer over
// the system's own that, while `full` is set, fails every write and every growth of a file
// with SQLITE_FULL, as a disk without a free block does. Reads work as ever.
class FailingDisk {
public:
    FailingDisk()
    {
        real() = sqlite3_vfs_find(nullptr);
        vfs_ = *real();
        vfs_.zName = "full-disk";
        vfs_.xOpen = &FailingDisk::open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FailingDisk()
    {
        sqlite3_vfs_register(real(), 1);
        sqlite3_vfs_unregister(&vfs_);
    }
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;

    static bool& full()
    {
        static bool value = false;
        return value;
    }

private:
    // The system's methods for one kind of file, with writes that can fail; `mine` first, so
    // a file's methods pointer leads back to its originals.
    struct Methods {
        sqlite3_io_methods mine;
        const sqlite3_io_methods* original;
    };

    static sqlite3_vfs*& real()
    {
        static sqlite3_vfs* value = nullptr;
        return value;
    }

    static const sqlite3_io_methods* original(sqlite3_file* file)
    {
        return reinterpret_cast<const Methods*>(file->pMethods)->original;
    }

    static int write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset)
    {
        return full() ? SQLITE_FULL : original(file)->xWrite(file, data, amount, offset);
    }

    static int truncate(sqlite3_file* file, sqlite3_int64 size)
    {
        sqlite3_int64 now = 0;
        original(file)->xFileSize(file, &now);
        return full() && size > now ? SQLITE_FULL : original(file)->xTruncate(file, size);
    }

    // The system's VFS has a few sets of methods (by locking style); each gets one wrapper.
    static const sqlite3_io_methods* wrap(const sqlite3_io_methods* methods)
    {
        static std::array<Methods, 8> wrapped{};
        for (Methods& m : wrapped) {
            if (m.original == methods) return &m.mine;
            if (m.original == nullptr) {
                m.original = methods;
                m.mine = *methods;
                m.mine.xWrite = &FailingDisk::write;
                m.mine.xTruncate = &FailingDisk::truncate;
                return &m.mine;
            }
        }
        return methods;
    }

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
    {
        const int rc = real()->xOpen(real(), name, file, flags, outFlags);
        if (file->pMethods != nullptr) file->pMethods = wrap(file->pMethods);
        return rc;
    }

    sqlite3_vfs vfs_{};
};
