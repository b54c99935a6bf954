#pragma once

#include "engine/core/Component.h"

#include <string>

// Sends the thief devils of the level: one from the left, and in some levels one from the
// right too, again every 15 seconds once none is left.
class QATManager : public engine::Component {
public:
    // Seconds since the last spawn.
    float delay = 0;
    std::string quyantrom = "QuyAnTrom";
    bool isQuy = false;
    bool is2Quy = false;
    // Height of the surface the thieves walk on.
    float y = 0;

    static constexpr float respawnSeconds = 15;

    void Start() override;
    void Update() override;
    void declareFields(engine::Fields& fields) override;

private:
    void chooseSides(int level);
    void spawn();
};
