#include "app/session/GameOptions.h"

#include <cstdlib>

namespace {
const std::string& valueOf(const std::vector<std::string>& args, std::size_t& i)
{
    if (i + 1 >= args.size()) throw OptionsError(args[i] + " needs a value");
    return args[++i];
}

constexpr long kHighestLevel = 100000;

// "A-B" with 1 <= A <= B.
void parseLevels(const std::string& v, GameOptions& o)
{
    const std::string error = "--levels needs a range of level numbers like 1-81, not '" + v + "'";
    const std::size_t dash = v.find('-');
    if (dash == 0 || dash == std::string::npos || dash + 1 == v.size()) throw OptionsError(error);
    char* end = nullptr;
    const std::string from = v.substr(0, dash);
    const std::string to = v.substr(dash + 1);
    const long a = std::strtol(from.c_str(), &end, 10);
    if (*end != '\0' || from[0] == '+') throw OptionsError(error);
    const long b = std::strtol(to.c_str(), &end, 10);
    if (*end != '\0' || to[0] == '+' || to[0] == '-') throw OptionsError(error);
    if (a < 1 || b > kHighestLevel) throw OptionsError("--levels: levels run from 1 to 100000, not '" + v + "'");
    if (b < a) throw OptionsError("--levels: the last level comes before the first in '" + v + "'");
    o.levelsFrom = static_cast<int>(a);
    o.levelsTo = static_cast<int>(b);
}

// The bot plays the game itself, from its normal start.
void checkAutoplay(const GameOptions& o)
{
    if (!o.headless) throw OptionsError("--autoplay runs headless: add --headless");
    if (o.levelsFrom == 0) throw OptionsError("--autoplay needs --levels A-B");
    if (!o.script.empty()) throw OptionsError("--autoplay plays by itself; it can't go with --script");
    if (o.level > 0) throw OptionsError("--autoplay starts from the profile; it can't go with --level");
}
} // namespace

const char* GameOptions::usage()
{
    return "usage: hookstone [--headless] [--data-dir DIR] [--seed N] [--dt SECONDS] [--script FILE|-]\n"
           "                 [--content DIR] [--screenshot FILE.png] [--record FILE] [--level N] [--legacy]\n"
           "       hookstone --headless --autoplay --levels A-B [--seed N] [--data-dir DIR]\n"
           "  --headless         run without a window (the script drives the game)\n"
           "  --script FILE      run the runner's commands, then exit (in the window too)\n"
           "  --content DIR      also read scenes/ and resources/ from DIR, before the game's own\n"
           "  --screenshot FILE  window: save the frame after the script as a PNG, then exit\n"
           "  --record FILE      window: write what the player does as a script headless can replay\n"
           "  --level N          start level N with its target, as if the menu had led there\n"
           "  --legacy           start at the legacy loading screen, which leads to the legacy menu\n"
           "  --autoplay         headless: a bot plays levels A to B from the profile, one JSON line per level";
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
        } else if (a == "--legacy") {
            o.legacy = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--levels") {
            parseLevels(valueOf(args, i), o);
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else {
            throw OptionsError("unknown option '" + a + "'");
        }
    }
    if (o.legacy && (o.level > 0 || o.autoplay)) throw OptionsError("--legacy is a start of its own; it can't go with --level or --autoplay");
    if (o.autoplay) checkAutoplay(o);
    if (!o.autoplay && o.levelsFrom > 0) throw OptionsError("--levels goes with --autoplay");
    if (o.headless && !o.screenshot.empty()) throw OptionsError("--screenshot needs the window, not --headless");
    if (o.headless && !o.record.empty()) throw OptionsError("--record records the window, not --headless");
    if (!o.record.empty() && (!o.script.empty() || !o.screenshot.empty()))
        throw OptionsError("--record records a played session; it can't go with --script or --screenshot");
    return o;
}
