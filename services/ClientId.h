#pragma once

#include <string>

// The analytics client identifier of this installation: a random UUID made on the first
// view sent to an analytics host and kept in "client-id" (at most 1 KiB) in the data
// folder. Being random, it says nothing about the player or the machine.
class ClientId {
public:
    // The stored identifier, made and stored when there is none. Without a data folder, or
    // when the file can't be written, a fresh one serves for this run only.
    static std::string get();
    static bool isValid(const std::string& id);
};
