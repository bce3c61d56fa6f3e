/*
 * Works out related asset paths from their text alone, without loading anything, and looks up the
 * cutscene kind behind a collider. The path methods read script strings through View and build a
 * new string for a changed path, so the source is never altered. Reading and replacing a variation
 * in any asset path both rest on GetAssetPathVariationPos, while GetModelPathVariation looks only
 * just before the final suffix. The tables at the end register the types with the script runtime.
 */
#include "Game/Track/Objects/TrackSystemHelper.h"

#include "Game/Track/Objects/ITrackObjectTrackView.h"
#include "Game/Track/Objects/TrackObjectModel.h"
#include "Game/Track/Pools/ResMan.h"
#include "ScriptApi/Physics/Physics.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"

#include <string>
#include <string_view>

namespace Game
{

namespace
{
constexpr std::u16string_view kModelSuffix = u".model.prefab";
constexpr std::u16string_view kCollisionSuffix = u".collision.prefab";
constexpr std::u16string_view kPrefabSuffix = u".prefab";
// Entry 2k mirrors to 2k + 1 and back.
constexpr std::u16string_view kMirrorMap[] = {u"L", u"R", u"Left", u"Right", u"LEFT", u"RIGHT", u"left", u"right"};

// Null reads as empty, so callers can treat both alike. The view borrows the string's characters
// and must not outlive it.
std::u16string_view View(System::String* text)
{
    return text == nullptr ? std::u16string_view() : std::u16string_view(text->GetChars(), size_t(text->get_Length()));
}

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool IsLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
}

// Cuts twice, then appends: "Rock.3.model.prefab" shrinks to "Rock.3", then to "Rock", and gives
// "Rock.collision.prefab". A path without the model suffix is not refused; it only skips the first
// cut.
System::String* TrackSystemHelper::ConvertModelToCollisionPath(System::String* modelPath)
{
    if (modelPath == nullptr)
        return nullptr;
    std::u16string_view path = View(modelPath);
    size_t n = path.size();
    if (path.ends_with(kModelSuffix))
        n -= kModelSuffix.size();
    if (n >= 2 && IsDigit(path[n - 1]) && path[n - 2] == u'.')
        n -= 2;
    std::u16string result(path.substr(0, n));
    result += kCollisionSuffix;
    return System::String::NewUtf16(result);
}

// Word borders are tested in the source, not in the result, and each swapped word is stepped over
// whole, so nothing is swapped back: "Left/Rail_L.prefab" becomes "Right/Rail_R.prefab". True
// comes back even when no word was swapped.
bool TrackSystemHelper::TryMirrorAssetPath(System::String* pOriginalPath, System::String*& pMirroredPath)
{
    if (System::String::IsNullOrEmpty(pOriginalPath))
    {
        pMirroredPath = pOriginalPath;
        return false;
    }
    std::u16string_view path = View(pOriginalPath);
    std::u16string result;
    result.reserve(path.size() + 4);
    size_t i = 0;
    while (i < path.size())
    {
        int best = -1;
        for (int w = 0; w < int(std::size(kMirrorMap)); ++w)
        {
            std::u16string_view word = kMirrorMap[w];
            if (path.compare(i, word.size(), word) != 0)
                continue;
            // Only whole words: the L of "Lamp" stays.
            if (i > 0 && IsLetter(path[i - 1]))
                continue;
            // Digits, dots, slashes and underscores end a word, so "L2" becomes "R2".
            if (i + word.size() < path.size() && IsLetter(path[i + word.size()]))
                continue;
            if (best < 0 || word.size() > kMirrorMap[best].size())
                best = w;
        }
        if (best < 0)
        {
            result += path[i++];
            continue;
        }
        // Flipping the lowest bit picks the partner: 2 (Left) gives 3 (Right), and 3 gives 2.
        result += kMirrorMap[best ^ 1];
        i += kMirrorMap[best].size();
    }
    pMirroredPath = System::String::NewUtf16(result);
    return true;
}

// Takes the length of ".prefab" off without comparing the ending, so the caller must pass a prefab
// path. In "Rock.3.prefab" n is 6, with the dot at 4 and the digit at 5. "Rock.3.model.prefab"
// gives -1, as its digit is not next to the final suffix.
int32_t TrackSystemHelper::GetModelPathVariation(System::String* pResManPath)
{
    std::u16string_view path = View(pResManPath);
    // Signed, so that a path shorter than the suffix goes negative instead of wrapping round.
    const int64_t n = int64_t(path.size()) - int64_t(kPrefabSuffix.size());
    if (n - 2 < 0 || path[size_t(n - 2)] != u'.' || !IsDigit(path[size_t(n - 1)]))
        return -1;
    return path[size_t(n - 1)] - u'0';
}

// Gives the index of the digit, not of its dot: 5 in "Rock.3.model.prefab". The scan stops before
// index 0, so a dot that opens the path starts no variation.
int32_t TrackSystemHelper::GetAssetPathVariationPos(System::String* pModelPath)
{
    std::u16string_view path = View(pModelPath);
    for (int64_t i = int64_t(path.size()) - 3; i >= 1; --i)
        if (path[size_t(i)] == u'.' && IsDigit(path[size_t(i + 1)]) && path[size_t(i + 2)] == u'.')
            return int32_t(i + 1);
    return -1;
}

int32_t TrackSystemHelper::GetAssetPathVariation(System::String* pModelPath)
{
    const int32_t pos = GetAssetPathVariationPos(pModelPath);
    return pos < 0 ? -1 : pModelPath->GetChars()[pos] - u'0';
}

// Replaces exactly one character: 7 turns "Rock.3.prefab" into "Rock.7.prefab". Only 0 to 9 keep
// the result readable by GetAssetPathVariation, since a longer number no longer fits its pattern.
// With no variation to replace, the source string itself is handed back.
bool TrackSystemHelper::SetAssetPathVariation(System::String* pSrcResManPath, int32_t pVariation,
                                              System::String*& pDestResManPath)
{
    const int32_t pos = GetAssetPathVariationPos(pSrcResManPath);
    if (pos < 0)
    {
        pDestResManPath = pSrcResManPath;
        return false;
    }
    std::u16string_view path = View(pSrcResManPath);
    std::u16string result(path.substr(0, size_t(pos)));
    for (char c : std::to_string(pVariation))
        result += char16_t(c);
    result += path.substr(size_t(pos) + 1);
    pDestResManPath = System::String::NewUtf16(result);
    return true;
}

ModelCollisionPathsAttrib::ModelCollisionPathsAttrib(bool keepCollisionInSync, System::String* prefix,
                                                     System::String* modelSuffix, System::String* collisionSuffix,
                                                     ScriptRuntime::ArrayOf<System::String*>* includeThemes,
                                                     ScriptRuntime::ArrayOf<System::String*>* excludeThemes)
    : modelAttrib(ScriptRuntime::New<ResManAsset>(prefix, modelSuffix, includeThemes, excludeThemes)),
      collisionAttrib(ScriptRuntime::New<ResManAsset>(prefix, collisionSuffix, includeThemes, excludeThemes)),
      keepCollisionInSync(keepCollisionInSync)
{
}

// The index in kNames becomes the enum value, so the order must follow TrackThemeType: "Mines" at
// index 1 is Mines. Case counts, and type stays untouched on failure.
bool TrackTheme::ConvertToEnum(System::String* name, TrackThemeType& type)
{
    constexpr std::u16string_view kNames[] = {u"Forest", u"Mines", u"Mountain", u"Pipe"};
    std::u16string_view text = View(name);
    for (int32_t i = 0; i < int32_t(std::size(kNames)); ++i)
    {
        if (name != nullptr && text == kNames[i])
        {
            type = TrackThemeType(i);
            return true;
        }
    }
    return false;
}


// True means that a collision was found, not that it has a cutscene: one without cutscene info
// still gives true, with None. TryCreateCutsceneObject treats that missing info as an error.
bool TrackSystemHelper::TryGetCutsceneType(OrrinEngine::Collider* pCollider, eCollisionCutsceneType& pCutsceneType)
{
    pCutsceneType = eCollisionCutsceneType::None;
    auto* collision = reinterpret_cast<TrackObjectCollision*>(ScriptRuntime::Ref<OrrinEngine::Collider>(pCollider)
                                                                  ->GetComponentInParent(
                                                                      ScriptRuntime::TypeObjectOf<TrackObjectCollision>()));
    if (!OrrinEngine::Object::op_Implicit(collision))
        return false;
    if (collision->cutsceneInfo != nullptr)
        pCutsceneType = collision->cutsceneInfo->type;
    return true;
}

}

// The enum and this table expand the same entry list, so a type added there reaches both.
SCRIPT_DEFINE_ENUM_TABLE(Game, TrackThemeType, "", "TrackThemeType", Game::GetScriptImage, GRUM_ENUM_TrackThemeType)

SCRIPT_DEFINE_CLASS_FLAGS(Game::TrackSystemHelper, System::Object, "", "TrackSystemHelper", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    SCRIPT_METHOD(ConvertModelToCollisionPath);
    SCRIPT_METHOD(TryMirrorAssetPath);
    SCRIPT_METHOD(GetModelPathVariation);
    SCRIPT_METHOD(GetAssetPathVariationPos);
    SCRIPT_METHOD(GetAssetPathVariation);
    SCRIPT_METHOD(TryGetCutsceneType);
    // This method and ValidateResManResources are defined in TrackSystemHelperCutscene.cpp but
    // registered here, in the class's one table.
    SCRIPT_METHOD(TryCreateCutsceneObject);
    SCRIPT_METHOD(ValidateResManResources);
    SCRIPT_METHOD(SetAssetPathVariation);
}

SCRIPT_DEFINE_CLASS_FLAGS(Game::TrackTheme, System::Object, "", "TrackTheme", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    SCRIPT_METHOD(ConvertToEnum);
}

SCRIPT_DEFINE_CLASS(Game::ModelCollisionPathsAttrib, OrrinEngine::PropertyAttribute, "", "ModelCollisionPathsAttrib",
                    Game::GetScriptImage)
{
    // These types must match the constructor's parameters in number and order.
    builder.Constructor<bool, System::String*, System::String*, System::String*, ScriptRuntime::ArrayOf<System::String*>*,
                        ScriptRuntime::ArrayOf<System::String*>*>();
    SCRIPT_FIELD(modelAttrib);
    SCRIPT_FIELD(collisionAttrib);
    SCRIPT_FIELD(keepCollisionInSync);
}

SCRIPT_DEFINE_CLASS_FLAGS(Game::ModelCollisionPaths, System::Object, "", "ModelCollisionPaths", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(model);
    SCRIPT_FIELD(collision);
}

SCRIPT_DEFINE_CLASS(Game::TrackChildInfo, OrrinEngine::ScriptBehaviour, "", "TrackChildInfo", Game::GetScriptImage)
{
    SCRIPT_FIELD(ignore);
}
