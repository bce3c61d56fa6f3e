/*
 * Mirrors the shared GameplayCapture service onto two scene objects, a sharing dialog and a
 * player. Awake registers a presenter through which the service drives Present; Present switches
 * the objects and texts, and while the player is up Update looks for a new frame through
 * ShowPlayerFrame. Frames are told apart by serial: m_ShownSerial holds the last one handled. The
 * buttons only call the service, which stays the owner of what is shown.
 */
#include "Game/Screens/GameplayVideoScreens.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/Services/GameplayCapture.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Texture.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UITexture.h"

#include <string>

namespace Game
{

namespace
{
System::String* Text(const std::string& text)
{
    return System::String::New(text);
}

// An object for which op_Implicit is false is skipped, so a screen with an unassigned part still
// shows its other parts.
void Show(OrrinEngine::GameObject* object, bool shown)
{
    if (OrrinEngine::Object::op_Implicit(object))
        object->SetActive(shown);
}
}

void GameplayVideoScreens::Awake()
{
    SingletonScriptBehaviour<GameplayVideoScreens>::Awake();
    // The service finds the screens when it shows one: they may be gone by then.
    GameplayCapture::Shared().SetPresenter([](GameplayCapture::Screen screen) {
        if (GameplayVideoScreens* screens = get_Instance())
            screens->Present(int32_t(screen));
    });
    // The presenter reports later changes; this call catches up with a screen the service chose
    // before Awake ran.
    Present(int32_t(GameplayCapture::Shared().GetShownScreen()));
}

// Both objects are set on each call, so they are never switched on together, and 0 or an unknown
// value hides both.
void GameplayVideoScreens::Present(int32_t screen)
{
    const GameplayCapture& service = GameplayCapture::Shared();
    Show(m_SharingDialog.Get(), screen == int32_t(GameplayCapture::Screen::SharingDialog));
    Show(m_Player.Get(), screen == int32_t(GameplayCapture::Screen::Player));
    // Both labels take the same message whichever screen is up, so neither keeps an older text for
    // its next showing.
    if (OrrinEngine::Object::op_Implicit(m_DialogMessage.Get()))
        m_DialogMessage->set_text(Text(service.GetMessage()));
    if (OrrinEngine::Object::op_Implicit(m_PlayerMessage.Get()))
        m_PlayerMessage->set_text(Text(service.GetMessage()));
    // Makes the current frame count as new for the ShowPlayerFrame call below, even if it was
    // drawn before the player was last closed. A serial of 0 would still count as shown.
    m_ShownSerial = 0;
    // Without a recording the player shows only why.
    if (OrrinEngine::Object::op_Implicit(m_PlayerPicture.Get()))
        Show(m_PlayerPicture->get_gameObject().Get(), service.PlayerFrameCount() > 0);
    if (screen == int32_t(GameplayCapture::Screen::Player))
        ShowPlayerFrame();
}

void GameplayVideoScreens::Update()
{
    if (GameplayCapture::Shared().GetShownScreen() == GameplayCapture::Screen::Player)
        ShowPlayerFrame();
}

// Updates the counter, checks the frame's size, then copies its RGB bytes through m_Pixels into a
// texture that is reused from frame to frame.
void GameplayVideoScreens::ShowPlayerFrame()
{
    const GameplayCapture& service = GameplayCapture::Shared();
    if (service.PlayerFrameSerial() == m_ShownSerial)
        return;
    // Recorded before the checks below, so a frame that fails them is not tried again until the
    // serial changes or Present clears it.
    m_ShownSerial = service.PlayerFrameSerial();
    const int32_t w = int32_t(service.PlayerWidth()), h = int32_t(service.PlayerHeight());
    // The index counts from zero: index 0 of 30 frames reads "Frame 1 of 30". Without frames the
    // label is emptied.
    if (OrrinEngine::Object::op_Implicit(m_PlayerCounter.Get()))
        m_PlayerCounter->set_text(Text(service.PlayerFrameCount() == 0
                                           ? std::string()
                                           : "Frame " + std::to_string(service.PlayerFrameIndex() + 1) + " of " +
                                                 std::to_string(service.PlayerFrameCount())));
    const std::vector<uint8_t>& rgb = service.PlayerFrame();
    // The copy below reads three bytes a pixel without checking bounds, so the buffer must fit
    // exactly: 4 by 2 pixels need 24 bytes. On a mismatch the previous picture stays.
    if (w == 0 || h == 0 || rgb.size() != size_t(w) * size_t(h) * 3 ||
        !OrrinEngine::Object::op_Implicit(m_PlayerPicture.Get()))
        return;
    // The texture and the pixel array are replaced together. Only the texture's size is compared,
    // so m_Pixels must not be resized anywhere else.
    if (!OrrinEngine::Object::op_Implicit(m_Frame.Get()) || m_Frame->get_width() != w || m_Frame->get_height() != h)
    {
        m_Frame = ScriptRuntime::New<OrrinEngine::Texture2D>(w, h, OrrinEngine::TextureFormat::RGB24, false);
        m_Frame->set_wrapMode(OrrinEngine::TextureWrapMode::Clamp);
        m_Frame->set_hideFlags(OrrinEngine::HideFlags::HideAndDontSave);
        m_Pixels = ScriptRuntime::ArrayOf<OrrinEngine::Color>::New(w * h);
    }
    // The texture's first row is the picture's bottom one.
    OrrinEngine::Color* out = m_Pixels->begin();
    // For a 4 by 2 picture, y = 1 comes first and reads from byte 12 into the first four pixels,
    // then y = 0 reads from byte 0. A byte of 255 becomes 1.0.
    for (int32_t y = h - 1; y >= 0; --y)
    {
        const uint8_t* p = rgb.data() + size_t(y) * size_t(w) * 3;
        for (int32_t x = 0; x < w; ++x, p += 3)
            *out++ = OrrinEngine::Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f);
    }
    m_Frame->SetPixels(m_Pixels.Get());
    m_Frame->Apply(false, false);
    m_PlayerPicture->TextureSetMainTexture(m_Frame.Get());
}

// Reads the message again after sharing, so the open dialog shows the outcome whether or not the
// service calls the presenter.
void GameplayVideoScreens::ShareButton()
{
    GameplayCapture& service = GameplayCapture::Shared();
    service.Share();
    if (OrrinEngine::Object::op_Implicit(m_DialogMessage.Get()))
        m_DialogMessage->set_text(Text(service.GetMessage()));
}

// Hides nothing itself: the objects change when the service answers through the presenter set in
// Awake.
void GameplayVideoScreens::CloseButton()
{
    GameplayCapture::Shared().CloseScreen();
}

}

SCRIPT_DEFINE_CLASS(Game::GameplayVideoScreens, Game::SingletonBehaviourBase, "", "GameplayVideoScreens",
                    Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_SINGLETON_MEMBERS();
    SCRIPT_FIELD(m_SharingDialog);
    SCRIPT_FIELD(m_Player);
    SCRIPT_FIELD(m_DialogMessage);
    SCRIPT_FIELD(m_PlayerMessage);
    SCRIPT_FIELD(m_PlayerCounter);
    SCRIPT_FIELD(m_PlayerPicture);
    // These three are run-time state rebuilt from the service's frames, so they are kept out of
    // the serialized scene.
    SCRIPT_FIELD(m_Frame, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Pixels, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_ShownSerial, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(Present);
    SCRIPT_METHOD(ShareButton);
    SCRIPT_METHOD(CloseButton);
}
