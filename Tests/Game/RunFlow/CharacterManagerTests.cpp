/*
 * Builds a small scene in code, with characters, clothing and boards made by hand and registered
 * in a resource table, then drives the character manager through it. The fixture's SetUp fills the
 * table and the manager's fields. In every test but the last, a test first changes stored settings
 * or character data and then calls Step, which starts the manager, so what the start must see has
 * to be in place before that call. After that the tests call the manager directly and read the
 * outcome back from the user's settings, the worn outfit, the clothing dictionary and the hero's
 * transforms.
 */
#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/MetaGame/User.h"
#include "Game/RunFlow/AudioPool.h"
#include "Game/RunFlow/CharacterManager.h"
#include "Game/RunFlow/CutsceneManager.h"
#include "Game/RunFlow/GrumController.h"
#include "Game/RunFlow/OutfitPowerManager.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Shaders/Material.h"
#include "ScriptApi/Audio/Audio.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/Random.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/AudioTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/PhysicsTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The character under the hero: built from the stored choice with its defaults written, dressed per slot from
// the resources, swapped without leftovers, its board mounted with the enabled upgrades, and stored names that
// no longer exist replaced by the defaults.

namespace CharacterManagerTestsLocal
{
namespace OE = OrrinEngine;
using Game::CharacterManager;
using Game::eAvatarSegments;
using System::String;

// Holds the scene shared by the tests: a user for settings, a hero to dress, three board powers,
// and two characters with the same wardrobe but different default hats. Because the defaults
// differ, Worn("Hat") tells which character was dressed: Beanie for Grum, Cap for Zandor.
class CharacterManagerTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        // Engine classes and physics are brought up before the base SetUp, and the base SetUp runs
        // before the first Add, since the objects below are placed in the scene it prepares.
        EnsureEngineClassesRegistered();
        EnsurePhysicsStarted();
        GameSceneTest::SetUp();
        // A physics manager already in the slot is kept; one is created only when the slot is
        // empty.
        if (GetPhysicsManagerPtr() == nullptr)
            CreatePhysicsManagerInSlot();
        // The resource table is put in its manager slot before any Texture, Clothing or Board
        // call, because those register their objects in m_Table.
        RegisterTestClasses<ResourceManager>();
        m_Table = CreateObjectFromCode<ResourceManager>();
        SetManagerInSlot(kResourceManagerSlot, m_Table);
        m_User = Add<Game::User>("User");
        m_Game = AddGameController("Game");
        m_Hero = Add<Game::GrumController>("Hero");
        // The hero's own transform serves as the root, with a "Grum" child below it; the floor has
        // no parent, so moving the hero does not move it.
        m_Hero->m_GrumTransformRoot = m_Hero->get_transform();
        m_Hero->m_GrumTransform = AddChild("Grum", m_Hero->get_transform());
        m_Hero->m_FloorTransform = AddChild("Floor", nullptr);
        m_Powers = Add<Game::OutfitPowerManager>("Powers");
        m_Powers->m_SkateboardPowers =
            ScriptRuntime::New<System::Collections::Generic::List<Game::SkateboardPower*>>();
        // Upgrades 0, 1 and 2 get the power types 2, 3 and 4. Their names join the board name and
        // the upgrade number, as in "Plank_Upgrade2", so they belong to the default board of both
        // characters.
        for (int upgrade = 0; upgrade < 3; ++upgrade)
        {
            auto* power = ScriptRuntime::New<Game::SkateboardPower>(
                String::New("Plank_Upgrade" + std::to_string(upgrade)), upgrade);
            power->m_PowerType = Game::eSkateboardPower(upgrade + 2);
            m_Powers->m_SkateboardPowers->Add(power);
        }
        m_Manager = Add<CharacterManager>("Characters");
        // These bone names must match the children that Character creates under SquashStretchRoot;
        // renaming one side alone leaves the manager with a name that is not in the rig.
        m_Manager->m_HeadBone = String::New("Head");
        m_Manager->m_MeshBone = String::New("Mesh");
        m_Manager->m_HipBone = String::New("Hips");
        m_Manager->m_SkateboardWheelBone = String::New("Wheels");
        m_Manager->m_SkateboardBoardBone = String::New("Deck");
        m_Manager->m_AvatarMaterial = NewMaterial();
        m_Manager->m_SkateboardMaterial = NewMaterial();
        m_Manager->m_SegmentMaterial = ScriptRuntime::ArrayOf<OE::Material*>::New(10);
        for (int i = 0; i < 10; ++i)
            (*m_Manager->m_SegmentMaterial)[i] = NewMaterial();
        // The position in this list is the index kept under "Outfit_Character": 0 is Grum and 1 is
        // Zandor. Tests fetch entry 1 directly because a start with nothing stored picks it.
        m_Manager->m_CharacterList = ScriptRuntime::ArrayOf<Game::CharacterData*>::New(2);
        (*m_Manager->m_CharacterList)[0] = Character("Grum", "Beanie");
        (*m_Manager->m_CharacterList)[1] = Character("Zandor", "Cap");
        Board("Plank");
        Board("Rail");
        // Both characters get both default hats and one plain item for each other slot, so either
        // can be built from its defaults without a missing resource.
        for (const char* character : {"Grum", "Zandor"})
        {
            Texture(std::string("Characters/") + character + "/face/Face", 64);
            for (const char* slot : {"Feet", "Legs", "Torso", "Accessory"})
                Clothing(character, slot, std::string("Plain") + slot, 64);
            Clothing(character, "Hat", "Beanie", 64);
            Clothing(character, "Hat", "Cap", 64);
            // The widths 63 and 64 lie on either side of the hat layout's limit, and 0 registers a
            // prefab with no texture at all.
            Clothing(character, "Hat", "Narrow", 63);
            Clothing(character, "Hat", "Bare", 0);
        }
    }
    // The order matters. The slot is cleared before the table is destroyed, so it never points at
    // a dead object; the scene goes before the audio manager that its sources play through; the
    // owned materials and clips go last.
    void TearDown() override
    {
        SetManagerInSlot(kResourceManagerSlot, nullptr);
        DestroyObjectNow(m_Table);
        GameSceneTest::TearDown();
        m_Audio.reset();
        // Instance IDs are looked up again instead of keeping pointers: an object that has already
        // been destroyed gives null here and is skipped, so nothing is destroyed twice.
        for (int id : m_Owned)
            if (Object* object = Object::IDToPointer(id))
                DestroyObjectImmediately(object);
    }

    // Creates the native material and returns its script wrapper. The native object is recorded in
    // m_Owned, so TearDown destroys it. The cast is unchecked, so the native class created here
    // has to be the one behind the script type returned.
    OE::Material* NewMaterial()
    {
        auto* material = CreateObjectFromCode<Orrin::Material>();
        m_Owned.push_back(material->GetInstanceID());
        return reinterpret_cast<OE::Material*>(GetOrCreateScriptingWrapper(material));
    }

    // Builds one character's data: a name, the default board "Plank", ten outfit entries, the hat
    // and accessory layout objects, and a rig whose bones carry the names given to the manager in
    // SetUp. Outfit entries not filled here stay null.
    Game::CharacterData* Character(const char* name, const char* hat)
    {
        auto* data = ScriptRuntime::New<Game::CharacterData>();
        data->m_Name = String::New(name);
        data->m_DefaultSkateboard = String::New("Plank");
        data->m_DefaultOutfit = ScriptRuntime::ArrayOf<String*>::New(10);
        (*data->m_DefaultOutfit)[3] = String::New("Face");
        // Finds each slot's index by comparing segment names, so the data follows the enum's own
        // order instead of repeating it. "Torso", for example, puts "PlainTorso" at whichever
        // index AvatarSegmentName calls "Torso".
        for (const char* slot : {"Feet", "Legs", "Torso", "Accessory"})
            for (int i = 0; i < 10; ++i)
                if (std::string(Game::AvatarSegmentName(eAvatarSegments(i))) == slot)
                    (*data->m_DefaultOutfit)[i] = String::New(std::string("Plain") + slot);
        (*data->m_DefaultOutfit)[int(eAvatarSegments::Hat)] = String::New(hat);
        data->m_HatRender = Made(ScriptRuntime::New<OE::GameObject>(String::New("HatRender")));
        data->m_AccessoryRender = Made(ScriptRuntime::New<OE::GameObject>(String::New("AccessoryRender")));
        // Root, then SquashStretchRoot > Hips > (Head, Mesh, Wheels > Deck).
        OE::GameObject* root = Made(ScriptRuntime::New<OE::GameObject>(String::New(std::string(name) + "Base")));
        OE::Transform* rig = AddChild("SquashStretchRoot", root->get_transform());
        OE::Transform* hips = AddChild("Hips", rig);
        // AddChild returns the new child's transform, so the inner call makes "Head" and the outer
        // one hangs "Face" below it; "Deck" is hung below "Wheels" in the same way.
        AddChild("Face", AddChild("Head", hips));
        AddChild("Mesh", hips);
        AddChild("Deck", AddChild("Wheels", hips));
        AddChild("LeftFoot", hips);
        AddChild("RightFoot", hips);
        data->m_CharacterBase = root;
        return data;
    }
    OE::GameObject* Made(OE::GameObject* object)
    {
        m_Made.push_back(object);
        return object;
    }
    // Registers an object under its path in lower case, so "Characters/Zandor/Hat/Cap" is stored
    // as "characters/zandor/hat/cap". The table takes the instance ID, not the pointer. The cast
    // to unsigned char is needed because tolower is undefined for negative values other than EOF.
    void Resource(const std::string& path, OE::Object* object)
    {
        std::string lower = path;
        for (char& c : lower)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        m_Table->AddResource(lower, object->GetInstanceID());
    }
    // Names the texture after the last part of its path: "Characters/Zandor/Hat/Cap_Col" becomes
    // "Cap_Col". Without a slash, rfind gives npos, adding 1 wraps to 0, and the whole path is the
    // name.
    void Texture(const std::string& path, int width)
    {
        auto* texture = ScriptRuntime::New<OE::Texture2D>(width, 4);
        texture->set_name(String::New(path.substr(path.rfind('/') + 1)));
        Resource(path, texture);
    }
    // Registers a prefab with a mesh renderer at the item's path and, for a width above 0, its
    // texture at the same path with "_Col" added.
    void Clothing(const char* character, const char* slot, const std::string& item, int width)
    {
        const std::string path = std::string("Characters/") + character + "/" + slot + "/" + item;
        OE::GameObject* prefab = Made(ScriptRuntime::New<OE::GameObject>(String::New(item)));
        prefab->AddComponent<OE::MeshRenderer>();
        Resource(path, prefab);
        if (width > 0)
            Texture(path + "_Col", width);
    }
    // Registers the three resources of a board: the wheels, the deck as "_Upgrade0", and a
    // texture. The deck carries the "TrailNode" child that the first start test expects to find as
    // the hero's board.
    void Board(const char* name)
    {
        const std::string path = std::string("Skateboard/") + name;
        OE::GameObject* wheels = Made(ScriptRuntime::New<OE::GameObject>(String::New(path + "_Wheels")));
        wheels->AddComponent<OE::MeshRenderer>();
        Resource(path + "_Wheels", wheels);
        OE::GameObject* deck = Made(ScriptRuntime::New<OE::GameObject>(String::New(path + "_Upgrade0")));
        deck->AddComponent<OE::MeshRenderer>();
        AddChild("TrailNode", deck->get_transform());
        Resource(path + "_Upgrade0", deck);
        Texture(path + "_Col", 32);
    }
    // Gives an empty string both for a key that is not stored and for a stored null, so a test
    // cannot tell the two apart through this.
    std::string Setting(const char* key)
    {
        String* value = nullptr;
        return m_User->GetSetting(String::New(key), value) && value != nullptr ? value->ToUtf8() : "";
    }
    // Returns -100 for a key that is not stored, a number no test stores, so expecting -100 means
    // expecting that nothing was written.
    int SettingInt(const char* key)
    {
        int32_t value = 0;
        return m_User->GetSetting(String::New(key), value) ? value : -100;
    }
    std::string Worn(const char* slot)
    {
        String* item = nullptr;
        m_Manager->get_CurrentOutfit()->TryGetValue(String::New(slot), item);
        return item != nullptr ? item->ToUtf8() : "";
    }
    // Counts the clothing objects now built. A fully dressed character has 5: feet, legs, torso,
    // accessory and hat. The face adds none, as it has only a texture here and no prefab.
    int ClothingCount() { return m_Manager->m_ClothingObject->get_Count(); }

    ResourceManager* m_Table = nullptr;
    Game::User* m_User = nullptr;
    Game::GameFlow* m_Game = nullptr;
    Game::GrumController* m_Hero = nullptr;
    Game::OutfitPowerManager* m_Powers = nullptr;
    CharacterManager* m_Manager = nullptr;
    std::vector<OE::GameObject*> m_Made;
    // Instance IDs of native objects made outside the scene, which TearDown destroys.
    std::vector<int> m_Owned;
    // Set only by the footstep test; in the others it stays null, and the reset in TearDown does
    // nothing.
    std::unique_ptr<TestAudioManager> m_Audio;
};

// A first start stores character 1 and writes each default it used: outfit, board; the board's trail node
// becomes the hero's board and its wheel bone the board root.
TEST_F(CharacterManagerTest, FirstStartStoresTheDefaults)
{
    Step(1);
    EXPECT_EQ(m_Manager->get_CharacterIndex(), 1);
    EXPECT_EQ(SettingInt("Outfit_Character"), 1);
    EXPECT_EQ(m_Manager->get_CharacterName()->ToUtf8(), "Zandor");
    EXPECT_EQ(Setting("Outfit_Zandor_Hat"), "Cap");
    EXPECT_EQ(Setting("Outfit_Zandor_Feet"), "PlainFeet");
    EXPECT_EQ(Setting("Outfit_Zandor_Skateboard"), "Plank");
    // The default board's settings are not written at the start, unlike its name: the key is still
    // missing.
    EXPECT_EQ(SettingInt("Skateboard_Setting_Plank"), -100);
    EXPECT_EQ(Worn("Hat"), "Cap");
    EXPECT_EQ(Worn("Torso"), "PlainTorso");
    EXPECT_EQ(ClothingCount(), 5);
    ASSERT_NE(m_Hero->m_GrumAnimationTransform, nullptr);
    EXPECT_NE(m_Hero->m_GrumRigTransformRoot, nullptr);
    ASSERT_NE(m_Hero->m_Skateboard, nullptr);
    EXPECT_EQ(m_Hero->m_Skateboard->get_name()->ToUtf8(), "TrailNode");
    EXPECT_EQ(m_Hero->m_SkateboardRoot->get_name()->ToUtf8(), "Wheels");
    OE::Texture2D* hat = (*m_Manager->m_AvatarTextures)[4];
    ASSERT_NE(hat, nullptr);
    // The resource itself is named "Cap_Col", so this checks that the texture in the slot carries
    // the item's name without the suffix.
    EXPECT_EQ(hat->get_name()->ToUtf8(), "Cap");
}

// A level gives the slot texture arrays as it stores them, empty: the character is still dressed in every slot.
TEST_F(CharacterManagerTest, EmptySlotArraysFromALevelHoldEverySlot)
{
    // Set before Step, so the start meets arrays of length 0 and has to bring them to kSlotCount
    // before it fills a slot.
    m_Manager->m_AvatarTextures = ScriptRuntime::ArrayOf<OE::Texture2D*>::New(0);
    m_Manager->m_WingsuitTextures = ScriptRuntime::ArrayOf<OE::Texture2D*>::New(0);
    Step(1);
    ASSERT_EQ(m_Manager->m_AvatarTextures->get_Length(), CharacterManager::kSlotCount);
    EXPECT_EQ(Worn("Hat"), "Cap");
    EXPECT_EQ(ClothingCount(), 5);
}

// A stored character outside the list, and stored items and boards that do not exist, fall back to the
// defaults with one warning each; the defaults are stored, so a second start warns no more.
TEST_F(CharacterManagerTest, StoredNamesThatDoNotExistFallBack)
{
    // Three bad values give three warnings: 7 is past a list of two, and neither "Crown" nor
    // "NoSuchBoard" was registered as a resource.
    m_User->SetSetting(String::New("Outfit_Character"), 7);
    m_User->SetSetting(String::New("Outfit_Zandor_Hat"), String::New("Crown"));
    m_User->SetSetting(String::New("Outfit_Zandor_Skateboard"), String::New("NoSuchBoard"));
    {
        LogCapture log;
        Step(1);
        EXPECT_EQ(log.Count("Stored "), 3);
    }
    EXPECT_EQ(m_Manager->get_CharacterIndex(), 1);
    EXPECT_EQ(SettingInt("Outfit_Character"), 1);
    EXPECT_EQ(Worn("Hat"), "Cap");
    EXPECT_EQ(Setting("Outfit_Zandor_Hat"), "Cap");
    EXPECT_EQ(Setting("Outfit_Zandor_Skateboard"), "Plank");
    LogCapture again;
    // Goes by way of character 0 because asking for the current character changes nothing; only a
    // real swap makes the manager read Zandor's stored names again.
    m_Manager->InitCharacter(0, true);
    m_Manager->InitCharacter(1, true);
    EXPECT_EQ(again.Count("Stored "), 0);
}

// A save from before clothing was named by slot keeps its outfit: at the start each character's worn items under
// their garment names ("Zan_Top_Hats") are renamed to the slot's ("Zan_Top_Hat"), the one not built now too, and
// worn without a warning; a name that never had that form, or has it under another slot, is left as it was.
TEST_F(CharacterManagerTest, WornItemsKeptUnderGarmentNamesAreRenamed)
{
    Clothing("Zandor", "Hat", "Zan_Top_Hat", 64);
    Clothing("Zandor", "Legs", "Zan_Cowboy_Legs", 64);
    // The first two entries are renamed to items registered above. "Grum_Top_Shirts" is renamed
    // although no such resource exists and Grum is not being built. "Grum_Top_Hats" stays because
    // it is stored under Feet, and "_Accessories" stays because nothing stands before the garment
    // word.
    for (const auto& [key, stored] : std::vector<std::pair<const char*, const char*>>{
             {"Outfit_Zandor_Hat", "Zan_Top_Hats"}, {"Outfit_Zandor_Legs", "Zan_Cowboy_Trousers"},
             {"Outfit_Grum_Torso", "Grum_Top_Shirts"}, {"Outfit_Grum_Feet", "Grum_Top_Hats"},
             {"Outfit_Grum_Accessory", "_Accessories"}})
        m_User->SetSetting(String::New(key), String::New(stored));
    {
        LogCapture log;
        Step(1);
        EXPECT_EQ(log.Count("Stored "), 0);
    }
    EXPECT_EQ(m_Manager->get_CharacterName()->ToUtf8(), "Zandor");
    EXPECT_EQ(Worn("Hat"), "Zan_Top_Hat");
    EXPECT_EQ(Worn("Legs"), "Zan_Cowboy_Legs");
    EXPECT_EQ(Setting("Outfit_Zandor_Hat"), "Zan_Top_Hat");
    EXPECT_EQ(Setting("Outfit_Zandor_Legs"), "Zan_Cowboy_Legs");
    EXPECT_EQ(Setting("Outfit_Grum_Torso"), "Grum_Top_Torso");
    EXPECT_EQ(Setting("Outfit_Grum_Feet"), "Grum_Top_Hats");
    EXPECT_EQ(Setting("Outfit_Grum_Accessory"), "_Accessories");
}

// The current character again changes nothing; another one leaves none of the old clothing or textures.
TEST_F(CharacterManagerTest, SwapLeavesNoOldClothing)
{
    Step(1);
    OE::Transform* first = m_Hero->m_GrumAnimationTransform;
    // The old objects are collected before the swap, since the dictionary holds the new
    // character's clothing afterwards.
    std::vector<OE::GameObject*> old;
    for (const auto& entry : *m_Manager->m_ClothingObject)
        old.push_back(entry.value);
    m_Manager->InitCharacter(1, true);
    EXPECT_EQ(m_Hero->m_GrumAnimationTransform, first);
    m_Manager->InitCharacter(0, true);
    // This step lets any destruction put off to the end of the frame take place before the old
    // objects are checked.
    Step(1);
    // The script wrapper outlives its native object, so the pointer can still be asked, and
    // op_Implicit answers false once the object is destroyed.
    for (OE::GameObject* clothing : old)
        EXPECT_FALSE(OE::Object::op_Implicit(clothing));
    EXPECT_FALSE(OE::Object::op_Implicit(first));
    EXPECT_EQ(ClothingCount(), 5);
    EXPECT_EQ(Worn("Hat"), "Beanie");
    for (int slot = 1; slot < 6; ++slot)
    {
        OE::Texture2D* texture = (*m_Manager->m_AvatarTextures)[slot];
        ASSERT_NE(texture, nullptr) << slot;
        // Clothing is keyed by item name and the slot textures carry that same name, so a texture
        // left over from Zandor, such as "Cap", would find no entry here.
        EXPECT_TRUE(m_Manager->m_ClothingObject->ContainsKey(texture->get_name())) << slot;
    }
}

// Wearing what is worn does nothing; a hat texture under 64 pixels wide hides the hat part of the layout when
// the wingsuit is off, 64 or no texture shows it, and the wingsuit always shows it.
TEST_F(CharacterManagerTest, HatWidthDecidesTheHatLayout)
{
    Step(2);
    // Clearing the flag by hand makes a redraw visible: it stays false when the hat already worn
    // is chosen again.
    m_Manager->m_RenderAvatar = false;
    m_Manager->ChangeItem(String::New("Hat"), String::New("Cap"));
    EXPECT_FALSE(m_Manager->m_RenderAvatar);
    // Each hat differs from the one worn before it, starting from Cap, because choosing the worn
    // item returns without updating the layout.
    struct
    {
        const char* hat;
        bool shown;
    } const cases[] = {{"Narrow", false}, {"Cap", true}, {"Bare", true}};
    Game::CharacterData* data = (*m_Manager->m_CharacterList)[1];
    for (const auto& c : cases)
    {
        m_Manager->ChangeItem(String::New("Hat"), String::New(c.hat));
        EXPECT_EQ(data->m_HatRender->get_activeSelf(), c.shown) << c.hat;
        EXPECT_TRUE(m_Manager->m_RenderAvatar);
    }
    // Narrow has just been shown to hide the hat layout, so finding it active after WingSuit(true)
    // can only come from the wingsuit.
    m_Manager->ChangeItem(String::New("Hat"), String::New("Narrow"));
    m_Manager->WingSuit(true);
    EXPECT_TRUE(data->m_HatRender->get_activeSelf());
    EXPECT_FALSE(data->m_AccessoryRender->get_activeSelf());
}

// Board settings 5 register upgrades 0 and 2 of the stored board; a segment that is not one is an error.
TEST_F(CharacterManagerTest, BoardSettingsEnableItsUpgrades)
{
    // 5 is binary 101, so bits 0 and 2 are set. With the types numbered upgrade + 2 in SetUp,
    // types 2 and 4 become active and type 3 does not.
    m_User->SetSetting(String::New("Skateboard_Setting_Plank"), 5);
    Step(1);
    EXPECT_EQ(m_Manager->m_CurrentSkateboardSettings, 5);
    EXPECT_TRUE(m_Powers->SkateboardPowerActive(Game::eSkateboardPower::Magnet));
    EXPECT_FALSE(m_Powers->SkateboardPowerActive(Game::eSkateboardPower::Invincibility));
    EXPECT_TRUE(m_Powers->SkateboardPowerActive(Game::eSkateboardPower::ComboMultiplier));
    EXPECT_THROW(m_Manager->ChangeItem(String::New("Elbow"), String::New("Cap")), ScriptRuntime::ScriptException);
}

// The face bone's z of 0.3 selects eye picture 2 (the third); it is shown in the first reading after the value
// settles, not while a blink runs; 0 gives picture 0 and a value past the pictures the last. A mesh face swaps
// the head meshes with the mouth.
TEST_F(CharacterManagerTest, FacePicturesApplyOnceSettled)
{
    Game::CharacterData* data = (*m_Manager->m_CharacterList)[1];
    data->m_UpdatedFace = Game::eFaceRenderType::Mesh;
    data->m_EyeTexture = ScriptRuntime::ArrayOf<OE::Texture2D*>::New(4);
    data->m_MouthTexture = ScriptRuntime::ArrayOf<OE::Texture2D*>::New(3);
    // With both ends equal, the value taken from this range is fixed, and the test controls the
    // blink itself through m_Blink.
    data->m_EyesOpenMin = data->m_EyesOpenMax = 100.0f;
    OE::Transform* mesh = data->m_CharacterBase->get_transform()->Find(String::New("SquashStretchRoot/Hips/Mesh"));
    ASSERT_NE(mesh, nullptr);
    // The head meshes are added before Step so that the start finds all three; m_HeadMeshes is
    // expected to hold them in this order.
    for (int i = 1; i <= 3; ++i)
        AddChild(("Head" + std::to_string(i)).c_str(), mesh);
    m_Manager->m_FaceBone = String::New("Face");
    m_Manager->m_FaceChangeEnabled = false;
    Step(1);
    ASSERT_NE(m_Manager->m_FaceBoneTransform, nullptr);
    OE::Transform* face = m_Manager->m_FaceBoneTransform;
    // Feeds one reading: the mouth value goes into the bone's y scale and the eye value into z.
    // Two calls with the same values are needed to show a picture, one to notice the change and
    // one to see that it has settled.
    auto settle = [&](float eyes, float mouth) {
        face->set_localScale(OE::Vector3(1.0f, mouth, eyes));
        m_Manager->DetectFaceChange();
    };
    settle(0.3f, 0.1f);
    m_Manager->DetectFaceChange();
    m_Manager->m_RenderAvatar = false;
    settle(0.3f, 0.1f);
    EXPECT_FALSE(m_Manager->m_RenderAvatar);

    settle(0.3f, 0.1f);
    m_Manager->m_Blink = true;
    settle(0.0f, 0.1f);
    // m_EyeIndex is the picture waiting to be shown, and goes back to -1 once it is applied;
    // m_OldEyeIndex is the one on show. While the blink runs, the second equal reading leaves 0
    // waiting.
    EXPECT_EQ(m_Manager->m_EyeIndex, 0);
    settle(0.0f, 0.1f);
    EXPECT_EQ(m_Manager->m_EyeIndex, 0) << "held back by the blink";
    m_Manager->m_Blink = false;
    settle(0.0f, 0.1f);
    EXPECT_EQ(m_Manager->m_OldEyeIndex, 0);
    settle(0.3f, 0.1f);
    EXPECT_EQ(m_Manager->m_EyeIndex, 2);
    EXPECT_EQ(m_Manager->m_OldEyeIndex, 0) << "a moving value is not shown";
    settle(0.3f, 0.1f);
    EXPECT_EQ(m_Manager->m_EyeIndex, -1);
    EXPECT_EQ(m_Manager->m_OldEyeIndex, 2);
    EXPECT_TRUE(m_Manager->m_RenderAvatar);
    settle(2.0f, 0.1f);
    // There are four eye pictures, so 2.0 is held to the last index, 3.
    EXPECT_EQ(m_Manager->m_EyeIndex, 3);

    ASSERT_EQ(m_Manager->m_HeadMeshes->get_Count(), 3);
    OE::GameObject* first = (*m_Manager->m_HeadMeshes)[0];
    OE::GameObject* third = (*m_Manager->m_HeadMeshes)[2];
    // Switched off by hand first, so that finding it active below proves the mouth change turned
    // it on.
    third->SetActive(false);
    settle(2.0f, 0.3f);
    settle(2.0f, 0.3f);
    EXPECT_FALSE(first->get_activeSelf());
    EXPECT_TRUE(third->get_activeSelf());
}

// A foot that comes down below the threshold sounds once however long it rests, and again after it lifts; both
// feet coming down in one frame are one step, not two clips at once; each foot that comes down draws a clip from
// the game's random numbers, so the layout the same numbers give is not moved by the sound.
TEST_F(CharacterManagerTest, OneFootstepPerRest)
{
    // The no-sound output lets sources play and report their state without an audio device.
    m_Audio = std::make_unique<TestAudioManager>(AUDIOKIT_OUTPUTTYPE_NOSOUND);
    Game::AudioPoolManager* pool = Add<Game::AudioPoolManager>("Audio");
    // Static, so the encoded bytes outlive the clip, which exists until TearDown.
    static const std::vector<uint8_t> tone = EncodeTestWav(SineFrames(440, 10, 8000), 1, 8000, true);
    AudioClip* clip = NewTestClip("Step", tone);
    m_Owned.push_back(clip->GetInstanceID());
    auto* entry = ScriptRuntime::New<Game::AudioPoolClip>();
    entry->m_Clip = reinterpret_cast<OE::AudioClip*>(GetOrCreateScriptingWrapper(clip));
    Game::CharacterData* data = (*m_Manager->m_CharacterList)[1];
    data->m_FootSound = ScriptRuntime::New<Game::AudioPoolRandomClip>();
    data->m_FootSound->m_Clips = ScriptRuntime::ArrayOf<Game::AudioPoolClip*>::New(1);
    (*data->m_FootSound->m_Clips)[0] = entry;
    data->m_FoostepThreshold = 0.1f;
    m_Manager->m_LeftFootBone = String::New("LeftFoot");
    m_Manager->m_RightFootBone = String::New("RightFoot");
    m_Manager->m_Floor = AddChild("Floor", nullptr);
    Step(1);
    OE::Transform* foot = m_Manager->m_LeftFootBoneTransform;
    OE::Transform* right = m_Manager->m_RightFootBoneTransform;
    ASSERT_NE(foot, nullptr);
    ASSERT_NE(right, nullptr);
    // The right foot is held at 0.5, above the threshold of 0.1, so the first part counts the left
    // foot alone.
    right->set_position(OE::Vector3(0.0f, 0.5f, 0.0f));
    std::vector<OE::AudioSource*> played;
    // Puts the left foot at a height and runs the footstep check once per frame. The source field
    // is cleared before each call, so a non-null value afterwards means that this very call played
    // a sound.
    auto at = [&](float height, int frames) {
        foot->set_position(OE::Vector3(0.0f, height, 0.0f));
        for (int i = 0; i < frames; ++i)
        {
            data->m_FootSound->m_AudioSource = nullptr;
            m_Manager->DoFootsteps();
            if (data->m_FootSound->m_AudioSource != nullptr)
                played.push_back(data->m_FootSound->m_AudioSource);
        }
    };
    // Seeded after Step, so random numbers drawn during the start do not count in the comparison
    // at the end.
    OE::Random::set_seed(7);
    at(0.05f, 3);
    EXPECT_EQ(played.size(), 1u);
    at(0.5f, 2);
    at(0.0f, 2);
    EXPECT_EQ(played.size(), 2u);

    auto playing = [&] {
        int count = 0;
        for (int32_t i = 0; i < pool->m_AudiosSourceStack->get_Count(); ++i)
            count += (*pool->m_AudiosSourceStack)[i]->get_isPlaying() ? 1 : 0;
        return count;
    };
    // Silences the earlier steps, then lifts both feet and runs one check so that both are
    // recorded as up; otherwise the landing below would not count as new.
    for (OE::AudioSource* source : played)
        source->Stop();
    foot->set_position(OE::Vector3(0.0f, 0.5f, 0.0f));
    right->set_position(OE::Vector3(0.0f, 0.5f, 0.0f));
    m_Manager->DoFootsteps();
    ASSERT_EQ(playing(), 0);
    foot->set_position(OE::Vector3());
    right->set_position(OE::Vector3());
    m_Manager->DoFootsteps();
    EXPECT_EQ(playing(), 1) << "both feet down in one frame";
    m_Manager->DoFootsteps();
    EXPECT_EQ(playing(), 1) << "and resting";
    const float after = OE::Random::get_value();
    OE::Random::set_seed(7);
    // Replays the draws since the seed: one for each of the left foot's two landings and two for
    // the landing of both feet, 4 in all. Range(0, 1) yields only 0 but still uses up a number, so
    // an equal next value proves the count.
    for (int step = 0; step < 4; ++step)
        OE::Random::Range(0, 1);
    EXPECT_EQ(after, OE::Random::get_value());
}

// The character window shows the cutscene camera's view in its own texture, centred as asked; closing it puts the
// camera back to the screen and gives the texture up, and a second close has nothing left to give up.
TEST_F(CharacterManagerTest, TheCharacterWindowRendersTheCutsceneCamera)
{
    OE::Camera* camera = nullptr;
    // AddCutscenes fills in the camera pointer through its argument; the camera's object starts
    // inactive, which makes its activation by the window visible.
    Game::CutsceneManager* cutscenes = AddCutscenes(camera);
    ASSERT_FALSE(camera->get_gameObject()->get_activeSelf());

    OE::RenderTexture* window = m_Manager->OpenCharacterRenderWindow(OE::Vector2(12.0f, -4.0f));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->get_name()->ToUtf8(), "Window Render Texture");
    EXPECT_EQ(window->get_width(), 512);
    EXPECT_EQ(m_Manager->m_WindowRenderTexture, window);
    EXPECT_TRUE(camera->get_gameObject()->get_activeSelf());
    EXPECT_EQ(camera->get_targetTexture(), window);
    EXPECT_EQ(cutscenes->get_CameraCenterFlocalPosition().x, 12.0f);
    EXPECT_EQ(cutscenes->get_CameraCenterFlocalPosition().y, -4.0f);

    m_Manager->CloseCharacterRenderWindow();
    // From here on the local window pointer is not used again, because closing has given the
    // texture up.
    EXPECT_EQ(m_Manager->m_WindowRenderTexture, nullptr);
    EXPECT_EQ(camera->get_targetTexture(), nullptr);
    EXPECT_FALSE(camera->get_gameObject()->get_activeSelf());
    m_Manager->CloseCharacterRenderWindow();
    EXPECT_EQ(m_Manager->m_WindowRenderTexture, nullptr);
}

}
