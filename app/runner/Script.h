#pragma once

#include "engine/core/CheckedNumber.h"

#include <stdexcept>
#include <string>
#include <vector>

// One line of a runner script: a command name and its arguments.
struct ScriptCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
};

// A problem with a script line; the runner stops with "script line N: " and the message.
class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& message)
        : std::runtime_error("script line " + std::to_string(line) + ": " + message), line_(line)
    {
    }
    int line() const { return line_; }

private:
    int line_;
};

// Splits a script into commands: one per line, blank lines and `#` comments skipped,
// arguments separated by blanks, "double quotes" around an argument that holds blanks.
// A line holding a NUL byte is an error (it would cut the line short unseen).
std::vector<ScriptCommand> splitScript(const std::string& text);

// Argument checks shared by the command table. A number must be finite and within `range`
// (world coordinates by default); a whole number must fit between min and max.
double numberArg(const ScriptCommand& c, std::size_t index, const char* what, engine::NumberRange range = engine::kWorldRange);
long long wholeArg(const ScriptCommand& c, std::size_t index, const char* what, long long min, long long max);
void expectArgs(const ScriptCommand& c, std::size_t min, std::size_t max, const char* usage);
