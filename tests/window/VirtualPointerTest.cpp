/*
 * Checks how walk keys, a pad, a stick and a launch become one pretended touch that the game reads
 * through Input. A test changes the pointer's state, then calls frame() once for each game frame
 * and compares the short string it returns, so the order of the calls is part of what is checked.
 * Input and Screen are shared by the whole process, which is why the fixture resets both before
 * each test.
 */
#include "engine/backend/VirtualPointer.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

#include <string>

using engine::Input;
using engine::VirtualPointer;

namespace {

class VirtualPointerTest : public testing::Test {
protected:
    void SetUp() override
    {
        Input::reset();
        engine::Screen::reset(); // 800 x 480: 4 units either side of the centre
    }

    // What the game sees in the next frame: d(own), u(p), h(eld) and the point.
    std::string frame()
    {
        // Input has to be read between beginFrame and endFrame, as the game would read it. The
        // cuts count characters, not decimals, so 3.9 prints as "3.90" and -3.9 as "-3.9".
        pointer.beginFrame(true);
        std::string s = std::string(Input::pointerDown() ? "d" : "") + (Input::pointerUp() ? "u" : "") +
                        (Input::pointerHeld() ? "h" : "") + " " + std::to_string(Input::pointerWorld().x).substr(0, 4) +
                        "," + std::to_string(Input::pointerWorld().y).substr(0, 3);
        Input::endFrame();
        return s;
    }

    VirtualPointer pointer;
};

TEST_F(VirtualPointerTest, LaunchIsATapBelowTheMiner)
{
    pointer.launch();
    EXPECT_EQ(frame(), "dh 0.00,0.0");
    EXPECT_EQ(frame(), "u 0.00,0.0");
    EXPECT_EQ(frame(), " 0.00,0.0");
}

TEST_F(VirtualPointerTest, WalkKeysHoldATouchAboveTheMinerAtTheScreensEdge)
{
    pointer.setKey(VirtualPointer::Side::Right, true);
    EXPECT_EQ(frame(), "dh 3.90,1.5");
    EXPECT_EQ(frame(), "h 3.90,1.5");
    pointer.setKey(VirtualPointer::Side::Right, false);
    pointer.setKey(VirtualPointer::Side::Left, true);
    EXPECT_EQ(frame(), "h -3.9,1.5") << "turning round keeps the touch down";
    pointer.setKey(VirtualPointer::Side::Right, true);
    EXPECT_EQ(frame(), "u -3.9,1.5") << "both keys: no walking";
}

TEST_F(VirtualPointerTest, LaunchWhileWalkingLiftsTheWalkingTouchFirst)
{
    pointer.setPad(VirtualPointer::Side::Left, true);
    EXPECT_EQ(frame(), "dh -3.9,1.5");
    pointer.launch();
    // The launch waits for a lift: u at the walking point, then d and u at the centre, so the game
    // never sees one touch jump from walking to launching.
    EXPECT_EQ(frame(), "u -3.9,1.5");
    EXPECT_EQ(frame(), "dh 0.00,0.0");
    EXPECT_EQ(frame(), "u 0.00,0.0");
    EXPECT_EQ(frame(), "dh -3.9,1.5") << "the held pad walks again";
}

TEST_F(VirtualPointerTest, StickWalksPastItsDeadZoneOnly)
{
    pointer.setStick(0.3f);
    EXPECT_EQ(frame(), " 0.00,0.0");
    pointer.setStick(0.8f);
    EXPECT_EQ(frame(), "dh 3.90,1.5");
    pointer.setStick(0.1f);
    EXPECT_EQ(frame(), "u 3.90,1.5");
}

} // namespace
