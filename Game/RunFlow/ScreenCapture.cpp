/*
 * Renders a camera on demand into a temporary render texture and reads the pixels back into a
 * Texture2D. The two public captures prepare the scene, one through the blur effect and the other
 * through the UI root, then both go through DoCapture and undo their preparation. A caller must
 * take the returned pointer, because a new texture is made when none is passed in.
 */
#include "Game/RunFlow/ScreenCapture.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Rect.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/Texture.h"

namespace Game
{

using ScriptRuntime::Literal;

OrrinEngine::Texture2D* ScreenCapture::CaptureScreenshot(OrrinEngine::Camera* camera, int32_t size,
                                                         OrrinEngine::Texture2D* texture, bool blur)
{
    const bool withBlur = OrrinEngine::Object::op_Implicit(m_BlurEffect);
    if (withBlur)
        m_BlurEffect->set_enabled(blur);
    texture = DoCapture(camera, texture, size);
    // The effect is left off whatever its state was before the call; it is not restored.
    if (withBlur)
        m_BlurEffect->set_enabled(false);
    return texture;
}

OrrinEngine::Texture2D* ScreenCapture::CaptureScreenshotUI(OrrinEngine::Camera* camera, OrrinEngine::Component* uiRoot,
                                                           int32_t size, OrrinEngine::Texture2D* texture)
{
    OrrinEngine::GameObject* root = uiRoot->get_gameObject();
    root->SetActive(true);
    // The render below comes before the next frame, so the widgets' frame steps are sent by hand,
    // in their usual order.
    for (const char* step : {"Start", "Update", "LateUpdate"})
        root->BroadcastMessage(System::String::New(step), nullptr, OrrinEngine::SendMessageOptions::RequireReceiver);
    texture = DoCapture(camera, texture, size);
    root->SetActive(false);
    return texture;
}

OrrinEngine::Texture2D* ScreenCapture::DoCapture(OrrinEngine::Camera* camera, OrrinEngine::Texture2D* texture,
                                                 int32_t size)
{
    OrrinEngine::GameObject* cameraObject = camera->get_gameObject();
    const bool wasActive = cameraObject->get_activeSelf();
    cameraObject->SetActive(true);
    // An existing texture decides the size: asking for 512 with a texture 256 wide renders 256 by
    // 256.
    if (!OrrinEngine::Object::op_Implicit(texture))
        texture = ScriptRuntime::New<OrrinEngine::Texture2D>(size, size, OrrinEngine::TextureFormat::ARGB32, false);
    else
        size = texture->get_width();
    OrrinEngine::RenderTexture* target = OrrinEngine::RenderTexture::GetTemporary(size, size, 16);
    if (target == nullptr)
    {
        // Without a target the camera's active flag is still put back, and the texture returned
        // holds no new picture.
        cameraObject->SetActive(wasActive);
        return texture;
    }
    OrrinEngine::RenderTexture* previous = OrrinEngine::RenderTexture::get_active();
    // ReadPixels copies from the active render texture, so the target must stay active until the
    // copy is done. It is released only after the camera and the active slot have let go of it.
    OrrinEngine::RenderTexture::set_active(target);
    camera->set_targetTexture(target);
    camera->Render();
    texture->ReadPixels(OrrinEngine::Rect(0.0f, 0.0f, float(size), float(size)), 0, 0);
    texture->Apply();
    texture->set_name(Literal<"ScreenCapture">());
    OrrinEngine::RenderTexture::set_active(previous);
    camera->set_targetTexture(nullptr);
    OrrinEngine::RenderTexture::ReleaseTemporary(target);
    cameraObject->SetActive(wasActive);
    return texture;
}

}

SCRIPT_DEFINE_CLASS(Game::ScreenCapture, Game::SingletonBehaviourBase, "", "ScreenCapture", Game::GetScriptImage)
{
    SCRIPT_SINGLETON_MEMBERS();
    SCRIPT_FIELD(m_BlurEffect);
    SCRIPT_METHOD(CaptureScreenshot);
    SCRIPT_METHOD(CaptureScreenshotUI);
    SCRIPT_METHOD(DoCapture);
}
