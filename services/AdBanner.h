#pragma once

#include "services/HouseAd.h"

#include <atomic>
#include <memory>

// A strip across the top or bottom of the screen. Like the platform's banners it shows as
// soon as it has loaded, until hidden; a reload keeps the old picture until the new one is in.
class AdBanner : public HouseAd {
public:
    enum class Size { Standard, Smart };
    enum class Position { Top, Bottom };

    static std::shared_ptr<AdBanner> create(const std::string& unitId, Size size, Position position);

    Size size() const { return size_; }
    Position position() const { return position_; }

    void Show() { hidden_.store(false); }
    void Hide() { hidden_.store(true); }
    // On screen: loaded once, not hidden, not destroyed.
    bool visible() const;

    // The player taps the banner: it opens and leaves for the advertiser, and on the way
    // back it closes. Nothing opens here, but the events run as they would.
    void click();

private:
    AdBanner(const std::string& unitId, Size size, Position position);

    const Size size_;
    const Position position_;
    std::atomic<bool> hidden_{false};
    std::atomic<bool> filled_{false};
};
