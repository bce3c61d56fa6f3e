/*
 * Registers the slot-number class with the script runtime, publishing each entry of the shared
 * list as a named constant.
 */
#include "Game/DebugOverlay/VorrelHelper.h"

#include "Game/GameImage.h"

SCRIPT_DEFINE_CLASS(Game::VorrelHelper, System::Object, "", "VorrelHelper", Game::GetScriptImage)
{
    builder.Constructor<>();
#define GRUM_VORREL_SLOT_FIELD(Name, Value) builder.Constant(#Name, int32_t(Value));
    GRUM_VORREL_SLOTS(GRUM_VORREL_SLOT_FIELD)
#undef GRUM_VORREL_SLOT_FIELD
}
