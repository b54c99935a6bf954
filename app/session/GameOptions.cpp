/*
 * Turns the command line into a GameOptions, or throws OptionsError with a message that names the
 * option or argument at fault. parse() walks the arguments once: split separates a name from a
 * value after "=", valueOf fetches the value, and small parsers check its form and range. Only
 * after the loop are the options checked against each other, so their order on the command line
 * doesn't matter. An option given twice keeps its last value.
 */
#include "app/session/GameOptions.h"

#include <cerrno>
#include <cstdlib>

namespace {
// The value of option `name`: after its "=" when it has one, else the next argument.
struct Argument {
    std::string name;
    // Unset when there was no "=". It is set but empty for "--seed=", which then doesn't take the
    // next argument as its value.
    std::optional<std::string> inlineValue;
};

Argument split(const std::string& arg)
{
    const std::size_t eq = arg.find('=');
    // Only an argument that begins with "--" is split, at its first "=": "--script=a=b" gives the
    // name "--script" and the value "a=b".
    if (arg.rfind("--", 0) != 0 || eq == std::string::npos) return {arg, std::nullopt};
    return {arg.substr(0, eq), arg.substr(eq + 1)};
}

// Moves i on when the value is the next argument, so that the loop in parse() doesn't read it
// again as an option. That argument is taken whatever it looks like, which lets "-" through for
// --script.
std::string valueOf(const Argument& a, const std::vector<std::string>& args, std::size_t& i)
{
    if (a.inlineValue) return *a.inlineValue;
    if (i + 1 >= args.size()) throw OptionsError(a.name + " needs a value");
    return args[++i];
}

// Shared by --level and --levels. It keeps level numbers well within an int, so the casts after
// the range checks lose nothing. The messages of --levels spell the number out and must change
// with it.
constexpr long kHighestLevel = 100000;

// "A-B" with 1 <= A <= B.
void parseLevels(const std::string& v, GameOptions& o)
{
    const std::string error = "--levels needs a range of level numbers like 1-81, not '" + v + "'";
    const std::size_t dash = v.find('-');
    // For "1-81" the dash is at 1, which gives "1" and "81". Refusing a dash at either edge means
    // neither part is empty, so the look at its first character below is sound.
    if (dash == 0 || dash == std::string::npos || dash + 1 == v.size()) throw OptionsError(error);
    char* end = nullptr;
    const std::string from = v.substr(0, dash);
    const std::string to = v.substr(dash + 1);
    const long a = std::strtol(from.c_str(), &end, 10);
    // strtol would accept a leading plus sign. A minus needs no test here, since a dash at the
    // start was refused above; the second number needs both, as in "1--5".
    if (*end != '\0' || from[0] == '+') throw OptionsError(error);
    const long b = std::strtol(to.c_str(), &end, 10);
    if (*end != '\0' || to[0] == '+' || to[0] == '-') throw OptionsError(error);
    // A number too big for a long comes back from strtol as the largest long. The upper limit
    // catches that for b, and the next check catches it for a, because b is then smaller.
    if (a < 1 || b > kHighestLevel) throw OptionsError("--levels: levels run from 1 to 100000, not '" + v + "'");
    if (b < a) throw OptionsError("--levels: the last level comes before the first in '" + v + "'");
    o.levelsFrom = static_cast<int>(a);
    o.levelsTo = static_cast<int>(b);
}

// Any whole number from 0 to 2^64 - 1; digits only, so no sign and no wrap-around.
std::uint64_t parseSeed(const std::string& v)
{
    const bool digits = !v.empty() && v.find_first_not_of("0123456789") == std::string::npos;
    if (!digits) throw OptionsError("--seed needs a whole number, not '" + v + "'");
    // strtoull reports overflow through errno but doesn't clear it on success, so an older ERANGE
    // would look like a seed that is too big.
    errno = 0;
    const unsigned long long seed = std::strtoull(v.c_str(), nullptr, 10);
    if (errno == ERANGE) throw OptionsError("--seed goes up to 18446744073709551615, not '" + v + "'");
    return seed;
}

// The bot plays the game itself, from its normal start.
void checkAutoplay(const GameOptions& o)
{
    if (!o.headless) throw OptionsError("--autoplay runs headless: add --headless");
    // parseLevels accepts nothing below 1, so 0 can only mean that --levels was not given.
    if (o.levelsFrom == 0) throw OptionsError("--autoplay needs --levels A-B");
    if (!o.script.empty()) throw OptionsError("--autoplay plays by itself; it can't go with --script");
    if (o.level > 0) throw OptionsError("--autoplay starts from the profile; it can't go with --level");
}

// Options that stand alone take no value.
void takeNoValue(const Argument& a)
{
    if (a.inlineValue) throw OptionsError(a.name + " takes no value");
}
} // namespace

const char* GameOptions::usage()
{
    // The pieces join into one literal that lives as long as the program, so the caller must not
    // free it. The last line ends without a newline.
    return "usage: hookstone [OPTION]...\n"
           "  --headless          run without a window (a script drives the game)\n"
           "  --data-dir DIR      keep the saved progress, settings and log in DIR\n"
           "  --assets DIR        read the game's data from DIR (also HOOKSTONE_ASSETS)\n"
           "  --content DIR       also read scenes/ and resources/ from DIR, before the game's own\n"
           "  --seed N            fix the random generator (headless uses 1 unless told otherwise)\n"
           "  --dt SECONDS        the fixed time step, above 0 and up to 1 (default 1/60)\n"
           "  --script FILE|-     run the runner's commands from FILE or standard input, then exit\n"
           "  --screenshot FILE   window: save the frame after the script as a PNG, then exit\n"
           "  --bare-shot FILE    window: with --screenshot, also save that frame without its texts\n"
           "  --record FILE       window: write what the player does as a script headless can replay\n"
           "  --level N           start level N with its target, as if the menu had led there\n"
           "  --legacy            start at the legacy loading screen, which leads to the legacy menu\n"
           "  --autoplay          headless: a bot plays the levels of --levels, one JSON line per level\n"
           "  --levels A-B        the levels the bot plays, from the profile's next level A\n"
           "  --window WxH        window: open it at this size, such as 960x720 (any shape shows the whole view)\n"
           "  --fade              window: a script's frames fade between scenes too, as a player's always do\n"
           "  --renderer R        window: gpu or software; auto (the default): software where OpenGL runs on the CPU\n"
           "  --version           print the game's version and exit\n"
           "  --help              print this list and exit";
}

// The std::string comes first because two plain character pointers can't be added.
std::string GameOptions::versionLine() { return std::string("hookstone ") + HOOKSTONE_VERSION; }

namespace {
// "960x720" splits at the first x into 960 and 720. A second x, as in "960x720x2", stays in the
// height, where strtol stops at it and the size is refused. Numbers too big for a long are clamped
// by strtol and fail the upper limit.
std::pair<int, int> parseWindowSize(const std::string& v)
{
    const std::string error = "--window needs a size like 960x720, from 160x96 to 16384x16384, not '" + v + "'";
    const std::size_t x = v.find('x');
    if (x == std::string::npos) throw OptionsError(error);
    const std::string ws = v.substr(0, x), hs = v.substr(x + 1);
    char* end = nullptr;
    const long w = std::strtol(ws.c_str(), &end, 10);
    if (ws.empty() || *end != '\0') throw OptionsError(error);
    const long h = std::strtol(hs.c_str(), &end, 10);
    if (hs.empty() || *end != '\0') throw OptionsError(error);
    if (w < 160 || h < 96 || w > 16384 || h > 16384) throw OptionsError(error);
    return {static_cast<int>(w), static_cast<int>(h)};
}

// The names must match exactly, in lower case.
engine::SDLWindow::Renderer parseRenderer(const std::string& v)
{
    if (v == "gpu") return engine::SDLWindow::Renderer::Gpu;
    if (v == "software") return engine::SDLWindow::Renderer::Software;
    if (v == "auto") return engine::SDLWindow::Renderer::Automatic;
    throw OptionsError("--renderer needs gpu, software or auto, not '" + v + "'");
}
} // namespace

GameOptions GameOptions::parse(const std::vector<std::string>& args)
{
    GameOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const Argument a = split(args[i]);
        const std::string& n = a.name;
        if (n == "--headless") {
            takeNoValue(a);
            o.headless = true;
        } else if (n == "--data-dir") {
            o.dataDir = valueOf(a, args, i);
        } else if (n == "--assets") {
            o.assets = valueOf(a, args, i);
        } else if (n == "--seed") {
            o.seed = parseSeed(valueOf(a, args, i));
        } else if (n == "--dt") {
            const std::string v = valueOf(a, args, i);
            char* end = nullptr;
            o.dt = std::strtod(v.c_str(), &end);
            // Written as !(dt > 0) so that "nan", which strtod accepts, is refused too: every
            // comparison with it is false. "inf" fails the upper limit. The empty test is needed
            // because strtod leaves end at the terminator for an empty text.
            if (v.empty() || *end != '\0' || !(o.dt > 0.0) || o.dt > 1.0)
                throw OptionsError("--dt needs seconds between 0 and 1, not '" + v + "'");
        } else if (n == "--script") {
            o.script = valueOf(a, args, i);
        } else if (n == "--screenshot") {
            o.screenshot = valueOf(a, args, i);
        } else if (n == "--bare-shot") {
            o.bareShot = valueOf(a, args, i);
        } else if (n == "--record") {
            o.record = valueOf(a, args, i);
        } else if (n == "--content") {
            o.content = valueOf(a, args, i);
        } else if (n == "--level") {
            const std::string v = valueOf(a, args, i);
            char* end = nullptr;
            const long level = std::strtol(v.c_str(), &end, 10);
            // Refusing 0 here leaves it free to mean "no --level" in the checks below and in the
            // game's start.
            if (v.empty() || *end != '\0' || level < 1 || level > kHighestLevel)
                throw OptionsError("--level needs a level number from 1, not '" + v + "'");
            o.level = static_cast<int>(level);
        } else if (n == "--legacy") {
            takeNoValue(a);
            o.legacy = true;
        } else if (n == "--autoplay") {
            takeNoValue(a);
            o.autoplay = true;
        } else if (n == "--levels") {
            parseLevels(valueOf(a, args, i), o);
        } else if (n == "--window") {
            o.window = parseWindowSize(valueOf(a, args, i));
        } else if (n == "--fade") {
            takeNoValue(a);
            o.fade = true;
        } else if (n == "--renderer") {
            o.renderer = parseRenderer(valueOf(a, args, i));
        } else if (n == "--help" || n == "-h") {
            takeNoValue(a);
            o.help = true;
        } else if (n == "--version") {
            takeNoValue(a);
            o.version = true;
        } else {
            // Shows the whole argument, with any "=value" part; i still points at it because no
            // value was fetched.
            throw OptionsError("unknown option '" + args[i] + "'");
        }
    }
    // Help and version skip the checks on combinations, so "--help --levels 1-5" is accepted. A
    // malformed value or an unknown option has already thrown by now.
    if (o.help || o.version) return o;
    if (o.legacy && (o.level > 0 || o.autoplay)) throw OptionsError("--legacy is a start of its own; it can't go with --level or --autoplay");
    if (o.autoplay) checkAutoplay(o);
    if (!o.autoplay && o.levelsFrom > 0) throw OptionsError("--levels goes with --autoplay");
    if (o.headless && !o.screenshot.empty()) throw OptionsError("--screenshot needs the window, not --headless");
    // Text options count as given only when they are not empty, so "--screenshot=" is the same as
    // leaving it out.
    if (!o.bareShot.empty() && o.screenshot.empty()) throw OptionsError("--bare-shot goes with --screenshot");
    if (o.headless && o.window) throw OptionsError("--window sizes the window, not --headless");
    if (o.headless && o.fade) throw OptionsError("--fade fades the window's frames, not --headless");
    // Automatic is also the default, so an explicit "--renderer auto" can't be told from no option
    // and passes with --headless.
    if (o.headless && o.renderer != engine::SDLWindow::Renderer::Automatic)
        throw OptionsError("--renderer draws the window, not --headless");
    if (o.headless && !o.record.empty()) throw OptionsError("--record records the window, not --headless");
    // --bare-shot needs no mention: it requires --screenshot, which is refused here.
    if (!o.record.empty() && (!o.script.empty() || !o.screenshot.empty()))
        throw OptionsError("--record records a played session; it can't go with --script or --screenshot");
    return o;
}
