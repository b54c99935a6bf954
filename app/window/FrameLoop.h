#pragma once

#include <functional>

// Runs the window's passes until one asks to stop. Natively a loop that sleeps between
// passes; in the browser the page's animation frames call each pass, since a page must
// hand control back to the browser to draw (and gets no frames while its tab is hidden).
class FrameLoop {
public:
    // A pass returns the seconds until it wants to run again, or a negative number to stop.
    using Pass = std::function<double()>;

    // Returns when a pass stops the loop. In the browser it never returns: the page's frames
    // go on calling the pass, and whatever the caller's stack holds stays where it is.
    static void run(Pass pass);
};
