/*
 * Turns a distance into a JSON record and back under matching limits: the writer cuts and clamps
 * to the int range the reader demands, so a written record can be read again. The loader puts a
 * default in place of a record that is absent or refused.
 */
#include "Game/Track/Objects/PickupInterval.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "Game/Shared/Json.h"
#include "Game/Shared/JsonTypes.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/Utilities/Logging.h"

namespace Game
{

System::String* PickupIntervalKey(System::String* identifier)
{
    return System::String::Concat(System::String::New("PickupData:"), identifier);
}

System::String* WritePickupInterval(float intervalDistance)
{
    // Distances beyond an int are not real runs; clamping keeps the record readable.
    const double cut = std::trunc(double(intervalDistance));
    // Stays 0 for NaN and infinity, whose conversion to an integer is undefined; 12.9 is written
    // as 12.
    int64_t whole = 0;
    if (std::isfinite(cut))
        whole = int64_t(
            std::clamp(cut, double(std::numeric_limits<int32_t>::min()), double(std::numeric_limits<int32_t>::max())));
    JsonObject* root = ScriptRuntime::New<JsonObject>();
    root->set_Item(System::String::New("interval"), ScriptRuntime::Box(whole));
    return Json::Serialize(reinterpret_cast<System::Object*>(root));
}

bool ReadPickupInterval(System::String* text, int32_t& interval)
{
    auto* root = ScriptRuntime::As<JsonObject>(Json::Deserialize(text));
    System::Object* value = nullptr;
    if (!root || !root->TryGetValue(System::String::New("interval"), value) || !value)
        return false;
    // Only the two boxed number types are accepted, so a quoted "12" is refused.
    double number = 0.0;
    if (value->GetClass() == ScriptRuntime::ClassOf<int64_t>())
        number = double(ScriptRuntime::Unbox<int64_t>(value));
    else if (value->GetClass() == ScriptRuntime::ClassOf<double>())
        number = ScriptRuntime::Unbox<double>(value);
    else
        return false;
    number = std::trunc(number);
    // Tested while still a double, because converting a value outside the int range is undefined.
    if (!std::isfinite(number) || number < double(std::numeric_limits<int32_t>::min()) ||
        number > double(std::numeric_limits<int32_t>::max()))
        return false;
    interval = int32_t(number);
    return true;
}

int32_t LoadPickupInterval(System::String* key, System::String* stored, int32_t maxInterval)
{
    // The default goes in first, since a failed read leaves it untouched: a maxInterval of 101
    // starts at 50.
    int32_t interval = maxInterval / 2;
    if (stored && !ReadPickupInterval(stored, interval))
        WarningString("[PlaceholderPickupMgr] The stored interval cannot be read, starting anew: " +
                      (key ? key->ToUtf8() : std::string()));
    return interval;
}

} // namespace Game
