#include "app/session/GameOptions.h"

#include <cstdlib>

namespace {
const std::string& valueOf(const std::vector<std::string>& args, std::size_t& i)
{
    if (i + 1 >= args.size()) throw OptionsError(args[i] + " needs a value");
    return args[++i];
}
} // namespace

const char* GameOptions::usage()
{
    return "usage: hookstone [--headless] [--data-dir DIR] [--seed N] [--dt SECONDS] [--script FILE|-]";
}

GameOptions GameOptions::parse(const std::vector<std::string>& args)
{
    GameOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--data-dir") {
            o.dataDir = valueOf(args, i);
        } else if (a == "--seed") {
            const std::string& v = valueOf(args, i);
            char* end = nullptr;
            const unsigned long long seed = std::strtoull(v.c_str(), &end, 10);
            if (v.empty() || *end != '\0' || v[0] == '-') throw OptionsError("--seed needs a whole number, not '" + v + "'");
            o.seed = seed;
        } else if (a == "--dt") {
            const std::string& v = valueOf(args, i);
            char* end = nullptr;
            o.dt = std::strtod(v.c_str(), &end);
            if (v.empty() || *end != '\0' || !(o.dt > 0.0) || o.dt > 1.0)
                throw OptionsError("--dt needs seconds between 0 and 1, not '" + v + "'");
        } else if (a == "--script") {
            o.script = valueOf(args, i);
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else {
            throw OptionsError("unknown option '" + a + "'");
        }
    }
    return o;
}
