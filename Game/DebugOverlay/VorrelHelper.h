/*
 * Keeps the overlay's fixed slot numbers in one macro list, expanded here into C++ constants and
 * in the class registration into script constants, so both sides get the same names and values.
 */
#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"

#include <cstdint>

// The game's slot numbers in the developer overlay. Functions and toggles have tables of their own, so
// function 0 and toggle 0 are different slots.

namespace Game
{

// Numbers must be unique within each prefix and stay from 0 to 31, the size of both overlay
// tables. Registration with -1 takes the highest free slot, so low numbers are the last to be
// taken by such callers.
#define GRUM_VORREL_SLOTS(ENTRY) \
    ENTRY(FuncId_Optimisation, 0) \
    ENTRY(FuncId_Toggle1390Build, 1) \
    ENTRY(FuncId_EndlessOverview, 2) \
    ENTRY(FuncId_DifficultyInfo, 3) \
    ENTRY(FuncId_CameraFXDebug, 4) \
    ENTRY(FuncId_InstantiateTester, 5) \
    ENTRY(FuncId_RewardedVideoTest, 6) \
    ENTRY(FuncId_InterstitialTest, 7) \
    ENTRY(FuncId_Pickup_CoinJump, 8) \
    ENTRY(FuncId_Pickup_DoubleJump, 9) \
    ENTRY(FuncId_Pickup_RocketBoost, 10) \
    ENTRY(FuncId_Pickup_Magnet, 11) \
    ENTRY(FuncId_Pickup_MysteryBox, 12) \
    ENTRY(FuncId_Pickup_Letter, 13) \
    ENTRY(FuncId_ToggleDebugStart, 14) \
    ENTRY(FuncId_ToggleGameOverview, 15) \
    ENTRY(FuncId_KnockerLeft, 16) \
    ENTRY(FuncId_KnockerRight, 17) \
    ENTRY(FuncId_DailyEventDebugWindow, 18) \
    ENTRY(FuncId_ShowRateMe, 19) \
    ENTRY(FuncId_AddTokens, 20) \
    ENTRY(FuncId_CompleteWeeklyHunt, 21) \
    ENTRY(ToggleId_Invincibility, 0) \
    ENTRY(ToggleId_Advance, 1) \
    ENTRY(ToggleId_TopSpeed, 2) \
    ENTRY(ToggleId_DebugControls, 3) \
    ENTRY(ToggleId_SlideRunning, 4) \
    ENTRY(ToggleId_Lod, 5) \
    ENTRY(ToggleId_VideoCapture, 8) \
    ENTRY(ToggleId_LaneItems, 9) \
    ENTRY(ToggleId_SFX, 10) \
    ENTRY(ToggleId_UI, 11) \
    ENTRY(ToggleId_FaceChanges, 12)

class VorrelHelper : public System::Object
{
    SCRIPT_CLASS(VorrelHelper)
public:
    VorrelHelper() {}

// ENTRY(FuncId_AddTokens, 20) becomes a compile-time constant FuncId_AddTokens equal to 20.
#define GRUM_VORREL_SLOT_CONSTANT(Name, Value) static constexpr int32_t Name = Value;
    GRUM_VORREL_SLOTS(GRUM_VORREL_SLOT_CONSTANT)
#undef GRUM_VORREL_SLOT_CONSTANT
};

}
