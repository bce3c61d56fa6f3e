/*
 * Turns the pose of the face bone and the feet into pictures, head meshes and step sounds, and
 * renders the avatar texture when something asked for it. LateUpdate drives it: footsteps or the
 * shadow first, then DetectFaceChange, then at most one avatar render. The face code doesn't
 * render by itself; it changes a material and raises m_RenderAvatar, which LateUpdate answers in
 * the same frame because it tests the flag last. An eye or mouth index of -1 means that no picture
 * is pending. The render window for cutscenes is separate and has its own texture.
 */
#include "Game/RunFlow/CharacterManager.h"

#include "Game/Backend/KelnetClient/StoreMessages.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/RunState.h"
#include "Game/RunFlow/GrumHero.h"
#include "Game/RunFlow/AudioPool.h"
#include "Game/RunFlow/CutsceneManager.h"
#include "Game/Shared/AudioPoolClip.h"
#include "Game/Shared/Extensions/ZERudid.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Services/Random.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

#include <cmath>

// The character's per-frame work: face pictures and blinks, footsteps, the shadow outside the run and the
// avatar render requests.

namespace Game
{

using OrrinEngine::GameObject;
using OrrinEngine::Vector3;

namespace
{

// Scales count pictures from 1 and the arrays from 0: 0.3 gives 3 - 1 = 2, and a scale of 0 gives
// -1, clamped to 0. Values past the last picture stay on the last one. A null or empty array also
// yields 0, so callers still check the length before they index.
int32_t FacePictureIndex(float value, ScriptRuntime::ArrayOf<OrrinEngine::Texture2D*>* pictures)
{
    const int32_t count = pictures != nullptr ? pictures->get_Length() : 0;
    return OrrinEngine::Mathf::Clamp(OrrinEngine::Mathf::RoundToInt(value * 10.0f) - 1, 0,
                                     count > 0 ? count - 1 : 0);
}

void FaceSetPicture(ScriptRuntime::ArrayOf<OrrinEngine::Material*>* materials, int32_t material,
                    OrrinEngine::Texture* picture)
{
    if (materials != nullptr && material < materials->get_Length() && ObjectAlive((*materials)[material]))
        (*materials)[material]->set_mainTexture(picture);
}
}

// Only queues the pictures; they show at the next DetectFaceChange. Storing the scale as the old
// one makes a bone that already has this scale count as steady there, so the queued pictures are
// applied at once. A bone at another scale replaces them with its own.
void CharacterManager::ChangeFace(Vector3 scale)
{
    if (m_CurrentCharacter == nullptr)
        return;
    m_EyeIndex = FacePictureIndex(scale.z, m_CurrentCharacter->m_EyeTexture);
    m_MouthIndex = FacePictureIndex(scale.y, m_CurrentCharacter->m_MouthTexture);
    m_OldFaceBoneScale = scale;
}

void CharacterManager::ApplyEyes(const Vector3& scale)
{
    ScriptRuntime::ArrayOf<OrrinEngine::Texture2D*>* eyes = m_CurrentCharacter->m_EyeTexture;
    // A picture is taken when the scale has settled, not while it moves. Pictures lie 0.1 apart,
    // so a change below 0.01 since the last frame counts as standing still. A jump from 0.1 to 0.3
    // queues index 2 in that frame, and the next steady frame shows it.
    if (std::fabs(scale.z - m_OldFaceBoneScale.z) < 0.01f)
    {
        // During a blink the pending index stays queued, so the new expression appears when the
        // eyes open.
        if (!m_Blink && m_EyeIndex >= 0)
        {
            if (eyes != nullptr && m_EyeIndex < eyes->get_Length())
                FaceSetPicture(m_SegmentMaterial, 1, (*eyes)[m_EyeIndex]);
            // Kept so that DetectFaceChange can bring this picture back after a blink.
            m_OldEyeIndex = m_EyeIndex;
            m_EyeIndex = -1;
            m_RenderAvatar = true;
        }
    }
    else
        m_EyeIndex = FacePictureIndex(scale.z, eyes);
}

void CharacterManager::ApplyMouth(const Vector3& scale)
{
    ScriptRuntime::ArrayOf<OrrinEngine::Texture2D*>* mouths = m_CurrentCharacter->m_MouthTexture;
    if (std::fabs(scale.y - m_OldFaceBoneScale.y) < 0.01f)
    {
        if (m_MouthIndex >= 0)
        {
            // A pending index past the pictures is dropped without a picture change.
            if (mouths != nullptr && m_MouthIndex < mouths->get_Length())
            {
                FaceSetPicture(m_SegmentMaterial, 2, (*mouths)[m_MouthIndex]);
                if (m_CurrentCharacter->m_UpdatedFace == eFaceRenderType::Mesh && m_HeadMeshes != nullptr)
                {
                    const int32_t count = m_HeadMeshes->get_Count();
                    // The old mesh goes off before the new one comes on. When both indices are
                    // equal the mesh ends up visible; the other order would hide it.
                    if (m_OldMouthIndex >= 0 && m_OldMouthIndex < count &&
                        ObjectAlive((*m_HeadMeshes)[m_OldMouthIndex]))
                        (*m_HeadMeshes)[m_OldMouthIndex]->SetActive(false);
                    if (m_MouthIndex < count && ObjectAlive((*m_HeadMeshes)[m_MouthIndex]))
                        (*m_HeadMeshes)[m_MouthIndex]->SetActive(true);
                }
            }
            m_OldMouthIndex = m_MouthIndex;
            m_MouthIndex = -1;
            m_RenderAvatar = true;
        }
    }
    else
        m_MouthIndex = FacePictureIndex(scale.y, mouths);
}

// m_BlinkTimer starts at 0 with m_Blink false, so the first call begins a blink. From then on
// closed and open phases alternate, each with a random length from the character's own range.
void CharacterManager::DetectFaceChange()
{
    if (m_CurrentCharacter == nullptr || !ObjectAlive(m_FaceBoneTransform))
        return;
    CharacterData* data = m_CurrentCharacter;
    m_BlinkTimer -= OrrinEngine::Time::get_deltaTime();
    if (m_BlinkTimer <= 0.0f)
    {
        m_Blink = !m_Blink;
        if (m_Blink)
        {
            m_BlinkTimer = OrrinEngine::Random::Range(data->m_EyesBlinkMin, data->m_EyesBlinkMax);
            // Eye picture 0 serves as the blink picture. m_EyeIndex and m_OldEyeIndex are left
            // alone, as they hold what to show afterwards.
            if (data->m_EyeTexture != nullptr && data->m_EyeTexture->get_Length() > 0)
                FaceSetPicture(m_SegmentMaterial, 1, (*data->m_EyeTexture)[0]);
            m_RenderAvatar = true;
        }
        else
        {
            m_BlinkTimer = OrrinEngine::Random::Range(data->m_EyesOpenMin, data->m_EyesOpenMax);
            // An expression that was queued during the blink wins over the one shown before it.
            if (m_EyeIndex < 0)
                m_EyeIndex = m_OldEyeIndex;
        }
    }
    const Vector3 scale = m_FaceBoneTransform->get_localScale();
    ApplyEyes(scale);
    ApplyMouth(scale);
    // Stored after both checks, since eyes and mouth each compare with the previous frame's scale.
    m_OldFaceBoneScale = scale;
}

// Reports the moment of contact, not the contact itself: with a threshold of 0.1, heights of 0.15,
// 0.08, 0.05 and 0.12 return true just for 0.08, and the last one arms the foot again. Without a
// foot or floor the flag keeps its value.
bool CharacterManager::UpdateFoot(OrrinEngine::Transform* foot, bool& down)
{
    if (!ObjectAlive(foot) || !ObjectAlive(m_Floor))
        return false;
    const float height = foot->get_position().y - m_Floor->get_position().y;
    const float threshold = m_CurrentCharacter != nullptr ? m_CurrentCharacter->m_FoostepThreshold : 0.0f;
    if (height >= threshold)
    {
        down = false;
        return false;
    }
    if (down)
        return false;
    down = true;
    return true;
}

void CharacterManager::DoFootsteps()
{
    // Both feet down in one frame (a landing, the end of a roll) are one step: two clips at once sound doubled.
    const bool left = UpdateFoot(m_LeftFootBoneTransform, m_LeftFootDown);
    // Both feet are updated before any test, so their down flags stay current even when the
    // character has no step sound.
    const bool right = UpdateFoot(m_RightFootBoneTransform, m_RightFootDown);
    AudioPoolRandomClip* step = m_CurrentCharacter != nullptr ? m_CurrentCharacter->m_FootSound : nullptr;
    if (step == nullptr || !(left || right))
        return;
    step->PlayClip(1.0f);
    // The second foot still draws its clip: the game's random numbers lay out the track too, and a step's sound
    // must not move them.
    if (left && right && step->m_Clips != nullptr && step->m_Clips->get_Length() > 0)
        OrrinEngine::Random::Range(0, step->m_Clips->get_Length());
}

void CharacterManager::ResetShadow()
{
    GrumHero* hero = GrumHero::Live();
    if (hero == nullptr)
        return;
    if (ObjectAlive(hero->get_FloorTransform()))
    {
        hero->get_FloorTransform()->get_gameObject()->SetActive(true);
        hero->get_FloorTransform()->set_rotation(OrrinEngine::Quaternion::get_identity());
    }
    // The height set here lasts: outside the run LateUpdate overwrites x and z but keeps y.
    if (ObjectAlive(hero->get_GrumTransform()))
        m_ShadowPos = hero->get_GrumTransform()->get_position();
}

// The UV layout and the camera are on just for this one explicit render, so neither shows up in
// the normal frame.
void CharacterManager::RenderAvatar()
{
    GameObject* layout = m_CurrentCharacter != nullptr ? m_CurrentCharacter->m_UVRefrence : nullptr;
    if (ObjectAlive(layout))
        layout->SetActive(true);
    if (ObjectAlive(m_AvatarCamera))
    {
        m_AvatarCamera->set_enabled(true);
        m_AvatarCamera->Render();
        m_AvatarCamera->set_enabled(false);
    }
    if (ObjectAlive(layout))
        layout->SetActive(false);
}

void CharacterManager::StoreRenderTexture()
{
    if (ObjectAlive(m_RenderTexture))
        m_Texture = ZERudid::RenderTextureToTexture2D(m_RenderTexture);
}

OrrinEngine::RenderTexture* CharacterManager::OpenCharacterRenderWindow(OrrinEngine::Vector2 centre)
{
    CutsceneManager* cutscenes = CutsceneManager::get_Instance();
    if (cutscenes != nullptr)
        cutscenes->StopCutscene();
    // A size of 0 skips the replacement, and whatever m_WindowRenderTexture already holds is used,
    // which may be null.
    if (const int32_t size = AvatarTextureSize(); size > 0)
    {
        // A window opened again replaces its texture: the old one goes back to the device first.
        if (ObjectAlive(m_WindowRenderTexture))
            m_WindowRenderTexture->Release();
        m_WindowRenderTexture = ScriptRuntime::New<OrrinEngine::RenderTexture>(size, size, 16);
    }
    if (ObjectAlive(m_WindowRenderTexture))
    {
        m_WindowRenderTexture->Create();
        m_WindowRenderTexture->set_name(ScriptRuntime::Literal<"Window Render Texture">());
    }
    if (cutscenes != nullptr)
    {
        cutscenes->set_CutsceneCameraGameObject(true);
        if (ObjectAlive(cutscenes->get_CutsceneCamera()))
            cutscenes->get_CutsceneCamera()->set_targetTexture(m_WindowRenderTexture);
        cutscenes->set_CameraCenterFlocalPosition(centre);
    }
    return m_WindowRenderTexture;
}

void CharacterManager::CloseCharacterRenderWindow()
{
    if (CutsceneManager* cutscenes = CutsceneManager::get_Instance())
        cutscenes->StopCutscene();
    if (ObjectAlive(m_WindowRenderTexture))
    {
        m_WindowRenderTexture->Release();
        // Dropping the reference makes a second close skip the release.
        m_WindowRenderTexture = nullptr;
    }
}

void CharacterManager::LateUpdate()
{
    IRunState* game = GetRunState();
    GrumHero* hero = GrumHero::Live();
    if (game != nullptr && game->State() == GameControllerState::Endless)
        DoFootsteps();
    else if (ObjectAlive(m_ShadowBone))
    {
        const Vector3 bone = m_ShadowBone->get_position();
        // Only x and z follow the bone, so the shadow doesn't rise when the character does.
        m_ShadowPos.x = bone.x;
        m_ShadowPos.z = bone.z;
        if (hero != nullptr && ObjectAlive(hero->get_FloorTransform()))
            hero->get_FloorTransform()->set_position(m_ShadowPos);
    }
    if (m_FaceChangeEnabled && ObjectAlive(m_FaceBoneTransform))
        DetectFaceChange();
    // A store request forces a render even without a face change, because StoreRenderTexture
    // copies what m_RenderTexture holds at that moment.
    if (m_RenderAvatar || m_StoreRenderAvatar)
    {
        m_RenderAvatar = false;
        RenderAvatar();
        if (m_StoreRenderAvatar)
        {
            m_StoreRenderAvatar = false;
            StoreRenderTexture();
        }
    }
}

}
