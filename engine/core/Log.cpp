#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <mutex>

namespace engine {

namespace {
// Advertising and analytics events may log from their own threads.
struct LogState {
    std::mutex lock;
    std::ofstream file;
    bool echo = true;
    std::vector<std::string> recent;
};

LogState& state()
{
    static LogState s;
    return s;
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
        s.file << text << '\n';
        s.file.flush();
    }
    s.recent.push_back(text);
}

void Log::openFile(const std::string& path)
{
    LogState& s = state();
    const std::lock_guard<std::mutex> guard(s.lock);
    if (s.file.is_open()) {
        s.file.close();
    }
    if (!path.empty()) {
        s.file.open(path, std::ios::app);
    }
}

void Log::setEchoToStderr(bool echo)
{
    const std::lock_guard<std::mutex> guard(state().lock);
    state().echo = echo;
}

std::vector<std::string> Log::takeRecent()
{
    std::vector<std::string> lines;
    const std::lock_guard<std::mutex> guard(state().lock);
    lines.swap(state().recent);
    return lines;
}

void Log::reset()
{
    const std::lock_guard<std::mutex> guard(state().lock);
    state().recent.clear();
}

} // namespace engine
