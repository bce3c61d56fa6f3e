#include "Game/RunFlow/ScreenCapture.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Rect.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/Texture.h"

namespace Game
{

using ScriptRuntime::Literal;
using ScriptRuntime::Ref;

namespace
{
bool ScreenCaptureExists(OrrinEngine::Object* object)
{
    return OrrinEngine::Object::op_Implicit(object);
}
}

OrrinEngine::Texture2D* ScreenCapture::CaptureScreenshot(OrrinEngine::Camera* camera, int32_t size,
                                                         OrrinEngine::Texture2D* texture, bool blur)
{
    if (ScreenCaptureExists(m_BlurEffect))
        m_BlurEffect->set_enabled(blur);
    Ref<OrrinEngine::Texture2D> result = DoCapture(camera, texture, size);
    if (ScreenCaptureExists(m_BlurEffect))
        m_BlurEffect->set_enabled(false);
    return result.Get();
}

OrrinEngine::Texture2D* ScreenCapture::CaptureScreenshotUI(OrrinEngine::Camera* camera, OrrinEngine::Component* uiRoot,
                                                           int32_t size, OrrinEngine::Texture2D* texture)
{
    if (!ScreenCaptureExists(uiRoot))
        return DoCapture(camera, texture, size);
    Ref<OrrinEngine::GameObject> root = uiRoot->get_gameObject();
    root->SetActive(true);
    root->BroadcastMessage(Literal<"Start">());
    root->BroadcastMessage(Literal<"Update">());
    root->BroadcastMessage(Literal<"LateUpdate">());
    Ref<OrrinEngine::Texture2D> result = DoCapture(camera, texture, size);
    root->SetActive(false);
    return result.Get();
}

OrrinEngine::Texture2D* ScreenCapture::DoCapture(OrrinEngine::Camera* camera, OrrinEngine::Texture2D* texture,
                                                 int32_t size)
{
    if (!ScreenCaptureExists(camera))
        return texture;
    Ref<OrrinEngine::GameObject> cameraObject = camera->get_gameObject();
    const bool wasActive = cameraObject->get_activeSelf();
    cameraObject->SetActive(true);
    Ref<OrrinEngine::Texture2D> target = texture;
    if (!ScreenCaptureExists(target.Get()))
        target = ScriptRuntime::New<OrrinEngine::Texture2D>(size, size, OrrinEngine::TextureFormat::ARGB32, false);
    else
        size = target->get_width();
    Ref<OrrinEngine::RenderTexture> temporary = OrrinEngine::RenderTexture::GetTemporary(size, size, 16);
    Ref<OrrinEngine::RenderTexture> previous = OrrinEngine::RenderTexture::get_active();
    if (temporary.Get())
    {
        OrrinEngine::RenderTexture::set_active(temporary.Get());
        camera->set_targetTexture(temporary.Get());
        camera->Render();
        target->ReadPixels(OrrinEngine::Rect{0.0f, 0.0f, float(size), float(size)}, 0, 0);
        target->Apply();
    }
    target->set_name(Literal<"ScreenCapture">());
    OrrinEngine::RenderTexture::set_active(previous.Get());
    camera->set_targetTexture(nullptr);
    if (temporary.Get())
        OrrinEngine::RenderTexture::ReleaseTemporary(temporary.Get());
    cameraObject->SetActive(wasActive);
    return target.Get();
}

}

SCRIPT_DEFINE_CLASS(Game::ScreenCapture, Game::SingletonBehaviourBase, "", "ScreenCapture", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_SINGLETON_MEMBERS();
    SCRIPT_FIELD(m_BlurEffect);
    SCRIPT_METHOD(CaptureScreenshot);
    SCRIPT_METHOD(CaptureScreenshotUI);
    SCRIPT_METHOD(DoCapture);
}
