#pragma once

#include <cstdint>

namespace System
{
class String;
}

namespace Game
{

// The stored record of one placeholder pickup kind: under "PickupData:" + its identifier, a JSON object whose
// "interval" is the distance run since the kind was last placed, cut to a whole number. The store is written by
// older builds and by hand, so reading checks every step.
System::String* PickupIntervalKey(System::String* identifier);
System::String* WritePickupInterval(float intervalDistance);
// False for text that is no object with a number under "interval" that fits an int; interval is then untouched.
bool ReadPickupInterval(System::String* text, int32_t& interval);
// The interval a kind starts with: the stored one, or half of maxInterval when none is stored or it cannot be
// read (a line in the log says which key).
int32_t LoadPickupInterval(System::String* key, System::String* stored, int32_t maxInterval);

} // namespace Game
