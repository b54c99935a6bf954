/*
 * Keeps one random id per installation in a small file. get returns the stored text if isValid
 * accepts it; otherwise randomUuid makes a new one, which get tries to store before returning it.
 * No copy is held in memory, so each call goes to the file again.
 */
#include "services/ClientId.h"

#include "engine/core/Log.h"
#include "services/ServiceFiles.h"

#include <cstdint>
#include <filesystem>
#include <random>

namespace {
constexpr const char* kFileName = "client-id";
// An id is 37 bytes; anything near this is not one.
constexpr std::size_t kMaxFileBytes = 1024;

// Version 4: random bits. Not the game's own random numbers, which a seed repeats.
std::string randomUuid()
{
    std::random_device device;
    static const char hex[] = "0123456789abcdef";
    std::string id = "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx";
    for (char& c : id) {
        if (c == 'x') c = hex[device() & 15u];
        // Two random bits added to 8 give 8, 9, a or b, the variant digit that a version 4 UUID
        // needs: a draw of 6 leaves 2 and yields a.
        if (c == 'y') c = hex[8 + (device() & 3u)];
    }
    return id;
}

// Lower case only, as randomUuid writes it: a stored id with A to F fails isValid, and get
// replaces it.
bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }
} // namespace

bool ClientId::isValid(const std::string& id)
{
    if (id.size() != 36) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? id[i] != '-' : !isHex(id[i])) return false;
    }
    return true;
}

std::string ClientId::get()
{
    const std::string path = ServiceFiles::path(kFileName);
    if (path.empty()) return randomUuid();
    std::string stored;
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        const std::string problem = ServiceFiles::read(path, stored, kMaxFileBytes);
        while (!stored.empty() && (stored.back() == '\n' || stored.back() == '\r')) stored.pop_back();
        if (problem.empty() && isValid(stored)) return stored;
        engine::Log::line("analytics: " + path + " " + (problem.empty() ? "holds no client id" : problem) +
                          "; a new one replaces it");
    }
    const std::string id = randomUuid();
    const std::string error = ServiceFiles::writeAtomically(path, id + "\n");
    if (!error.empty()) engine::Log::line("analytics: " + error + "; the client id serves this run only");
    return id;
}
