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
    return "usage: hookstone [--headless] [--data-dir DIR] [--seed N] [--dt SECONDS] [--script FILE|-]\n"
           "                 [--content DIR] [--screenshot FILE.png] [--record FILE] [--level N]\n"
           "  --headless         run without a window (the script drives the game)\n"
           "  --script FILE      run the runner's commands, then exit (in the window too)\n"
           "  --content DIR      also read scenes/ and resources/ from DIR, before the game's own\n"
           "  --screenshot FILE  window: save the frame after the script as a PNG, then exit\n"
           "  --record FILE      window: write what the player does as a script headless can replay\n"
           "  --level N          start level N with its target, as if the menu had led there";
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
        } else if (a == "--screenshot") {
            o.screenshot = valueOf(args, i);
        } else if (a == "--record") {
            o.record = valueOf(args, i);
        } else if (a == "--content") {
            o.content = valueOf(args, i);
        } else if (a == "--level") {
            const std::string& v = valueOf(args, i);
            char* end = nullptr;
            const long level = std::strtol(v.c_str(), &end, 10);
            if (v.empty() || *end != '\0' || level < 1 || level > 100000)
                throw OptionsError("--level needs a level number from 1, not '" + v + "'");
            o.level = static_cast<int>(level);
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else {
            throw OptionsError("unknown option '" + a + "'");
        }
    }
    if (o.headless && !o.screenshot.empty()) throw OptionsError("--screenshot needs the window, not --headless");
    if (o.headless && !o.record.empty()) throw OptionsError("--record records the window, not --headless");
    if (!o.record.empty() && (!o.script.empty() || !o.screenshot.empty()))
        throw OptionsError("--record records a played session; it can't go with --script or --screenshot");
    return o;
}
