#pragma once

#include <map>
#include <string>
#include <vector>

// Counts of the GL calls the gles test program makes, by function name, with the last arguments of a few. The
// program is linked with the GL functions wrapped (Tests/CMakeLists.txt), so every call of the engine's code
// passes through here first.
struct GLCallCounter
{
    std::map<std::string, int> calls;
    unsigned lastFrontFace = 0;
    int lastDrawCount = 0;
    unsigned lastColorMask = 0;
    int lastViewport[4] = {};
    // Each glClear as "<bits in hex>@<width>x<height>" of the viewport set when it was made.
    std::vector<std::string> clears;

    int Total() const
    {
        int total = 0;
        for (const auto& [name, count] : calls)
            total += count;
        return total;
    }
    int Count(const char* name) const
    {
        auto it = calls.find(name);
        return it != calls.end() ? it->second : 0;
    }
    void Reset() { *this = GLCallCounter(); }
};

GLCallCounter& GetGLCallCounter();
