/*
 * Sends each line to stderr, to the log file if one is open, and to a bounded list that takeRecent
 * empties. All of it lives in one LogState behind state(), and the public functions take its lock
 * before touching it. The helpers open and rotateIfFull don't lock: they rely on their caller
 * holding it.
 */
#include "engine/core/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

namespace engine {

namespace {
// Advertising and analytics events may log from their own threads.
struct LogState {
    std::mutex lock;
    std::string path;
    std::ofstream file;
    std::uintmax_t fileBytes = 0;
    bool echo = true;
    std::deque<std::string> recent;
};

// Built on first use, so a line can be logged while other files' globals are still being set up.
LogState& state()
{
    static LogState s;
    return s;
}

// "2026-03-14 09:26:53.589 ", local time.
std::string timestamp()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[40];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    std::snprintf(text + n, sizeof text - n, ".%03d ", static_cast<int>(millis));
    return text;
}

void open(LogState& s)
{
    s.file.open(s.path, std::ios::app);
    std::error_code ec;
    // The file may hold an earlier session's lines, so the count starts from its size on disk and
    // not from zero.
    const std::uintmax_t size = std::filesystem::file_size(s.path, ec);
    s.fileBytes = ec ? 0 : size;
}

// A long session's log can't fill the disk: past the limit the file starts afresh and only
// the one before it is kept.
void rotateIfFull(LogState& s, std::size_t adding)
{
    // A file counted as empty isn't rotated, so a single line longer than the limit is still
    // written.
    if (s.fileBytes == 0 || s.fileBytes + adding <= Log::rotateBytes) return;
    s.file.close();
    std::error_code ec;
    std::filesystem::rename(s.path, s.path + ".1", ec);
    open(s);
}
} // namespace

void Log::line(const std::string& text)
{
    LogState& s = state();
    const std::lock_guard<std::mutex> guard(s.lock);
    if (s.echo) {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
    if (s.file.is_open()) {
        const std::string stamped = timestamp() + text + '\n';
        rotateIfFull(s, stamped.size());
        s.file << stamped;
        s.file.flush();
        s.fileBytes += stamped.size();
    }
    // Kept without the time stamp, and even when echo is off and no file is open.
    if (s.recent.size() >= keptLines) s.recent.pop_front();
    s.recent.push_back(text);
}

void Log::openFile(const std::string& path)
{
    LogState& s = state();
    const std::lock_guard<std::mutex> guard(s.lock);
    if (s.file.is_open()) {
        s.file.close();
    }
    s.path = path;
    if (!path.empty()) open(s);
}

void Log::setEchoToStderr(bool echo)
{
    const std::lock_guard<std::mutex> guard(state().lock);
    state().echo = echo;
}

std::vector<std::string> Log::takeRecent()
{
    const std::lock_guard<std::mutex> guard(state().lock);
    std::deque<std::string>& recent = state().recent;
    std::vector<std::string> lines(std::make_move_iterator(recent.begin()), std::make_move_iterator(recent.end()));
    // Moving leaves the emptied strings in the deque; without this they would be taken again.
    recent.clear();
    return lines;
}

void Log::reset()
{
    const std::lock_guard<std::mutex> guard(state().lock);
    state().recent.clear();
}

} // namespace engine
