// libFuzzer entry: every input goes to fuzz::settings.
#include "fuzz/FuzzEntries.h"

#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <string>

// libFuzzer calls this once, before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::Log::setEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The size is passed along because the bytes have no terminator and may include zeros.
    fuzz::settings(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
