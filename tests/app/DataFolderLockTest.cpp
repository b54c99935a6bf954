#include "app/session/DataFolderLock.h"
#include "tests/support/Immutable.h"
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A game that runs until it is killed, started as its own process.
class RunningGame {
public:
    explicit RunningGame(const std::string& dataDir)
    {
        std::ofstream(io_.file("script.txt")) << "run 100000\n";
        const std::string exe = HOOKSTONE_EXE;
        const std::string script = io_.file("script.txt");
        std::vector<std::string> args = {exe, "--headless", "--data-dir", dataDir, "--script", script};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid_, exe.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~RunningGame() { kill(); }

    pid_t pid() const { return pid_; }
    void kill()
    {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    TempDirectory io_;
    pid_t pid_ = -1;
};

// Whether some process holds the lock file's lock, asked the way a second game asks.
bool lockIsHeld(const std::string& lockFile)
{
    const int fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

bool waitUntil(const std::function<bool()>& condition)
{
    for (int i = 0; i < 3000 && !condition(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return condition();
}

// Every file of the folder with its contents, but for the running game's store and log,
// which it may write at any moment (they are checked otherwise).
std::map<std::string, std::string> snapshot(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("prefs.sqlite", 0) == 0 || name == "hookstone.log") continue;
        files[entry.path().string()] = readFile(entry.path().string());
    }
    return files;
}

TEST(DataFolderLockTest, ASecondGameOnTheSameFolderStopsAndTouchesNothing)
{
    TempDirectory data;
    const std::string dir = data.path().string();
    const std::string lockFile = data.file("hookstone.lock");
    RunningGame first(dir);
    ASSERT_GT(first.pid(), 0);
    ASSERT_TRUE(waitUntil([&] {
        return lockIsHeld(lockFile) && readFile(lockFile) == std::to_string(first.pid()) + "\n" &&
               fs::exists(data.file("prefs.sqlite"));
    })) << "the first game never took the folder";
    const std::string message =
        "hookstone: " + dir + " is in use by another running game (pid " + std::to_string(first.pid()) + ")";

    struct Start {
        const char* name;
        std::string command;
    };
    const Start starts[] = {
        {"headless", "--headless --data-dir '" + dir + "'"},
        {"autoplay", "--headless --autoplay --levels 1-1 --data-dir '" + dir + "'"},
        // No display: the message box can't open, and the message still reaches stderr.
        {"window", "--data-dir '" + dir + "'"},
    };
    for (const Start& start : starts) {
        SCOPED_TRACE(start.name);
        const auto before = snapshot(data.path());
        const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY '") + HOOKSTONE_EXE + "' " +
                                    start.command + (std::string(start.name) == "autoplay" ? "" : " --script /dev/null");
        TempDirectory io;
        const int raw = std::system((command + " > '" + io.file("out") + "' 2> '" + io.file("err") + "'").c_str());
        EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1);
        EXPECT_EQ(readFile(io.file("err")), message + "\n");
        EXPECT_EQ(readFile(io.file("out")), "");
        EXPECT_EQ(snapshot(data.path()), before) << "the folder is as it was";
    }
    // Every start logs its seed first; only the first game's start is in the folder's log.
    const std::string log = readFile(data.file("hookstone.log"));
    EXPECT_EQ(log.find("random seed"), log.rfind("random seed")) << log;

    // A game killed outright leaves no stale lock behind.
    first.kill();
    const GameRun again = runGame("--headless --data-dir '" + dir + "'", "dump\n");
    EXPECT_EQ(again.status, 0) << again.err;
}

// A folder where no lock file can be made says why it couldn't be made, not that the file it
// then tried to read isn't there.
TEST(DataFolderLockTest, AFolderThatCantTakeTheLockFileSaysWhy)
{
    TempDirectory data;
    Immutable frozen(data.path().string());
    if (!frozen.ok()) GTEST_SKIP() << "the folder can't be made immutable here";
    std::string message;
    EXPECT_EQ(DataFolderLock::acquire(data.path().string(), message), DataFolderLock::Result::Unavailable);
    DataFolderLock::release();
    EXPECT_NE(message.find(std::strerror(EPERM)), std::string::npos) << message;
    EXPECT_EQ(message.find(std::strerror(ENOENT)), std::string::npos) << message;
}

} // namespace
