#include "tests/support/RunGame.h"
#include "tests/support/TempDirectory.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A screenshot's pixels, looked at in canvas units (800 × 480, origin at the centre, y up).
class Picture {
public:
    explicit Picture(const std::string& file)
    {
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (loaded == nullptr) return;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (rgba == nullptr) return;
        width_ = rgba->w;
        height_ = rgba->h;
        for (int y = 0; y < height_; ++y) {
            const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
            pixels_.insert(pixels_.end(), row, row + width_ * 4);
        }
        SDL_FreeSurface(rgba);
    }

    bool loaded() const { return width_ > 0; }

    struct Rgb {
        int r, g, b;
    };
    Rgb at(int x, int y) const
    {
        const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }

    // Every fourth pixel of a canvas box.
    template <class Visit>
    void sample(float cx, float cy, float w, float h, Visit visit) const
    {
        const float s = static_cast<float>(height_) / 480.0f;
        const int x0 = std::max(0, static_cast<int>(width_ / 2.0f + (cx - w / 2) * s));
        const int x1 = std::min(width_, static_cast<int>(width_ / 2.0f + (cx + w / 2) * s));
        const int y0 = std::max(0, static_cast<int>(height_ / 2.0f - (cy + h / 2) * s));
        const int y1 = std::min(height_, static_cast<int>(height_ / 2.0f - (cy - h / 2) * s));
        for (int y = y0; y < y1; y += 4)
            for (int x = x0; x < x1; x += 4) visit(x, y);
    }
    template <class Visit>
    void sampleAll(Visit visit) const
    {
        sample(0, 0, 800, 480, visit);
    }

    // How many different colours (to 1/16 per channel) the whole picture shows.
    std::size_t colours() const
    {
        std::set<int> seen;
        sampleAll([&](int x, int y) {
            const Rgb c = at(x, y);
            seen.insert((c.r / 16) << 8 | (c.g / 16) << 4 | (c.b / 16));
        });
        return seen.size();
    }
    // The share of a box whose pixels pass the test.
    template <class Test>
    double share(float cx, float cy, float w, float h, Test test) const
    {
        int n = 0, hits = 0;
        sample(cx, cy, w, h, [&](int x, int y) {
            ++n;
            hits += test(at(x, y)) ? 1 : 0;
        });
        return n == 0 ? 0.0 : static_cast<double>(hits) / n;
    }
    double brightness(float cx, float cy, float w, float h) const
    {
        double sum = 0;
        int n = 0;
        sample(cx, cy, w, h, [&](int x, int y) {
            const Rgb c = at(x, y);
            sum += (c.r + c.g + c.b) / 3.0;
            ++n;
        });
        return n == 0 ? 0.0 : sum / n;
    }
    // The share of a box where two pictures of the same size differ clearly.
    double differenceFrom(const Picture& other, float cx = 0, float cy = 0, float w = 800, float h = 480) const
    {
        if (other.width_ != width_ || other.height_ != height_) return 1.0;
        int n = 0, differing = 0;
        sample(cx, cy, w, h, [&](int x, int y) {
            const Rgb a = at(x, y), b = other.at(x, y);
            ++n;
            differing += (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60) ? 1 : 0;
        });
        return n == 0 ? 0.0 : static_cast<double>(differing) / n;
    }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Uint8> pixels_;
};

// One start of the real game in a window on a virtual display, from the splash screen, with a
// script of fixed frames; the screenshot is the frame the script ends on.
struct WindowRun {
    int status = -1;
    std::string printed;
    std::vector<nlohmann::json> dumps;

    std::string scenes() const
    {
        std::string all;
        for (const auto& d : dumps) {
            if (!all.empty()) all += ' ';
            all += d.value("scene", std::string("?"));
        }
        return all;
    }
};

class ClickThroughTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    }

    // The profile lives in `dataDir`, so runs that share it play on from where the last one stopped.
    WindowRun run(const std::string& dataDir, const std::string& script, const std::string& shot)
    {
        const std::string scriptFile = dir.file("script-" + std::to_string(++runs) + ".txt");
        std::ofstream(scriptFile) << script;
        const std::string out = dir.file("out-" + std::to_string(runs));
        // Leaks in the system's graphics libraries are not ours to report.
        const std::string command = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x800x24' '" +
                                    std::string(HOOKSTONE_EXE "' --seed 1 --data-dir '") + dataDir +
                                    "' --script '" + scriptFile + "' --screenshot '" + shot + "' > '" + out + "' 2>&1";
        WindowRun result;
        const XvfbRun run = runUnderXvfb(command, out);
        result.status = run.status;
        result.printed = run.printed;
        std::istringstream lines(result.printed);
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with("{")) result.dumps.push_back(nlohmann::json::parse(line, nullptr, false));
        }
        return result;
    }
    // A stored profile that has played past level 1, written by the headless game.
    void storeProfilePastLevelOne(const std::string& dataDir)
    {
        const GameRun prepared = runGame("--headless --data-dir '" + dataDir + "'",
                                         "pref set LevelCurentKey int 4\npref set LevelHighestKey int 4\n");
        ASSERT_EQ(prepared.status, 0) << prepared.err;
    }
    static void expectAPicture(const Picture& shot, const std::string& what)
    {
        ASSERT_TRUE(shot.loaded()) << what << ": " << IMG_GetError();
        EXPECT_GT(shot.colours(), 40u) << what << " looks blank";
    }

    TempDirectory dir;
    int runs = 0;
};

// Taps land where a player's would: the splash screen's middle, and the cutscene's skip
// button at the top right of its screen (its camera stands at x = 8).
const std::string tapToPlay = "frames 10\ntap 0 -1.5\nframes 30\ndump\n";
const std::string skipCutscene = "tap 11.35 -2.04\n";

TEST_F(ClickThroughTest, AFreshProfileGoesFromTheSplashThroughTheTargetAndCutsceneIntoLevelOne)
{
    const WindowRun splash = run(dir.file("splash"), "frames 20\ndump\n", dir.file("splash.png"));
    ASSERT_EQ(splash.status, 0) << splash.printed;
    EXPECT_EQ(splash.scenes(), "PlashScreen");

    const WindowRun target = run(dir.file("target"), tapToPlay, dir.file("target.png"));
    ASSERT_EQ(target.status, 0) << target.printed;
    EXPECT_EQ(target.scenes(), "Target");

    // The target screen leads on after 2 s; skipped, the cutscene ends about 3.5 s later.
    const WindowRun level = run(dir.file("level"),
                                tapToPlay + "run 2.2\ndump\n" + skipCutscene + "run 0.5\ndump\nrun 4\ndump\nrun 1\n",
                                dir.file("level.png"));
    ASSERT_EQ(level.status, 0) << level.printed;
    EXPECT_EQ(level.scenes(), "Target openGame openGame NewGamePlay");
    ASSERT_EQ(level.dumps.size(), 4u);
    EXPECT_EQ(level.dumps.back()["player"]["LevelCurent"], 1);
    EXPECT_NE(level.printed.find("analytics screen: Level 1 Screen"), std::string::npos);

    const Picture splashShot(dir.file("splash.png")), targetShot(dir.file("target.png"));
    const Picture levelShot(dir.file("level.png"));
    expectAPicture(splashShot, "splash screen");
    expectAPicture(targetShot, "target screen");
    expectAPicture(levelShot, "level 1");
    EXPECT_GT(targetShot.differenceFrom(splashShot), 0.3) << "the tap left the splash screen";
    // Level 1's target, "900 $", in gold letters on the board.
    const auto gold = [](const Picture::Rgb& c) { return c.r > 200 && c.g > 170 && c.b < 120; };
    EXPECT_GT(targetShot.share(0, 0, 180, 40, gold), 0.05);
    EXPECT_LT(splashShot.share(0, 0, 180, 40, gold), targetShot.share(0, 0, 180, 40, gold));
    EXPECT_GT(levelShot.differenceFrom(targetShot), 0.3) << "the level replaced the target screen";
}

TEST_F(ClickThroughTest, AProfilePastLevelOneGoesFromTheSplashToTheMainMenuAndOpensItsPopups)
{
    const std::string menuDir = dir.file("menu");
    storeProfilePastLevelOne(menuDir);
    const WindowRun menu = run(menuDir, tapToPlay, dir.file("menu.png"));
    ASSERT_EQ(menu.status, 0) << menu.printed;
    EXPECT_EQ(menu.scenes(), "NewMainMenu");

    // The achievements button sits at the bottom left of the menu.
    const WindowRun popup = run(menuDir, tapToPlay + "tap -3.45 -1.95\nrun 0.5\ndump\n", dir.file("popup.png"));
    ASSERT_EQ(popup.status, 0) << popup.printed;
    ASSERT_EQ(popup.dumps.size(), 2u);
    EXPECT_EQ(popup.dumps[1]["scene"], "NewMainMenu");

    const Picture menuShot(dir.file("menu.png")), popupShot(dir.file("popup.png"));
    expectAPicture(menuShot, "main menu");
    expectAPicture(popupShot, "achievements popup");
    // The green play button at the right of the menu.
    const auto green = [](const Picture::Rgb& c) { return c.g > c.r + 40 && c.g > c.b + 40; };
    EXPECT_GT(menuShot.share(290, -40, 90, 90, green), 0.4) << "the play button is on the menu";
    // The popup covers the middle; the mask darkens the menu around it.
    EXPECT_GT(popupShot.differenceFrom(menuShot, 0, 0, 400, 360), 0.3);
    EXPECT_LT(popupShot.brightness(-350, 0, 60, 200), menuShot.brightness(-350, 0, 60, 200) * 0.7);
}

} // namespace
