/*
 * Steps through a fixed run of avatar changes and writes each composed texture to disk as a PNG.
 * Work is spread over frames: a key press makes Step apply one change through TakeStep and request
 * a new texture, and later Updates call Save until that texture turns up. The file name in
 * m_Pending links the two halves, and while it is set no new step starts.
 */
#include "Game/Developer/AvatarTextureProbe.h"

#include "Game/GameImage.h"
#include "Game/RunFlow/CharacterManager.h"
#include "Game/Shared/GameLog.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/File.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Behaviours/DeveloperOnly.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/Input.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

using ScriptRuntime::Literal;
using System::String;

namespace
{
// The face pictures as the animations ask for them (picture n as n / 10 on the face bone), applied as the
// manager applies a change that has held for a frame.
void ProbeFace(CharacterManager* manager, float eyes, float mouth)
{
    // The scale is the channel the face pictures travel on: y carries the mouth and z the eyes, so
    // eyes 0.2 and mouth 0.1 ask for eye picture 2 and mouth picture 1. The long blink timer keeps
    // a blink from replacing the eyes that were asked for.
    OrrinEngine::Transform* face = manager->m_FaceBoneTransform;
    if (!OrrinEngine::Object::op_Implicit(face))
        return;
    manager->m_Blink = false;
    manager->m_BlinkTimer = 1.0e6f;
    face->set_localScale(OrrinEngine::Vector3(1.0f, mouth, eyes));
    // Called twice because a change must hold for a frame: the first look notices the new scale,
    // the second finds it unchanged and applies it.
    manager->DetectFaceChange();
    manager->DetectFaceChange();
}
}

void AvatarTextureProbe::Update()
{
    // Saving comes first, so a texture that is ready frees the probe for a key press in the same
    // frame. While the texture is still awaited, a press is dropped by Step.
    if (m_Pending != nullptr)
        Save();
    if (OrrinEngine::Input::GetKeyDown(Literal<"f8">()))
        Step();
}

void AvatarTextureProbe::Step()
{
    CharacterManager* manager = CharacterManager::get_Instance();
    if (manager == nullptr || m_Pending != nullptr)
        return;
    // A null label means the list is used up; m_Step then stays put, so further presses only log
    // the message again.
    String* label = TakeStep(m_Step);
    if (label == nullptr)
    {
        Game::GameLog(Literal<"AvatarTextureProbe: no more steps">());
        return;
    }
    // Pads to two digits so the files sort in step order: step 0 gives "00-outfit.png", step 12
    // starts with "12-".
    m_Pending = String::Format(Literal<"{0}{1}-{2}.png">(), m_Step < 10 ? Literal<"0">() : String::GetEmpty(),
                               ScriptRuntime::Box(m_Step), label);
    ++m_Step;
    // The old texture is dropped so that Save can take any texture it finds here as the one for
    // this step.
    manager->m_Texture = nullptr;
    manager->m_StoreRenderAvatar = true;
}

String* AvatarTextureProbe::TakeStep(int32_t step)
{
    CharacterManager* manager = CharacterManager::get_Instance();
    // The shorter array sets the number of swaps, so an unpaired entry is ignored. With three
    // segments and two items, steps 1 and 2 change items, 3 to 5 are eyes, mouth and blink, and 6
    // returns null.
    const int32_t swaps = segments != nullptr && items != nullptr
                              ? (segments->get_Length() < items->get_Length() ? segments->get_Length() : items->get_Length())
                              : 0;
    if (step == 0)
    {
        if (manager->m_CharacterIndex != character)
            manager->InitCharacter(character, true);
        manager->m_FaceChangeEnabled = false;
        ProbeFace(manager, 0.1f, 0.1f);
        return Literal<"outfit">();
    }
    if (step <= swaps)
    {
        manager->ChangeItem((*segments)[step - 1], (*items)[step - 1]);
        return (*segments)[step - 1];
    }
    switch (step - swaps)
    {
    case 1: ProbeFace(manager, 0.2f, 0.1f); return Literal<"eyes">();
    case 2: ProbeFace(manager, 0.2f, 0.2f); return Literal<"mouth">();
    case 3:
        // The blink timer runs out on the next look.
        manager->m_Blink = false;
        manager->m_BlinkTimer = 0.0f;
        manager->DetectFaceChange();
        return Literal<"blink">();
    default: return nullptr;
    }
}

void AvatarTextureProbe::Save()
{
    CharacterManager* manager = CharacterManager::get_Instance();
    if (manager == nullptr)
    {
        m_Pending = nullptr;
        return;
    }
    // No texture yet: the name is kept, so the next Update tries again.
    OrrinEngine::Texture2D* texture = manager->m_Texture;
    if (!OrrinEngine::Object::op_Implicit(texture))
        return;
    String* folder = System::IO::Path::Combine(OrrinEngine::Application::get_persistentDataPath(),
                                               Literal<"AvatarTexture">());
    System::IO::Directory::CreateDirectory(folder);
    System::IO::File::WriteAllBytes(System::IO::Path::Combine(folder, m_Pending), texture->EncodeToPNG());
    Game::GameLog(String::Format(Literal<"AvatarTextureProbe: saved AvatarTexture/{0}, {1}x{2}">(), m_Pending,
                                 ScriptRuntime::Box(texture->get_width()), ScriptRuntime::Box(texture->get_height())));
    m_Pending = nullptr;
}

}

SCRIPT_DEFINE_CLASS(Game::AvatarTextureProbe, OrrinEngine::ScriptBehaviour, "", "AvatarTextureProbe",
                    Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::DeveloperOnly>();
    SCRIPT_FIELD(character);
    SCRIPT_FIELD(segments);
    SCRIPT_FIELD(items);
    // Registered so the collector sees the pending name and the class's layout is complete.
    SCRIPT_FIELD(m_Step, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Requested, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Pending, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(Step);
}
