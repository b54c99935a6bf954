#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

// Everything the hook can meet in a level and what it does with it: what a grab hangs under
// the hook, what a catch is worth at the cart (by tag), how fast it comes up, what an
// explosion takes. Read from the resource "catch-catalogue" (JSON), so the round, the
// autoplayer, the level tool and the content tests all play by the same table.
class CatchCatalogue {
public:
    // The hook's catch flags, named as in the file.
    enum class Flag { none, is500, is250, is100, isBag, is2, isBigStone, isSmallStone, isDiamond };
    enum class Mood { leaveAsItWas, none, crazy, sad };
    enum class Sound { none, stone, caught };
    enum class Effect { none, goldBig, goldNormal, goldSmall, gemLove, gemGreen, gemPink, gem };
    // What touching the object does instead of a grab.
    enum class Contact { passes, explodes, rightWizard, leftWizard, holds };
    enum class Wizard { right, left };
    enum class Money { fixed, nugget, bag };
    // The power-ups that raise a catch's money.
    enum class Polish { none, stone, diamond };

    // A grab, by the level object's name.
    struct Catch {
        bool counted = true;
        Mood mood = Mood::leaveAsItWas;
        bool heavy = false;
        glm::vec2 hang{0.0f};
        bool keepsRotation = true;
        bool keepsCloneName = false;
        Effect effect = Effect::none;
        Sound sound = Sound::none;
        Flag flag = Flag::none;
        // A nugget's money when placed; the hook's copy takes the level object's.
        std::optional<int> nugget;
        // Money that does not follow the tag (or that an untagged catch brings).
        std::optional<int> money;
        // Credited at the grab, on top of the delivery.
        int grabMoney = 0;
        // The wizards whose circle it may belong to.
        std::vector<Wizard> guards;
        // Its collider is a trigger; the running hook catches it all the same.
        bool caughtThroughTrigger = false;
        // A creature whose behaviour the carried copy loses, and the state it hangs in.
        std::string stunnedLoses;
        std::string stunnedState;
        // Carried back to the angel instead of being credited.
        bool returnsToAngel = false;
    };

    // What a delivery credits, by the carried copy's tag.
    struct Value {
        Money kind = Money::fixed;
        int money = 0;
        Polish polish = Polish::none;
        int polishedMoney = 0;
        Flag flag = Flag::none;
        bool heavy = false;
        bool breaksCombo = false;
        bool badPraise = false;
        // Every value pop-up still flying is credited at once.
        bool settlesPopups = false;

        // The money credited for a catch of this tag (none for a bag, whose money is rolled),
        // with the power-ups now active; `byName` may fix it for a single kind.
        std::optional<int> moneyFor(const Catch* byName, int nuggetMoney) const;
    };

    struct ReelRow {
        Flag flag = Flag::none;
        float speed = 0;
        // The base that spinach multiplies, when it isn't `speed`.
        std::optional<float> spinachBase;
    };

    // The catalogue of the current content folders; read again when they change.
    static const CatchCatalogue& current();
    // Reads a catalogue file. Every problem is logged as "FILE: where: problem" and the
    // entry concerned is left out; the rest is used.
    static CatchCatalogue load(const std::string& file);
    static CatchCatalogue parse(const nlohmann::json& j, const std::string& file);

    const Catch* catchNamed(const std::string& name) const;
    const Value* valueOfTag(const std::string& tag) const;
    const Contact* contactWith(const std::string& name) const;
    // The gems a jar of this name may hold; null for anything else.
    const std::vector<std::string>* jarHolds(const std::string& name) const;
    bool explosionDestroys(const std::string& name) const;
    bool explosionChains(const std::string& name) const;

    // Units per second with what the flags say is carried; 0 when the file gives no speeds.
    template <class IsSet>
    float reelSpeed(IsSet isSet, bool spinach) const
    {
        for (const ReelRow& row : reel) {
            if (!isSet(row.flag)) continue;
            if (!spinach) return row.speed;
            return row.spinachBase.value_or(row.speed) * spinachFactor;
        }
        return spinach ? emptySpeed * emptySpinachFactor : emptySpeed;
    }
    std::map<std::string, Catch> catches;
    std::map<std::string, Value> tags;
    std::map<std::string, Contact> contacts;
    std::map<std::string, std::vector<std::string>> jars;
    std::vector<std::string> destroyedByExplosion;
    std::vector<std::string> chainedByExplosion;
    std::vector<ReelRow> reel;
    float emptySpeed = 0;
    float spinachFactor = 1;
    float emptySpinachFactor = 1;
    // A mystery bag's money, inclusive, and Lucky Clover's factor on it.
    int bagMoneyFrom = 0;
    int bagMoneyTo = 0;
    float cloverFactor = 1;
};
