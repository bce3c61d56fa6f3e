#pragma once

#include "UiToolkit/UIWidget.h"

namespace OrrinEngine
{
class Texture;
}

// A widget that shows a whole texture.

namespace UiToolkit
{

class UITexture : public UIWidget
{
    SCRIPT_CLASS(UITexture)
public:
    UITexture() {}

    OrrinEngine::Texture* get_mainTexture() { return mTexture; }
    void set_mainTexture(OrrinEngine::Texture* value);

    OrrinEngine::Texture* mTexture = nullptr;
};

}
