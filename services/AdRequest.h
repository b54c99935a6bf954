#pragma once

#include <string>
#include <vector>

// What an advertisement is loaded with. Devices named here get test advertisements.
struct AdRequest {
    std::vector<std::string> testDevices;
};
