#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Scripting/ScriptingTypes.h"

// Main-thread helpers of the social service: the script objects it hands over, and its calls of the script
// platform's entry points by name. A missing script class or method is reported once and the call dropped.

// A picture decoded off the main thread: ARGB32, bottom row first.
struct SocialDecodedImage
{
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> argb;
};

// Pictures beyond this on either side are refused; the player's photo then shows the blank image.
constexpr int32_t kSocialMaxImageSide = 1024;
constexpr int32_t kSocialBlankImageSide = 76;

// Null when the bytes are no PNG, damaged, or larger than the limit. Any thread.
std::shared_ptr<const SocialDecodedImage> DecodeSocialImage(const std::vector<uint8_t>& png);

// A new texture of the picture, or the blank 76 x 76 one for null; its script object.
ScriptingObjectPtr SocialImageToTexture(const SocialDecodedImage* image);
ScriptingObjectPtr CreateBlankUserImage();

ScriptingStringPtr SocialString(const std::string& utf8);

// Static entry points of the script GameCenterPlatform.
void CallSocialPlatform(const char* method);
void CallSocialPlatform(const char* method, int32_t value);
// For the entry points that take a boolean: the service's 1 or 0 as true or false.
void CallSocialPlatformFlag(const char* method, bool value);
void CallSocialPlatformRecord(const char* method, void* record, int32_t index);
void CallSocialPlatformObject(const char* method, ScriptingObjectPtr object, int32_t index);
void CallSocialPlatformArray(const char* method, ScriptingArrayPtr array);
// Instance methods of a script GcLeaderboard.
void CallSocialLeaderboard(ScriptingObjectPtr board, const char* method, void* record);
void CallSocialLeaderboardValue(ScriptingObjectPtr board, const char* method, uint32_t value);
void CallSocialLeaderboardObject(ScriptingObjectPtr board, const char* method, ScriptingObjectPtr object);

// Arrays of the record classes, filled by the caller.
ScriptingArrayPtr NewSocialScoreArray(int32_t count);
ScriptingArrayPtr NewSocialAchievementArray(int32_t count);
