#pragma once

#include <string>
#include <vector>

namespace engine {

// The debug log: plain lines to stderr and to a log file; the runner also collects
// the lines written since its previous dump.
class Log {
public:
    static void line(const std::string& text);

    // Also append every line to this file (empty path: stderr only).
    static void openFile(const std::string& path);
    static void setEchoToStderr(bool echo);

    // Lines written since the previous call.
    static std::vector<std::string> takeRecent();
    static void reset();
};

} // namespace engine
