/*
 * Reads the JSON catalogue of what can be caught, what it is worth and how it behaves, and answers
 * lookups by name or tag. The read functions check one piece each and throw a Problem; Reader
 * catches it, logs where it happened and goes on, so one bad entry does not cost the rest.
 * current() keeps one loaded catalogue and goes through load and parse again when the content
 * folders change. At start-up the file also gives the banner placement a way to ask for the
 * catalogue's tags.
 */
#include "round/CatchCatalogue.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "inhabitants/InstanceItem.h"
#include "services/BannerPlacement.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <utility>

using nlohmann::json;

namespace {

// The one exception type Reader catches. A read function must therefore check a value's JSON type
// with require before converting it, or the library's own exception would pass through and end the
// whole load.
struct Problem : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void require(bool ok, const std::string& what)
{
    if (!ok) throw Problem(what);
}

template <class E>
E named(const json& j, std::initializer_list<std::pair<const char*, E>> names, const char* key)
{
    // `key` serves only for the message; the caller has already picked out the value.
    require(j.is_string(), std::string(key) + " must be a name");
    for (const auto& [name, value] : names) {
        // The match is exact, including upper and lower case.
        if (j.get<std::string>() == name) return value;
    }
    std::string allowed;
    for (const auto& [name, value] : names) allowed += (allowed.empty() ? "" : ", ") + std::string(name);
    // The message lists the choices, for example: mood 'happy' is none of none, crazy, sad.
    throw Problem(std::string(key) + " '" + j.get<std::string>() + "' is none of " + allowed);
}

CatchCatalogue::Flag flagOf(const json& j)
{
    using F = CatchCatalogue::Flag;
    // Catches, tag values and reel rows share this table, so a flag name means the same in each of
    // them. A new flag has to be added here before the file can use it.
    return named<F>(j,
                    {{"is500", F::is500}, {"is250", F::is250}, {"is100", F::is100}, {"isBag", F::isBag}, {"is2", F::is2},
                     {"isBigStone", F::isBigStone}, {"isSmallStone", F::isSmallStone}, {"isDiamond", F::isDiamond}},
                    "flag");
}

int whole(const json& j, const char* key)
{
    // A number written as 5.0 is refused too, since the JSON library parses it as a float.
    require(j.is_number_integer(), std::string(key) + " must be a whole number");
    return j.get<int>();
}

float number(const json& j, const char* key)
{
    // Accepts whole numbers as well as fractions, so 2 and 2.0 read alike.
    require(j.is_number(), std::string(key) + " must be a number");
    return j.get<float>();
}

bool boolean(const json& j, const char* key)
{
    // Neither 1 nor "true" counts as true here.
    require(j.is_boolean(), std::string(key) + " must be true or false");
    return j.get<bool>();
}

std::vector<std::string> names(const json& j, const char* key)
{
    require(j.is_array(), std::string(key) + " must be a list of names");
    // Order and duplicates are kept, and an empty list is accepted; a caller that needs at least
    // one name checks that itself.
    std::vector<std::string> out;
    for (const json& n : j) {
        require(n.is_string(), std::string(key) + " must be a list of names");
        out.push_back(n.get<std::string>());
    }
    return out;
}

// A misspelt key would silently fall back to a default: name it instead.
void onlyKeys(const json& j, std::initializer_list<const char*> keys)
{
    // Comes first so that the readers calling this can go on to use contains and [] knowing they
    // have an object.
    require(j.is_object(), "must be an object");
    for (const auto& item : j.items()) {
        // A named copy, not a structured binding: the web build's clang can't capture one.
        const std::string& key = item.key();
        // `key` is a std::string, so == compares the text and not the pointers.
        require(std::find_if(keys.begin(), keys.end(), [&](const char* k) { return key == k; }) != keys.end(),
                "unknown key '" + key + "'");
    }
}

CatchCatalogue::Catch readCatch(const json& j)
{
    using C = CatchCatalogue;
    // A key added to the reading below must be added to this list too, or entries that use it will
    // be refused.
    onlyKeys(j, {"counted", "mood", "heavy", "hang", "keepsRotation", "keepsCloneName", "effect", "sound", "flag", "nugget",
                 "money", "grabMoney", "guards", "caughtThroughTrigger", "stunned", "returnsToAngel"});
    // Optional keys that are absent leave the defaults declared in Catch. A Problem thrown at any
    // step drops the whole catch, as the half-filled object is never returned.
    C::Catch c;
    // contains must precede [] because `j` is const: reading an absent key of a const object is
    // undefined.
    require(j.contains("counted"), "needs \"counted\"");
    c.counted = boolean(j["counted"], "counted");
    require(j.contains("hang"), "needs \"hang\"");
    const json& hang = j["hang"];
    // The tests run left to right, so the two elements are looked at only once the list is known
    // to hold exactly two.
    require(hang.is_array() && hang.size() == 2 && hang[0].is_number() && hang[1].is_number(), "hang must be [x, y]");
    c.hang = {hang[0].get<float>(), hang[1].get<float>()};
    if (j.contains("mood"))
        c.mood = named<C::Mood>(j["mood"], {{"none", C::Mood::none}, {"crazy", C::Mood::crazy}, {"sad", C::Mood::sad}}, "mood");
    if (j.contains("heavy")) c.heavy = boolean(j["heavy"], "heavy");
    if (j.contains("keepsRotation")) c.keepsRotation = boolean(j["keepsRotation"], "keepsRotation");
    if (j.contains("keepsCloneName")) c.keepsCloneName = boolean(j["keepsCloneName"], "keepsCloneName");
    if (j.contains("effect")) {
        c.effect = named<C::Effect>(j["effect"],
                                    {{"effectGoldBig", C::Effect::goldBig},
                                     {"effectGoldNormal", C::Effect::goldNormal},
                                     {"effectGoldSmall", C::Effect::goldSmall},
                                     {"effectGoldGemLove", C::Effect::gemLove},
                                     {"effectGoldGemGreen", C::Effect::gemGreen},
                                     {"effectGoldGemPink", C::Effect::gemPink},
                                     {"effectGoldGem", C::Effect::gem}},
                                    "effect");
    }
    if (j.contains("sound"))
        c.sound = named<C::Sound>(j["sound"], {{"stone", C::Sound::stone}, {"catch", C::Sound::caught}}, "sound");
    if (j.contains("flag")) c.flag = flagOf(j["flag"]);
    if (j.contains("nugget")) c.nugget = whole(j["nugget"], "nugget");
    // When present, this outranks the money of the item's tag; see moneyFor.
    if (j.contains("money")) c.money = whole(j["money"], "money");
    if (j.contains("grabMoney")) c.grabMoney = whole(j["grabMoney"], "grabMoney");
    if (j.contains("guards")) {
        for (const std::string& side : names(j["guards"], "guards"))
            c.guards.push_back(named<C::Wizard>(json(side), {{"right", C::Wizard::right}, {"left", C::Wizard::left}}, "guards"));
    }
    if (j.contains("caughtThroughTrigger")) c.caughtThroughTrigger = boolean(j["caughtThroughTrigger"], "caughtThroughTrigger");
    if (j.contains("stunned")) {
        const json& s = j["stunned"];
        onlyKeys(s, {"loses", "state"});
        // Both names are required together, so a catch never has one without the other.
        require(s.contains("loses") && s["loses"].is_string() && s.contains("state") && s["state"].is_string(),
                "stunned needs \"loses\" and \"state\" names");
        c.stunnedLoses = s["loses"].get<std::string>();
        c.stunnedState = s["state"].get<std::string>();
    }
    if (j.contains("returnsToAngel")) c.returnsToAngel = boolean(j["returnsToAngel"], "returnsToAngel");
    return c;
}

CatchCatalogue::Value readValue(const json& j)
{
    using C = CatchCatalogue;
    onlyKeys(j, {"money", "polish", "flag", "heavy", "breaksCombo", "praise", "settlesPopups"});
    C::Value v;
    require(j.contains("money"), "needs \"money\"");
    const json& money = j["money"];
    // Money is either a word or a number. A word sets `kind` and leaves the amount at its default;
    // a number sets the amount and leaves `kind` at its default.
    if (money.is_string()) {
        v.kind = named<C::Money>(money, {{"nugget", C::Money::nugget}, {"bag", C::Money::bag}}, "money");
    } else {
        v.money = whole(money, "money");
    }
    if (j.contains("polish")) {
        const json& p = j["polish"];
        // The nested object has its own key check, since the one above sees only the outer keys.
        onlyKeys(p, {"item", "money"});
        require(p.contains("item") && p.contains("money"), "polish needs \"item\" and \"money\"");
        v.polish = named<C::Polish>(p["item"], {{"stone", C::Polish::stone}, {"diamond", C::Polish::diamond}}, "polish item");
        v.polishedMoney = whole(p["money"], "polish money");
    }
    if (j.contains("flag")) v.flag = flagOf(j["flag"]);
    if (j.contains("heavy")) v.heavy = boolean(j["heavy"], "heavy");
    if (j.contains("breaksCombo")) v.breaksCombo = boolean(j["breaksCombo"], "breaksCombo");
    // "bad" is the single word accepted, so the key can only turn the flag on; leaving it out
    // keeps the default.
    if (j.contains("praise")) v.badPraise = named<bool>(j["praise"], {{"bad", true}}, "praise");
    if (j.contains("settlesPopups")) v.settlesPopups = boolean(j["settlesPopups"], "settlesPopups");
    return v;
}

CatchCatalogue::ReelRow readReelRow(const json& j)
{
    onlyKeys(j, {"flag", "speed", "spinachBase"});
    CatchCatalogue::ReelRow row;
    require(j.contains("flag") && j.contains("speed"), "needs \"flag\" and \"speed\"");
    row.flag = flagOf(j["flag"]);
    row.speed = number(j["speed"], "speed");
    // Zero or a negative speed is rejected here, so a row that is kept always has a positive one.
    require(row.speed > 0, "speed must be above 0");
    if (j.contains("spinachBase")) row.spinachBase = number(j["spinachBase"], "spinachBase");
    return row;
}

// Walks the parts of one JSON document and turns each Problem into a log line naming the file and
// the place. It keeps a reference to the document, not a copy, so the document must outlive it.
class Reader {
public:
    Reader(const json& root, std::string file) : root_(root), file_(std::move(file)) {}

    void problem(const std::string& where, const std::string& what) const
    {
        // A catch "rock" without a hang in a file "a.json" gives: a.json: catches.rock: needs
        // "hang"; left out.
        engine::Log::line(file_ + ": " + where + ": " + what + "; left out");
    }

    // The section's object, or null (logged) when it is missing or not an object.
    const json* section(const char* key) const
    {
        // The object test guards contains and [] against a document whose top level is a list or a
        // plain value.
        if (!root_.is_object() || !root_.contains(key)) {
            problem(key, "missing");
            return nullptr;
        }
        if (!root_[key].is_object()) {
            problem(key, "must be an object");
            return nullptr;
        }
        // Points into the document itself, so it is valid as long as the document is.
        return &root_[key];
    }

    // Each entry of an object section read on its own; a bad one is logged and skipped.
    template <class T, class Read>
    void entries(const char* key, std::map<std::string, T>& out, Read read) const
    {
        const json* s = section(key);
        if (s == nullptr) return;
        for (const auto& [name, value] : s->items()) {
            try {
                // `read` finishes before emplace starts, so an entry that throws leaves nothing in
                // the map.
                out.emplace(name, read(value));
            } catch (const Problem& e) {
                problem(std::string(key) + "." + name, e.what());
            }
        }
    }

    template <class Read>
    void part(const std::string& where, Read read) const
    {
        // Unlike `entries`, the step stores its own results, and what it assigned before throwing
        // stays. Steps should therefore check first and assign last.
        try {
            read();
        } catch (const Problem& e) {
            problem(where, e.what());
        }
    }

private:
    const json& root_;
    std::string file_;
};

// The catalogue together with the content folders it was read from, so that a change of folders
// can be noticed.
struct Cached {
    std::vector<std::string> roots;
    bool loaded = false;
    CatchCatalogue catalogue;
};

} // namespace

std::optional<int> CatchCatalogue::Value::moneyFor(const Catch* byName, int nuggetMoney) const
{
    // A bag has no fixed sum, so the caller gets no value instead of a wrong one.
    if (kind == Money::bag) return std::nullopt;
    if (kind == Money::nugget) return nuggetMoney;
    // A catch's own money is tried before polish. With a tag worth 20, or 60 polished, and isStone
    // set, a stone gives 60; if its catch says 50, it gives 50 with or without polish.
    if (byName != nullptr && byName->money) return *byName->money;
    const bool polished = (polish == Polish::stone && InstanceItem::isStone) ||
                          (polish == Polish::diamond && InstanceItem::isDiamond);
    return polished ? polishedMoney : money;
}

const CatchCatalogue& CatchCatalogue::current()
{
    static Cached cached;
    // `loaded` is needed besides the comparison: with no folders at all, the empty lists would
    // match and the first load would be skipped.
    if (!cached.loaded || cached.roots != engine::Resources::roots()) {
        cached.roots = engine::Resources::roots();
        // Set even when the file turns out to be missing, so that is logged once per set of
        // folders and not on each call.
        cached.loaded = true;
        const std::string file = engine::Resources::find("catch-catalogue", ".json");
        if (file.empty()) engine::Log::line("catch-catalogue.json: not found in the content folders; nothing can be caught");
        // Replaces the contents of the same object. References to it stay valid, but pointers
        // obtained from the lookups must not be kept across a change of folders.
        cached.catalogue = file.empty() ? CatchCatalogue{} : load(file);
    }
    return cached.catalogue;
}

CatchCatalogue CatchCatalogue::load(const std::string& file)
{
    const auto parsed = engine::Resources::json(file);
    // A file that yields no JSON gives an empty catalogue, in which each lookup finds nothing.
    if (!parsed) return {};
    return parse(*parsed, file);
}

CatchCatalogue CatchCatalogue::parse(const json& j, const std::string& file)
{
    CatchCatalogue c;
    const Reader in(j, file);
    // The sections are independent: one that is missing is logged and the next is still read.
    in.entries("catches", c.catches, readCatch);
    in.entries("tags", c.tags, readValue);
    in.entries("contacts", c.contacts, [](const json& v) {
        return named<Contact>(v,
                              {{"passes", Contact::passes},
                               {"explodes", Contact::explodes},
                               {"rightWizard", Contact::rightWizard},
                               {"leftWizard", Contact::leftWizard},
                               {"holds", Contact::holds}},
                              "contact");
    });
    in.entries("jars", c.jars, [](const json& v) {
        std::vector<std::string> gems = names(v, "a jar");
        // `names` lets an empty list through, so the jar's own rule is checked here.
        require(!gems.empty(), "a jar must hold at least one gem");
        return gems;
    });
    if (const json* reel = in.section("reel")) {
        in.part("reel", [&] {
            require(reel->contains("empty") && reel->contains("spinach") && reel->contains("emptyWithSpinach") &&
                        reel->contains("byFlag"),
                    "needs \"empty\", \"spinach\", \"emptyWithSpinach\" and \"byFlag\"");
            const float empty = number((*reel)["empty"], "empty");
            // Held in a local until both factors have been read, so a bad factor leaves emptySpeed
            // at its default.
            require(empty > 0, "empty must be above 0");
            c.spinachFactor = number((*reel)["spinach"], "spinach");
            c.emptySpinachFactor = number((*reel)["emptyWithSpinach"], "emptyWithSpinach");
            c.emptySpeed = empty;
            require((*reel)["byFlag"].is_array(), "byFlag must be a list");
        });
        // Outside the step above, so good rows are kept even when another reel value is bad. The
        // type is tested again because a Problem thrown there has already been caught.
        if (reel->contains("byFlag") && (*reel)["byFlag"].is_array()) {
            // Rows keep the file's order. The logged index is the one in the file, which can
            // differ from the index in c.reel once a row has been left out.
            for (std::size_t i = 0; i < (*reel)["byFlag"].size(); ++i)
                in.part("reel.byFlag[" + std::to_string(i) + "]", [&] { c.reel.push_back(readReelRow((*reel)["byFlag"][i])); });
        }
    }
    if (const json* bag = in.section("bag")) {
        in.part("bag", [&] {
            onlyKeys(*bag, {"money", "clover"});
            // A missing money becomes a null value, which fails the list test below, so one
            // message covers both cases.
            const json& money = bag->contains("money") ? (*bag)["money"] : json();
            // Equal ends are allowed: [50, 50] passes and [100, 50] does not.
            require(money.is_array() && money.size() == 2 && money[0].is_number_integer() && money[1].is_number_integer() &&
                        money[0].get<int>() <= money[1].get<int>(),
                    "money must be [from, to]");
            require(bag->contains("clover"), "needs \"clover\"");
            // The clover is the last thing that can fail, so a bad bag leaves its three values at
            // their defaults.
            c.cloverFactor = number((*bag)["clover"], "clover");
            c.bagMoneyFrom = money[0].get<int>();
            c.bagMoneyTo = money[1].get<int>();
        });
    }
    if (const json* blast = in.section("explosion")) {
        // Two separate steps, so a bad list of chains does not cost the list of what is destroyed.
        in.part("explosion.destroys", [&] {
            require(blast->contains("destroys"), "missing");
            c.destroyedByExplosion = names((*blast)["destroys"], "destroys");
        });
        in.part("explosion.chains", [&] {
            require(blast->contains("chains"), "missing");
            c.chainedByExplosion = names((*blast)["chains"], "chains");
        });
    }
    return c;
}

const CatchCatalogue::Catch* CatchCatalogue::catchNamed(const std::string& name) const
{
    // find, not [], so that asking for an unknown name adds no entry; the caller must expect null.
    auto it = catches.find(name);
    return it != catches.end() ? &it->second : nullptr;
}

const CatchCatalogue::Value* CatchCatalogue::valueOfTag(const std::string& tag) const
{
    auto it = tags.find(tag);
    return it != tags.end() ? &it->second : nullptr;
}

const CatchCatalogue::Contact* CatchCatalogue::contactWith(const std::string& name) const
{
    auto it = contacts.find(name);
    // Null means the name is not listed, which is different from a listed Contact::passes.
    return it != contacts.end() ? &it->second : nullptr;
}

const std::vector<std::string>* CatchCatalogue::jarHolds(const std::string& name) const
{
    auto it = jars.find(name);
    // A jar that is found has at least one gem, as parse refuses empty ones.
    return it != jars.end() ? &it->second : nullptr;
}

bool CatchCatalogue::explosionDestroys(const std::string& name) const
{
    // The two explosion lists are searched separately, so a name may be in both, in one or in
    // neither.
    return std::find(destroyedByExplosion.begin(), destroyedByExplosion.end(), name) != destroyedByExplosion.end();
}

bool CatchCatalogue::explosionChains(const std::string& name) const
{
    return std::find(chainedByExplosion.begin(), chainedByExplosion.end(), name) != chainedByExplosion.end();
}

namespace {
// The bottom banner keeps clear of everything the catalogue values.
const bool bannerTagsInstalled = [] {
    // Stores a function rather than a list: the catalogue is not read during static
    // initialisation, and each call sees the tags of the catalogue current at that moment.
    BannerPlacement::catchableTags() = [] {
        std::vector<std::string> tags;
        for (const auto& entry : CatchCatalogue::current().tags) tags.push_back(entry.first);
        return tags;
    };
    return true;
}();
} // namespace
