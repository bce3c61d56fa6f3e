#include "UiToolkit/UITexture.h"

#include "ScriptApi/Rendering/Texture.h"
#include "UiToolkit/UiToolkitImage.h"

namespace UiToolkit
{

void UITexture::set_mainTexture(OrrinEngine::Texture* value)
{
    if (mTexture == value)
        return;
    mTexture = value;
    MarkAsChanged();
}

}

SCRIPT_DEFINE_CLASS(UiToolkit::UITexture, UiToolkit::UIWidget, "", "UITexture", UiToolkit::GetScriptImage)
{
    SCRIPT_FIELD(mTexture);
    SCRIPT_METHOD(get_mainTexture);
    SCRIPT_METHOD(set_mainTexture);
}
