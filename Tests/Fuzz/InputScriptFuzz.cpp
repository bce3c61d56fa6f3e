// Fuzz target for the headless input script (--input): any text parses to events or to errors naming their
// line, and the events it accepts keep their promised order.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Platform/Host/HostInputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const HostInputScript script = HostParseInputScript(text, "fuzz.input");
    for (size_t i = 1; i < script.events.size(); ++i)
        if (script.events[i].time < script.events[i - 1].time)
            abort();
    return 0;
}
