/*
 * Defines the value types that the social interfaces pass around. Each enumeration is written once
 * as a list macro taking ENTRY, which is expanded here into the C++ enum and in SocialTypes.cpp
 * into the runtime's table. A value added to a list therefore reaches both.
 */
#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/EnumTable.h"

#include <cstdint>

// The enumerations and the rank range of the script social platform.

namespace OrrinEngine::SocialPlatforms
{

// The numbers are written out, so reordering the entries does not change any value.
#define ORRIN_ENUM_UserState(ENTRY)                                                                                    \
    ENTRY(Online, 0)                                                                                                   \
    ENTRY(OnlineAndAway, 1)                                                                                            \
    ENTRY(OnlineAndBusy, 2)                                                                                            \
    ENTRY(Offline, 3)                                                                                                  \
    ENTRY(Playing, 4)
// SCRIPT_ENUM_VALUE stands in for ENTRY and turns each pair into an enumerator.
enum class UserState : int32_t
{
    ORRIN_ENUM_UserState(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(UserState);

#define ORRIN_ENUM_UserScope(ENTRY)                                                                                    \
    ENTRY(Global, 0)                                                                                                   \
    ENTRY(FriendsOnly, 1)
enum class UserScope : int32_t
{
    ORRIN_ENUM_UserScope(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(UserScope);

#define ORRIN_ENUM_TimeScope(ENTRY)                                                                                    \
    ENTRY(Today, 0)                                                                                                    \
    ENTRY(Week, 1)                                                                                                     \
    ENTRY(AllTime, 2)
enum class TimeScope : int32_t
{
    ORRIN_ENUM_TimeScope(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(TimeScope);

// A start and a length, not a start and an end: Range(1, 25) has from 1 and count 25. A default
// Range is 0, 0, an empty one.
struct Range
{
    int32_t from = 0;
    int32_t count = 0;

    Range() = default;
    Range(int32_t fromValue, int32_t valueCount) : from(fromValue), count(valueCount) {}
};
SCRIPT_STRUCT(Range);

} // namespace OrrinEngine::SocialPlatforms
