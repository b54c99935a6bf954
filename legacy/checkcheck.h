#pragma once

// A flag of the legacy screens that the menu clears at start; nothing else reads it.
class checkcheck {
public:
    static bool check;
};
