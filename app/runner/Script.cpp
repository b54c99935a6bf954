/*
 * Turns script text into commands and checks their arguments. splitScript counts lines from 1,
 * skipped ones included, and has tokenize cut each line up; the first token becomes the name and
 * the rest the arguments. The other functions check a command's arguments, and every script error
 * is thrown as a ScriptError with its line number.
 */
#include "app/runner/Script.h"

#include <sstream>

namespace {
std::vector<std::string> tokenize(const std::string& text, int line)
{
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        // A carriage return counts as a blank, so a CRLF line end does not stick to the last
        // argument.
        if (text[i] == ' ' || text[i] == '\t' || text[i] == '\r') {
            ++i;
            continue;
        }
        // A # opens a comment only where a token would start; a#b stays whole.
        if (text[i] == '#') break;
        std::string token;
        // A quote is special only at the start of a token: a"b keeps its quote, and "" yields an
        // empty argument.
        if (text[i] == '"') {
            const std::size_t end = text.find('"', i + 1);
            if (end == std::string::npos) throw ScriptError(line, "unclosed quote");
            token = text.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') token += text[i++];
        }
        tokens.push_back(token);
    }
    return tokens;
}
} // namespace

std::vector<ScriptCommand> splitScript(const std::string& text)
{
    std::vector<ScriptCommand> commands;
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        ++line;
        if (raw.find('\0') != std::string::npos) throw ScriptError(line, "holds a NUL byte");
        std::vector<std::string> tokens = tokenize(raw, line);
        if (tokens.empty()) continue;
        ScriptCommand c;
        c.line = line;
        c.name = tokens.front();
        c.args.assign(tokens.begin() + 1, tokens.end());
        commands.push_back(std::move(c));
    }
    return commands;
}

void expectArgs(const ScriptCommand& c, std::size_t min, std::size_t max, const char* usage)
{
    if (c.args.size() < min || c.args.size() > max) throw ScriptError(c.line, std::string("usage: ") + usage);
}

// Call expectArgs first: at() throws std::out_of_range for a missing argument, which carries no
// script line.
double numberArg(const ScriptCommand& c, std::size_t index, const char* what, engine::NumberRange range)
{
    double value = 0.0;
    const std::string error = engine::CheckedNumber::fromText(c.args.at(index), range, value);
    if (!error.empty()) throw ScriptError(c.line, std::string(what) + ": " + error);
    return value;
}

long long wholeArg(const ScriptCommand& c, std::size_t index, const char* what, long long min, long long max)
{
    long long value = 0;
    const std::string error = engine::CheckedNumber::wholeFromText(c.args.at(index), min, max, value);
    if (!error.empty()) throw ScriptError(c.line, std::string(what) + ": " + error);
    return value;
}
