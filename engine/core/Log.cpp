#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>

namespace engine {

namespace {
struct LogState {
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
    if (s.file.is_open()) {
        s.file.close();
    }
    if (!path.empty()) {
        s.file.open(path, std::ios::app);
    }
}

void Log::setEchoToStderr(bool echo) { state().echo = echo; }

std::vector<std::string> Log::takeRecent()
{
    std::vector<std::string> lines;
    lines.swap(state().recent);
    return lines;
}

void Log::reset() { state().recent.clear(); }

} // namespace engine
