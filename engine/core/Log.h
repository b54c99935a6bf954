#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The debug log: plain lines to stderr and to a log file (each line there after its local
// date and time); the runner also collects the lines written since its previous dump.
class Log {
public:
    // The file is replaced by a fresh one past this size, the old one kept as "<file>.1".
    static constexpr std::uintmax_t rotateBytes = 1024 * 1024;
    // Lines nobody has taken yet are kept up to this many, the oldest dropped first.
    static constexpr std::size_t keptLines = 10000;

    static void line(const std::string& text);

    // Also append every line to this file (empty path: stderr only).
    static void openFile(const std::string& path);
    static void setEchoToStderr(bool echo);

    // Lines written since the previous call.
    static std::vector<std::string> takeRecent();
    static void reset();
};

} // namespace engine
