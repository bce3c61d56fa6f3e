/*
 * Runs a permission window from placement to reply. Start loads the icon and centres the
 * rectangle, so it has to run before the first OnGUI. Each OnGUI swaps in a freshly built skin,
 * opens the window with DoUserAuthorizationDialog as its body and then puts the former skin back.
 * The body reads the request mode on every call, chooses the text from it and replies through
 * Application when a button reports a click.
 */
#include "ScriptApi/GUI/UserAuthorizationDialog.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Coroutines/Resources.h"
#include "ScriptApi/GUI/GUI.h"
#include "ScriptApi/GUI/GUILayout.h"
#include "ScriptApi/GUI/GUISkin.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/Screen.h"

namespace OrrinEngine
{

namespace
{
// The lookup returns a general engine object, so it is converted through the script object base to
// the Texture2D that set_background takes.
Texture2D* BuiltinTexture(const char* name)
{
    Object* resource = Resources::GetBuiltinResource(ScriptRuntime::TypeObjectOf<Texture2D>(), System::String::New(name));
    return ScriptRuntime::As<Texture2D>(reinterpret_cast<System::Object*>(resource));
}

// Writes into an offset a style already has. Borders go this way because GUIStyle has no border
// setter: get_border gives a view, so the numbers land in the style's own record.
void SetOffset(RectOffset* offset, int32_t left, int32_t right, int32_t top, int32_t bottom)
{
    offset->set_left(left);
    offset->set_right(right);
    offset->set_top(top);
    offset->set_bottom(bottom);
}

// Makes a temporary for set_margin and set_padding, which copy its four values, so no style holds
// on to it.
RectOffset* NewOffset(int32_t left, int32_t right, int32_t top, int32_t bottom)
{
    return ScriptRuntime::New<RectOffset>(left, right, top, bottom);
}

const Color kDialogText(0.9f, 0.9f, 0.9f, 1);
// Used both as bright text and as the background tint the window body sets before its buttons; a
// change here alters both.
const Color kDialogWhite(1, 1, 1, 1);

// The dialog's own look, made anew for every pass so that no skin of the game changes it.
GUISkin* MakeDialogSkin()
{
    // The code below relies on a new skin already holding its box, button, label and window
    // styles.
    auto* skin = reinterpret_cast<GUISkin*>(ScriptableObject::CreateInstance(ScriptRuntime::TypeObjectOf<GUISkin>()));
    GUIStyle* box = skin->get_box();
    box->get_normal()->set_background(BuiltinTexture("GameSkin/box.png"));
    box->get_normal()->set_textColor(kDialogText);
    box->set_padding(NewOffset(6, 6, 4, 4));
    SetOffset(box->get_border(), 6, 6, 6, 6);
    box->set_margin(NewOffset(4, 4, 4, 4));

    GUIStyle* button = skin->get_button();
    button->get_normal()->set_background(BuiltinTexture("GameSkin/button.png"));
    button->get_normal()->set_textColor(kDialogText);
    button->get_hover()->set_background(BuiltinTexture("GameSkin/button hover.png"));
    button->get_hover()->set_textColor(kDialogWhite);
    button->get_active()->set_background(BuiltinTexture("GameSkin/button active.png"));
    button->get_active()->set_textColor(kDialogText);
    SetOffset(button->get_border(), 6, 6, 6, 6);
    button->set_padding(NewOffset(8, 8, 4, 4));
    button->set_margin(NewOffset(4, 4, 4, 4));

    GUIStyle* label = skin->get_label();
    label->get_normal()->set_textColor(kDialogText);
    label->set_padding(NewOffset(6, 6, 4, 4));
    label->set_margin(NewOffset(4, 4, 4, 4));
    label->set_alignment(0);

    GUIStyle* window = skin->get_window();
    window->get_normal()->set_background(BuiltinTexture("GameSkin/window.png"));
    window->get_normal()->set_textColor(kDialogWhite);
    SetOffset(window->get_border(), 8, 8, 18, 8);
    window->set_padding(NewOffset(8, 8, 20, 5));
    window->set_alignment(1);
    // Takes back 18 of the 20 units of top padding, leaving 2, which lifts the title into the
    // 18-unit top border. Border, padding and offset have to change together.
    window->set_contentOffset(Vector2(0, -18));
    return skin;
}

// What the content asks for, in lines the window holds at the built-in font's size (longer lines would be cut
// off, and the user would answer a request they cannot read whole); none for a mode the dialog does not know.
const char* RequestText(int32_t mode)
{
    // Mode 3 is 1 and 2 together. Any other number, 0 included, gives null, which the caller has
    // to check.
    switch (mode)
    {
    case 1: return "This content asks to use your\nweb camera. It may record\nthe images from it.";
    case 2: return "This content asks to use your\nmicrophone. It may record\nthe sounds from it.";
    case 3: return "This content asks to use your\nweb camera and microphone.\nIt may record images and sounds.";
    default: return nullptr;
    }
}
} // namespace

void UserAuthorizationDialog::Start()
{
    warningIcon = BuiltinTexture("WarningSign.psd");
    const int32_t screenWidth = Screen::get_width();
    const int32_t screenHeight = Screen::get_height();
    // Either side being short is enough to deny; a screen of exactly 385 by 155 passes and puts
    // the window at 0, 0.
    if (screenWidth < width || screenHeight < height)
    {
        Debug::LogError(System::String::New("Screen is to small to display authorization dialog. Authorization denied."));
        Application::ReplyToUserAuthorizationRequest(false);
    }
    // 192 and 77 are half of width and height in whole numbers, so they must follow any change to
    // those. A 1024 by 768 screen gives x = 512 - 192 = 320 and y = 384 - 77 = 307.
    windowRect = Rect(float(screenWidth / 2 - 192), float(screenHeight / 2 - 77), float(width), float(height));
}

void UserAuthorizationDialog::OnGUI()
{
    GUISkin* previous = GUI::get_skin();
    GUI::set_skin(MakeDialogSkin());
    WindowFunction* body = WindowFunction::FromMember<&UserAuthorizationDialog::DoUserAuthorizationDialog, WindowFunction>(
        reinterpret_cast<System::Object*>(this));
    // The returned rectangle is stored, so the next pass starts from whatever Window made of it.
    windowRect = GUI::Window(0, windowRect, body, System::String::New("Orrin Web Player Authorization Request"));
    // Without this, GUI drawn later would keep the dialog's look.
    GUI::set_skin(previous);
}

void UserAuthorizationDialog::DoUserAuthorizationDialog(int32_t)
{
    const int32_t mode = Application::GetUserAuthorizationRequestMode();
    GUILayout::FlexibleSpace();
    GUI::set_backgroundColor(Color(0.9f, 0.9f, 0.9f, 0.7f));
    GUILayout::BeginHorizontal(GUIStyle::op_Implicit(System::String::New("box")), nullptr);
    // Flexible spaces before, between and after the two columns share the spare width; those
    // inside each column centre the icon and the text vertically.
    GUILayout::FlexibleSpace();
    GUILayout::BeginVertical();
    GUILayout::FlexibleSpace();
    GUILayout::Label(warningIcon.Get());
    GUILayout::FlexibleSpace();
    GUILayout::EndVertical();
    GUILayout::FlexibleSpace();
    GUILayout::BeginVertical();
    GUILayout::FlexibleSpace();
    const char* text = RequestText(mode);
    // The groups opened above are left for the end of the pass to close.
    if (text == nullptr)
        return;
    GUILayout::Label(System::String::New(text));
    GUILayout::FlexibleSpace();
    GUILayout::EndVertical();
    GUILayout::FlexibleSpace();
    GUILayout::EndHorizontal();
    GUILayout::FlexibleSpace();
    // Ends the grey, partly transparent tint, so it colours the box row and not the buttons.
    GUI::set_backgroundColor(kDialogWhite);
    GUILayout::BeginHorizontal();
    // A click replies at once but does not leave the method, so the row's group is still closed
    // below. The flexible space after this button pushes the two allowing ones to the right.
    if (GUILayout::Button(System::String::New("Deny")))
        Application::ReplyToUserAuthorizationRequest(false);
    GUILayout::FlexibleSpace();
    // Remembering changes nothing here, so this allows as "Allow" does.
    if (GUILayout::Button(System::String::New("Always Allow for this Site")))
        Application::ReplyToUserAuthorizationRequest(true, true);
    GUILayout::Space(5);
    if (GUILayout::Button(System::String::New("Allow")))
        Application::ReplyToUserAuthorizationRequest(true);
    GUILayout::EndHorizontal();
    GUILayout::FlexibleSpace();
}

} // namespace OrrinEngine

SCRIPT_DEFINE_CLASS(OrrinEngine::UserAuthorizationDialog, OrrinEngine::ScriptBehaviour, "OrrinEngine",
                    "UserAuthorizationDialog", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::UserAuthorizationDialog;
    // Both fields are public in C++ but registered as private to scripts.
    builder.Field<&UserAuthorizationDialog::windowRect>("windowRect", ScriptRuntime::kFieldPrivate);
    builder.Field<&UserAuthorizationDialog::warningIcon>("warningIcon", ScriptRuntime::kFieldPrivate);
    builder.Constructor<>();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnGUI);
    SCRIPT_METHOD(DoUserAuthorizationDialog);
}
