// A reader with a planted fault, for the replay's own test: an input that starts "BOOM" crashes it, so the
// replay must fail on that input and pass a corpus without it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size >= 4 && memcmp(data, "BOOM", 4) == 0)
        abort();
    volatile uint8_t sum = 0;
    for (size_t i = 0; i < size; ++i)
        sum = sum + data[i];
    return 0;
}
