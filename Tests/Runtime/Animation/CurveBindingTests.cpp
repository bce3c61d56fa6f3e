/*
 * Checks two ways of tying animation curves to live objects and writing values through the tie. In
 * the first, a text CurveKey is numbered by a CurveKeySet, resolved by the LegacyCurveBinder into
 * a BoundCurve and written with SetFloatValue. In the second, a GenericBinding carrying CRC hashes
 * is resolved by the AnimationBindingCache into a BoundProperty, then written as a float or an
 * object reference. The last test joins the second path end to end: it builds a clip's bindings,
 * binds them to a renderer and reads the result back.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Runtime/Animation/AnimationBindingCache.h"
#include "Runtime/Core/Behaviour.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/Renderer/MeshRenderer.h"
#include "Runtime/Renderer/RendererAnimationBindings.h"
#include "Runtime/Renderer/SkinnedMeshRenderer.h"
#include "Runtime/Renderer/SpriteRenderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/MaterialProperties.h"
#include "Runtime/Tintora/FastPropertyName.h"
#include "Tests/Runtime/Animation/AnimationTestSupport.h"

namespace
{
// The hash is stored inside the key, so it is computed last, after the fields are filled in. A
// field changed later would leave a stale hash behind.
CurveKey CurveKeyOf(const char* path, int classID, const char* attribute)
{
    CurveKey key;
    key.path = path;
    key.classID = classID;
    key.attribute = attribute;
    key.ComputeHash();
    return key;
}

TEST(CurveKeySet, NumbersDistinctKeysInInsertionOrder)
{
    CurveKeySet keys;
    const CurveKey position = CurveKeyOf("Body", 4, "m_LocalPosition");
    const CurveKey otherClass = CurveKeyOf("Body", 23, "m_LocalPosition");
    // These two keys differ in class and still share a hash, so the set has to compare the fields
    // too. Inserting an equal key again returns its first number and does not grow the set.
    EXPECT_EQ(position.hash, otherClass.hash);
    EXPECT_EQ(keys.Insert(position), 0);
    EXPECT_EQ(keys.Insert(otherClass), 1);
    EXPECT_EQ(keys.Insert(CurveKeyOf("Body", 4, "m_LocalPosition")), 0);
    EXPECT_EQ(keys.Size(), 2);
    EXPECT_EQ(keys.Find(otherClass), 1);
    EXPECT_EQ(keys.Find(CurveKeyOf("Body", 4, "m_LocalScale")), -1);
    // The empty key hashes to 4; no key takes the set's reserved hashes 0 and 1.
    EXPECT_EQ(CurveKeyOf("", 4, "").hash, 4u);
    // These keys differ just in class ID, the field that left the hash unchanged above, so this
    // loads the set's handling of collisions as well as its growth. Numbers go on from 2: class
    // 2099 is i = 1999 and gets 2001.
    for (int i = 0; i < 3000; ++i)
        keys.Insert(CurveKeyOf("Crowd", 100 + i, "m_Value"));
    EXPECT_EQ(keys.Size(), 3002);
    EXPECT_EQ(keys.Find(CurveKeyOf("Crowd", 2099, "m_Value")), 2001);
}

TEST(CurveKey, ElfHashOfKnownTexts)
{
    EXPECT_EQ(CurveKey::ElfHash(""), 0u);
    EXPECT_EQ(CurveKey::ElfHash("a"), 0x61u);
    // Each step shifts the hash left by four bits and adds the character: 0x61 becomes 0x610, and
    // adding 0x62 gives 0x672.
    EXPECT_EQ(CurveKey::ElfHash("ab"), 0x672u);
    // Long enough for the high nibble to fold back in.
    EXPECT_EQ(CurveKey::ElfHash("abcdefghij"), 0x0ABAA66Au);
}

class CurveBindingTest : public AnimationTest
{
protected:
    // The pointer is dereferenced unchecked, so the binder has to exist before a test body calls
    // this.
    LegacyCurveBinder& Binder() { return *GetLegacyCurveBinder(); }
};

// One attribute text with its expected outcome. The kind is compared when binds is true, and
// component and material just for class 21 on top of that; elsewhere their zeros are fillers.
struct ResolveCase
{
    int classID;
    const char* attribute;
    bool binds;
    uint32_t kind;
    uint32_t component;
    intptr_t material;
};

TEST_F(CurveBindingTest, ResolvesSpecialAttributesAndMaterialProperties)
{
    Orrin::GameObject* root = Make("Root");
    // For class 21 a leading "[n]." picks the material and its absence means material 0. The
    // suffix picks the component: "[2]._Color.b" gives component 2 of material 2. A bracket left
    // open, a doubled letter or an unknown letter is refused, while the full word "green" is
    // taken.
    const ResolveCase cases[] = {
        {1, "m_IsActive", true, kBindGameObjectActive, 0, 0},
        {4, "m_LocalPosition", true, kBindTransformPosition, 0, 0},
        {4, "m_LocalPosition.x", true, kBindFloat, 0, 0},
        {4, "m_Missing", false, 0, 0, 0},
        {21, "_Glossiness", true, kBindMaterialFloat, 0, 0},
        {21, "_Color.r", true, kBindMaterialColorComponent, 0, 0},
        {21, "_Color.rr", false, 0, 0, 0},
        {21, "_Color.green", true, kBindMaterialColorComponent, 1, 0},
        {21, "_Color.a", true, kBindMaterialColorComponent, 3, 0},
        {21, "_MainTex.sy", true, kBindMaterialScaleOffsetComponent, 1, 0},
        {21, "_MainTex.ox", true, kBindMaterialScaleOffsetComponent, 2, 0},
        {21, "_MainTex.oy", true, kBindMaterialScaleOffsetComponent, 3, 0},
        {21, "[2]._Color.b", true, kBindMaterialColorComponent, 2, 2},
        {21, "[2", false, 0, 0, 0},
        {21, "_Color.q", false, 0, 0, 0},
    };
    for (const ResolveCase& c : cases)
    {
        SCOPED_TRACE(c.attribute);
        // Class 1 is the game object itself; the other rows pass its transform. The material rows
        // resolve although the test adds no renderer, since that step works from the attribute
        // text.
        Object& target = c.classID == 1 ? static_cast<Object&>(*root) : static_cast<Object&>(T(root));
        intptr_t address = 0;
        uint32_t kind = 0;
        ASSERT_EQ(Binder().ResolveTarget(c.classID, target, c.attribute, address, kind), c.binds);
        if (!c.binds)
            continue;
        // The low four bits of the word hold the kind. Material kinds also keep the component in
        // the top four bits, while the material's index travels in the address.
        EXPECT_EQ(kind & 0xF, c.kind);
        if (c.classID == 21)
        {
            EXPECT_EQ(kind >> 28, c.component);
            EXPECT_EQ(address, c.material);
        }
    }
    // Two materials' curves of one property share the property's index.
    intptr_t a = 0, b = 0;
    uint32_t ka = 0, kb = 0;
    Binder().ResolveTarget(21, T(root), "_Color.r", a, ka);
    Binder().ResolveTarget(21, T(root), "[1]._Color.r", b, kb);
    // The whole words are equal, component included, so the material index must not leak into
    // them; it shows up in the address alone.
    EXPECT_EQ(ka, kb);
}

// Record i belongs to key number i. The key for "Nowhere" finds no object but still gets a record,
// marked unbound, so the later records keep their places.
TEST_F(CurveBindingTest, BindsEveryKeyToARecordAndListsTheTopmostTransforms)
{
    Orrin::GameObject* root = Make("Root");
    Orrin::GameObject* child = Make("Child", root);
    CurveKeySet keys;
    keys.Insert(CurveKeyOf("Nowhere", 4, "m_LocalPosition"));
    keys.Insert(CurveKeyOf("Child", 4, "m_LocalPosition"));
    keys.Insert(CurveKeyOf("", 4, "m_LocalPosition"));
    keys.Insert(CurveKeyOf("Child", 4, "m_LocalRotation"));
    std::vector<BoundCurve> curves;
    std::vector<Transform*> affected;
    uint32_t mask = 0;
    Binder().BindCurves(keys, T(root), curves, affected, mask);
    ASSERT_EQ(curves.size(), 4u);
    EXPECT_EQ(curves[0].Kind(), kUnboundCurve);
    EXPECT_EQ(curves[1].Kind(), kBindTransformPosition);
    EXPECT_EQ(curves[1].targetObject, &T(child));
    // Child is bound too, but it sits under the root, which is already listed, so the root stands
    // for both.
    EXPECT_EQ(affected, std::vector<Transform*>{&T(root)});
    EXPECT_EQ(mask, 3u);
    // Sampling an unbound record writes nothing.
    EXPECT_FALSE(LegacyCurveBinder::SetFloatValue(curves[0], 1.0f));

    // One component of a transform's value binds as a float field, and its transform is still listed, so the
    // evaluation tells it of the write.
    CurveKeySet component;
    component.Insert(CurveKeyOf("Child", 4, "m_LocalScale.y"));
    // The three outputs still hold the first call's results. One curve, one transform and a mask
    // of 8 rather than 11 show that BindCurves replaces them instead of adding to them.
    Binder().BindCurves(component, T(root), curves, affected, mask);
    ASSERT_EQ(curves.size(), 1u);
    EXPECT_EQ(curves[0].Kind(), kBindFloat);
    EXPECT_EQ(affected, std::vector<Transform*>{&T(child)});
    EXPECT_EQ(mask, 8u);
}

// A float switches a flag on when its magnitude is above 0.001: -0.002 is on, while 0.0005 and
// exactly 0.001 are off.
TEST_F(CurveBindingTest, BoolsAndTheActiveFlagUseTheSameThreshold)
{
    Orrin::GameObject* root = Make("Root");
    Orrin::GameObject* child = Make("Child", root);
    auto* behaviour = Add<Animation>(root);
    BoundCurve enabled;
    BoundCurve active;
    ASSERT_TRUE(Binder().BindCurve(CurveKeyOf("", Animation::kClassID, "m_Enabled"), enabled, T(root)));
    ASSERT_TRUE(Binder().BindCurve(CurveKeyOf("Child", 1, "m_IsActive"), active, T(root)));
    EXPECT_EQ(enabled.Kind(), kBindFloatToBool);
    struct Case
    {
        float value;
        bool on;
    };
    // The expected state alternates from case to case, so a write that did nothing would leave the
    // previous case's state and fail.
    for (const Case& c : {Case{0.0005f, false}, Case{0.002f, true}, Case{-0.0005f, false}, Case{-0.002f, true},
                          Case{0.001f, false}})
    {
        SCOPED_TRACE(c.value);
        LegacyCurveBinder::SetFloatValue(enabled, c.value);
        LegacyCurveBinder::SetFloatValue(active, c.value);
        EXPECT_EQ(behaviour->GetEnabled(), c.on);
        EXPECT_EQ(child->IsActive(), c.on);
    }
}

// A float curve on an object reference binds (a material reference kind 9, a sprite kind 10) so that its record
// holds its curve index, but writing through it sets nothing: the reference stays as it was.
TEST_F(CurveBindingTest, ReferenceFieldsBindButTakeNoFloat)
{
    Orrin::GameObject* root = Make("Root");
    auto* sky = Add<Skybox>(root);
    Orrin::GameObject* glow = Make("Glow", root);
    auto* sprite = Add<SpriteRenderer>(glow);
    // Gives the reference a known value, so that a float written into it by mistake would show.
    sprite->SetSprite(1234);
    BoundCurve material, picture;
    ASSERT_TRUE(Binder().BindCurve(CurveKeyOf("", Skybox::kClassID, "m_CustomSkybox"), material, T(root)));
    ASSERT_TRUE(Binder().BindCurve(CurveKeyOf("Glow", SpriteRenderer::kClassID, "m_Sprite"), picture, T(root)));
    EXPECT_EQ(material.Kind(), kBindMaterialReference);
    EXPECT_EQ(material.targetObject, sky);
    EXPECT_EQ(picture.Kind(), kBindSpriteReference);
    EXPECT_FALSE(LegacyCurveBinder::SetFloatValue(material, 1.0f));
    EXPECT_FALSE(LegacyCurveBinder::SetFloatValue(picture, 1.0f));
    EXPECT_EQ(sprite->GetSpriteID(), 1234);
    EXPECT_EQ(sky->GetMaterial(), nullptr);
}

// The two kinds fail at different moments. A material curve binds whatever the renderer holds and
// fails at the write, when material 3 is not there. A blend shape must be found while binding, and
// this renderer is given no mesh.
TEST_F(CurveBindingTest, MaterialAndBlendShapeCurvesNeedTheirTargets)
{
    Orrin::GameObject* root = Make("Root");
    Add<MeshRenderer>(root);
    BoundCurve material;
    ASSERT_TRUE(Binder().BindCurve(CurveKeyOf("", 21, "[3]._Color.r"), material, T(root)));
    // The renderer has no fourth material.
    EXPECT_FALSE(LegacyCurveBinder::SetFloatValue(material, 1.0f));

    Orrin::GameObject* skinned = Make("Skinned");
    Add<SkinnedMeshRenderer>(skinned);
    BoundCurve shape;
    EXPECT_FALSE(Binder().BindCurve(CurveKeyOf("", 137, "blendShape.Smile"), shape, T(skinned)));
}

// The generic bindings of animator clips against engine fields, the active flag and the custom slots.
class BindingCacheTest : public AnimationTest
{
protected:
    AnimationBindingCache& Cache() { return *GetAnimationBindingCache(); }
    // Builds a binding the way a clip stores it, with hashes in place of texts. An empty path
    // gives 0, which is also what AnimationCRC32 returns for empty text. The class ID is cut to 16
    // bits, and the fields not set here keep their defaults.
    static GenericBinding Binding(const char* path, int classID, const char* attribute)
    {
        GenericBinding binding;
        binding.path = path[0] != '\0' ? AnimationCRC32(path) : 0;
        binding.classID = uint16_t(classID);
        binding.attribute = AnimationCRC32(attribute);
        return binding;
    }
};

TEST(AnimationCRC32, MatchesTheStandardChecksumAndFeedsInParts)
{
    EXPECT_EQ(AnimationCRC32(""), 0u);
    EXPECT_EQ(AnimationCRC32("123456789"), 0xCBF43926u);
    // The feed function works on the raw state: the caller starts it at all ones and inverts it at
    // the end. This lets a hashed prefix be extended, here by ".x", without hashing the prefix
    // again. 15 is the length of "m_LocalPosition".
    const uint32_t state = AnimationCRC32Feed(0xFFFFFFFFu, "m_LocalPosition", 15);
    EXPECT_EQ(~AnimationCRC32Feed(state, ".x", 2), AnimationCRC32("m_LocalPosition.x"));
}

TEST_F(BindingCacheTest, EngineFieldsBindThroughTheClassTable)
{
    Orrin::GameObject* root = Make("Root");
    auto* animation = Add<Animation>(root);
    BoundProperty x;
    EXPECT_EQ(Cache().BindFloatCurve(Binding("", 4, "m_LocalPosition.x"), T(root), x), kBindValueFloat);
    EXPECT_EQ(x.bindType, kBoundFloatField);
    // The return value tells whether the target changed, not whether the write was possible: the
    // same 2.5 a second time gives false.
    EXPECT_TRUE(SetBoundFloatValue(x, 2.5f));
    EXPECT_FALSE(SetBoundFloatValue(x, 2.5f));
    EXPECT_FLOAT_EQ(T(root).GetLocalPosition().x, 2.5f);
    EXPECT_FLOAT_EQ(GetBoundFloatValue(x), 2.5f);

    BoundProperty enabled;
    EXPECT_EQ(Cache().BindFloatCurve(Binding("", Animation::kClassID, "m_Enabled"), T(root), enabled),
              kBindValueBool);
    // The change is judged on the resulting flag, not on the float. 0.0005 turns the enabled
    // component off and counts as a change; 0.0 afterwards means off again and does not.
    EXPECT_TRUE(SetBoundFloatValue(enabled, 0.0005f));
    EXPECT_FALSE(animation->GetEnabled());
    EXPECT_FALSE(SetBoundFloatValue(enabled, 0.0f));
    EXPECT_TRUE(SetBoundFloatValue(enabled, 0.002f));
    EXPECT_TRUE(animation->GetEnabled());

    BoundProperty missing;
    EXPECT_EQ(Cache().BindFloatCurve(Binding("", 4, "m_Nothing"), T(root), missing), kBindValueNone);
    EXPECT_EQ(missing.bindType, kUnboundProperty);
    // Object-reference curves bind script fields and custom types only.
    GenericBinding reference = Binding("", 4, "m_LocalPosition.x");
    // The same field binds as a float above. Marked as a reference curve it is refused, because it
    // is an engine field.
    reference.isPPtrCurve = 1;
    EXPECT_EQ(Cache().BindPPtrCurve(reference, T(root), missing), kBindValueNone);
}

TEST_F(BindingCacheTest, TheActiveFlagBindsOnChildrenOnly)
{
    Orrin::GameObject* root = Make("Root");
    Orrin::GameObject* child = Make("Child", root);
    BoundProperty active;
    // The cache is given the transform that the path leads to, unlike the legacy binder, which
    // starts at the root and follows the path itself.
    EXPECT_EQ(Cache().BindFloatCurve(Binding("Child", 1, "m_IsActive"), T(child), active), kBindValueBool);
    EXPECT_EQ(active.bindType, kBoundActiveFlag);
    SetBoundFloatValue(active, 0.0f);
    EXPECT_FALSE(child->IsActive());
    BoundProperty own;
    // The same attribute with an empty path on the root is refused, so a clip cannot switch off
    // the object it plays on through this binding.
    EXPECT_EQ(Cache().BindFloatCurve(Binding("", 1, "m_IsActive"), T(root), own), kBindValueNone);
}

TEST_F(BindingCacheTest, RenderersAndScriptsRegisterTheirCustomBindings)
{
    // Counts matching pairs instead of merely finding one, so a pair registered twice would fail
    // the checks for 1.
    const auto has = [this](int classID, int type) {
        const auto& pairs = Cache().GetRegistrations();
        return std::count(pairs.begin(), pairs.end(), std::make_pair(classID, type));
    };
    SkinnedMeshRenderer::InitializeClass();
    EXPECT_NE(Cache().GetCustomBinding(20), nullptr);
    EXPECT_EQ(has(SkinnedMeshRenderer::kClassID, 20), 1);
    // Releasing has to clear both the slot and its registration pair. The test does not register
    // slot 20 again afterwards.
    SkinnedMeshRenderer::CleanupClass();
    EXPECT_EQ(Cache().GetCustomBinding(20), nullptr);
    EXPECT_EQ(has(SkinnedMeshRenderer::kClassID, 20), 0);
    // A second release frees nothing.
    SkinnedMeshRenderer::CleanupClass();
    EXPECT_EQ(Cache().GetCustomBinding(20), nullptr);

    // The script behaviour's enabled flag (type 24) was registered when its class started.
    EXPECT_NE(Cache().GetCustomBinding(24), nullptr);
    EXPECT_EQ(has(ScriptBehaviour::kClassID, 24), 1);
}

// An animator clip's curves on a renderer's material value and material list are stored with the renderers' own
// bindings, so they bind and write; a plain field beside them keeps its hashed path. Once these were all hashed
// as field paths and nothing bound them.
TEST_F(BindingCacheTest, AnimatorClipsStoreTheCustomBindingsOfTheirCurves)
{
    // Sets up the renderers' custom bindings before the clip is built, so that types 21 and 22 are
    // there for both the build and the bind calls below.
    CreateRendererAnimationBindings();
    auto* first = CreateObjectFromCode<Orrin::Material>();
    auto* second = CreateObjectFromCode<Orrin::Material>();
    auto* clip = CreateObjectFromCode<AnimationClip>();
    // The clip's ID is handed to the fixture's list, while the two materials are destroyed at the
    // end of this test.
    m_Clips.push_back(clip->GetInstanceID());
    clip->SetAnimationType(AnimationClip::kGeneric);
    for (const char* attribute : {"material._Color.g", "m_Enabled"})
    {
        AnimationClip::FloatCurve curve;
        curve.path = "Lamp";
        curve.attribute = attribute;
        curve.classID = MeshRenderer::kClassID;
        curve.curve.AddKey({0.0f, 1.0f});
        curve.curve.AddKey({1.0f, 0.0f});
        clip->GetFloatCurves().push_back(curve);
    }
    AnimationClip::PPtrCurve swap;
    swap.path = "Lamp";
    swap.attribute = "m_Materials.Array.data[0]";
    swap.classID = MeshRenderer::kClassID;
    using Key = std::pair<float, Orrin::Material*>;
    // The first material is keyed twice, at 0 and at 0.75, so three keys refer to two objects and
    // the mapping below must hold two entries.
    for (const Key& key : {Key{0.0f, first}, Key{0.5f, second}, Key{0.75f, first}})
        swap.curve.push_back({key.first, PPtr<Object>(key.second)});
    clip->GetPPtrCurves().push_back(swap);
    ASSERT_TRUE(clip->BuildAnimatorData());

    const std::vector<GenericBinding>& bindings = clip->GetBindingConstant().genericBindings;
    // The custom type and the reference flag together pick out each of the three bindings: 22 for
    // the material value, 21 for the material list and 0 for the plain field.
    const auto find = [&](uint8_t customType, uint8_t reference) {
        return std::find_if(bindings.begin(), bindings.end(), [&](const GenericBinding& b) {
            return b.customType == customType && b.isPPtrCurve == reference;
        });
    };
    ASSERT_EQ(bindings.size(), 3u);
    const auto value = find(22, 0);
    const auto reference = find(21, 1);
    const auto plain = find(0, 0);
    ASSERT_NE(value, bindings.end());
    ASSERT_NE(reference, bindings.end());
    ASSERT_NE(plain, bindings.end());
    EXPECT_EQ(value->path, AnimationCRC32("Lamp"));
    // The curve on data[0] stores 0 here, where the plain field stores the CRC of its attribute
    // text.
    EXPECT_EQ(reference->attribute, 0u);
    EXPECT_EQ(plain->attribute, AnimationCRC32("m_Enabled"));
    // Each referenced object once, in the order first keyed.
    const auto& mapping = clip->GetBindingConstant().pptrCurveMapping;
    ASSERT_EQ(mapping.size(), 2u);
    EXPECT_EQ(mapping[0].GetInstanceID(), first->GetInstanceID());
    EXPECT_EQ(mapping[1].GetInstanceID(), second->GetInstanceID());

    Orrin::GameObject* root = Make("Root");
    Orrin::GameObject* lamp = Make("Lamp", root);
    auto* renderer = Add<MeshRenderer>(lamp);
    // The list needs its one slot before a material can be put at index 0.
    renderer->SetMaterialCount(1);
    renderer->SetMaterialAtIndex(0, first->GetInstanceID());
    // The binding finds the property by the CRC of a name the shaders have registered.
    const FastPropertyName color("_Color");
    BoundProperty green;
    EXPECT_EQ(Cache().BindFloatCurve(*value, T(lamp), green), kBindValueFloat);
    SetBoundFloatValue(green, 0.25f);
    ColorRGBAf own;
    // The write lands in the renderer's own property set, which is read back here under the same
    // property index, rather than being looked up in the material.
    ASSERT_NE(renderer->GetCustomProperties(), nullptr);
    ASSERT_TRUE(renderer->GetCustomProperties()->GetColor(color.index, own));
    EXPECT_FLOAT_EQ(own.g, 0.25f);
    BoundProperty material;
    // For a reference curve the bind call returns the class ID of the objects it takes, and the
    // value written is an instance ID.
    EXPECT_EQ(Cache().BindPPtrCurve(*reference, T(lamp), material), Orrin::Material::kClassID);
    SetBoundPPtrValue(material, second->GetInstanceID());
    EXPECT_EQ(renderer->GetMaterialID(0), second->GetInstanceID());
    DestroyObjectNow(first);
    DestroyObjectNow(second);
}

} // namespace
