// libFuzzer target for the stored interval of a placeholder pickup kind: the input is the stored text (UTF-8,
// invalid bytes as U+FFFD). Refusing it is the expected answer to bad text; a crash, a hang, an exception or a
// broken invariant is a finding. Invariant: an interval that was read writes a record that reads back the same.
#include <cstdint>

#include "Game/Track/Objects/PickupInterval.h"
#include "Tests/Fuzz/FuzzSupport.h"

using FuzzSupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (FuzzSupport::SilenceLogging(), true);
    (void)quiet;
    System::String* text = FuzzSupport::ScriptText(data, size);
    int32_t interval = 0;
    if (!Game::ReadPickupInterval(text, interval))
    {
        Check(Game::LoadPickupInterval(System::String::New("PickupData:Fuzz"), text, 301) == 150);
        return 0;
    }
    int32_t again = interval + 1;
    Check(Game::ReadPickupInterval(Game::WritePickupInterval(float(interval)), again));
    // A float holds every whole number up to 2^24 exactly; beyond it the record keeps the nearest one.
    if (interval > -(1 << 24) && interval < (1 << 24))
        Check(again == interval);
    return 0;
}
