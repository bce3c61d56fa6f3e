/*
 * Carries social results into script code: it decodes pictures, makes textures, strings and record
 * arrays, and invokes methods of the script platform or of a leaderboard by name. Pictures take
 * two steps, DecodeSocialImage from PNG bytes to plain memory and SocialImageToTexture from there
 * to a texture with its script wrapper. Each Call function builds an invocation, adds the
 * arguments in the script method's order and ends in Run, which checks the method before invoking
 * it.
 */
#include "Runtime/Social/SocialScriptCalls.h"

#include <cstring>

#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Image/ImageFileCoding.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Social/SocialRecords.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
// Takes the picture only when both sides are within the limit; otherwise answers an empty view, which makes the
// decoder refuse the file before it touches any pixel memory.
class SocialImageTarget final : public ImageDecodeTarget
{
public:
    explicit SocialImageTarget(SocialDecodedImage& image) : m_Image(image) {}
    ImageReference PrepareImage(int32_t width, int32_t height, TextureFormat format) override
    {
        if (format != TextureFormat::ARGB32 || width <= 0 || height <= 0 || width > kSocialMaxImageSide ||
            height > kSocialMaxImageSide)
            return ImageReference();
        m_Image.width = width;
        m_Image.height = height;
        // Four bytes a pixel and no row padding: 64 by 32 gives rows of 256 bytes and 8192 bytes
        // in all. The returned view points into this vector, so it must not be resized while the
        // decoder writes.
        m_Image.argb.assign(size_t(width) * size_t(height) * 4, 0);
        return ImageReference(width, height, width * 4, TextureFormat::ARGB32, m_Image.argb.data());
    }

private:
    // Held by reference, so the image must outlive the target.
    SocialDecodedImage& m_Image;
};

Texture2D* NewSocialTexture(int32_t width, int32_t height)
{
    Texture2D* texture = NewTexture2DObject(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemTexture);
    if (texture != nullptr)
        texture->InitTexture(width, height, TextureFormat::ARGB32, 0, 1);
    return texture;
}

ScriptingClassPtr PlatformClass()
{
    return GetCommonScriptingClasses().gameCenterPlatform;
}

// Reported once a method, so a build without the script classes logs each missing entry point one time.
bool CheckMethod(ScriptingInvocation& invocation, ScriptingClassPtr klass, const char* method)
{
    // The method is tested first, so Check is not reached without one.
    if (invocation.method != kScriptingNoMethod && invocation.Check())
        return true;
    static std::vector<std::string> s_Reported;
    const std::string name =
        std::string(klass != nullptr ? "GameCenterPlatform." : "(no GameCenterPlatform).") + method;
    for (const std::string& reported : s_Reported)
        if (reported == name)
            return false;
    s_Reported.push_back(name);
    LogPrintf("The social platform's script method %s is missing or takes other arguments: its results are dropped\n",
              name.c_str());
    return false;
}

void Run(ScriptingInvocation& invocation, ScriptingClassPtr klass, const char* method)
{
    if (!CheckMethod(invocation, klass, method))
        return;
    // A script exception is logged by the invocation; the next result still goes.
    invocation.Invoke();
}

// Without the class an empty invocation is returned, so callers can add their arguments without a
// test of their own and leave the refusal to Run.
ScriptingInvocation PlatformInvocation(const char* method)
{
    ScriptingClassPtr klass = PlatformClass();
    return klass != nullptr ? ScriptingInvocation(klass, method) : ScriptingInvocation();
}

ScriptingInvocation BoardInvocation(ScriptingObjectPtr board, const char* method)
{
    // The method is looked up on the board's own class; a null board takes the same path as a
    // missing class.
    ScriptingClassPtr klass = board != nullptr ? ScriptingObjectGetClass(board) : nullptr;
    ScriptingInvocation invocation = klass != nullptr ? ScriptingInvocation(klass, method) : ScriptingInvocation();
    invocation.object = board;
    return invocation;
}

ScriptingArrayPtr NewRecordArray(ScriptingClassPtr klass, int32_t elementSize, int32_t count)
{
    return klass != nullptr ? ScriptingArrayNew(klass, elementSize, count) : nullptr;
}
} // namespace

std::shared_ptr<const SocialDecodedImage> DecodeSocialImage(const std::vector<uint8_t>& png)
{
    if (png.empty())
        return nullptr;
    auto image = std::make_shared<SocialDecodedImage>();
    SocialImageTarget target(*image);
    // A refused picture size leaves argb empty, so that is tested as well as the decoder's answer.
    // Either way the result is null, which SocialImageToTexture turns into a blank image.
    if (!DecodePNGImage(png.data(), png.size(), target) || image->argb.empty())
        return nullptr;
    return image;
}

ScriptingObjectPtr SocialImageToTexture(const SocialDecodedImage* image)
{
    if (image == nullptr)
        return CreateBlankUserImage();
    Texture2D* texture = NewSocialTexture(image->width, image->height);
    if (texture == nullptr)
        return nullptr;
    // The copy relies on the texture's raw data having the same unpadded ARGB32 layout as the
    // decoded image, and it must come before Apply.
    std::memcpy(texture->GetRawImageData(0), image->argb.data(), image->argb.size());
    texture->Apply(false, false);
    return GetOrCreateScriptingWrapper(texture);
}

ScriptingObjectPtr CreateBlankUserImage()
{
    Texture2D* texture = NewSocialTexture(kSocialBlankImageSide, kSocialBlankImageSide);
    return texture != nullptr ? GetOrCreateScriptingWrapper(texture) : nullptr;
}

ScriptingStringPtr SocialString(const std::string& utf8)
{
    // The length is passed along, so the text's end does not depend on a terminating zero.
    return ScriptingStringNewLength(utf8.data(), utf8.size());
}

void CallSocialPlatform(const char* method)
{
    ScriptingInvocation invocation = PlatformInvocation(method);
    Run(invocation, PlatformClass(), method);
}

void CallSocialPlatform(const char* method, int32_t value)
{
    ScriptingInvocation invocation = PlatformInvocation(method);
    invocation.arguments.AddInt(value);
    Run(invocation, PlatformClass(), method);
}

// Kept apart from the int32_t overload by name: a bool given to that one would silently be added
// as an integer argument.
void CallSocialPlatformFlag(const char* method, bool value)
{
    ScriptingInvocation invocation = PlatformInvocation(method);
    invocation.arguments.AddBoolean(value);
    Run(invocation, PlatformClass(), method);
}

// The record is untyped here, so the caller must pass the type the named method takes. The index
// follows it as the second argument.
void CallSocialPlatformRecord(const char* method, void* record, int32_t index)
{
    ScriptingInvocation invocation = PlatformInvocation(method);
    invocation.arguments.AddStruct(record);
    invocation.arguments.AddInt(index);
    Run(invocation, PlatformClass(), method);
}

void CallSocialPlatformObject(const char* method, ScriptingObjectPtr object, int32_t index)
{
    ScriptingInvocation invocation = PlatformInvocation(method);
    invocation.arguments.AddObject(object);
    invocation.arguments.AddInt(index);
    Run(invocation, PlatformClass(), method);
}

void CallSocialPlatformArray(const char* method, ScriptingArrayPtr array)
{
    ScriptingInvocation invocation = PlatformInvocation(method);
    invocation.arguments.AddArray(array);
    Run(invocation, PlatformClass(), method);
}

// The method comes from the board's class; PlatformClass serves just the log text when the call is
// refused.
void CallSocialLeaderboard(ScriptingObjectPtr board, const char* method, void* record)
{
    ScriptingInvocation invocation = BoardInvocation(board, method);
    invocation.arguments.AddStruct(record);
    Run(invocation, PlatformClass(), method);
}

// The value is added as a signed integer with its 32 bits unchanged, so large ones turn negative:
// 3000000000 is passed as -1294967296.
void CallSocialLeaderboardValue(ScriptingObjectPtr board, const char* method, uint32_t value)
{
    ScriptingInvocation invocation = BoardInvocation(board, method);
    invocation.arguments.AddInt(int32_t(value));
    Run(invocation, PlatformClass(), method);
}

void CallSocialLeaderboardObject(ScriptingObjectPtr board, const char* method, ScriptingObjectPtr object)
{
    ScriptingInvocation invocation = BoardInvocation(board, method);
    invocation.arguments.AddObject(object);
    Run(invocation, PlatformClass(), method);
}

// The element size is that of the native record, which must therefore stay in step with the script
// class. The array is null when that class is not there.
ScriptingArrayPtr NewSocialScoreArray(int32_t count)
{
    return NewRecordArray(GetCommonScriptingClasses().gcScoreData, int32_t(sizeof(ScriptGcScoreData)), count);
}

ScriptingArrayPtr NewSocialAchievementArray(int32_t count)
{
    return NewRecordArray(GetCommonScriptingClasses().gcAchievementData, int32_t(sizeof(ScriptGcAchievementData)),
                          count);
}
