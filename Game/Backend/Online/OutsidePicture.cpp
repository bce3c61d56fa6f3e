#include "Game/Backend/Online/OutsidePicture.h"

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/WWW.h"

namespace Game
{

using ScriptRuntime::Literal;

OrrinEngine::Texture2D* OutsidePicture::Decode(OrrinEngine::WWW* download, System::String*& failure)
{
    failure = download->get_error();
    if (!System::String::IsNullOrEmpty(failure))
        return nullptr;
    if (download->get_size() > kMaxBytes)
    {
        failure = Literal<"the picture is too large">();
        return nullptr;
    }
    OrrinEngine::Texture2D* decoded = download->get_textureNonReadable();
    auto* object = reinterpret_cast<OrrinEngine::Object*>(decoded);
    const bool alive = OrrinEngine::Object::op_Implicit(object);
    if (alive && decoded->get_width() > 0 && decoded->get_height() > 0 && decoded->get_width() <= kMaxSide &&
        decoded->get_height() <= kMaxSide)
        return decoded;
    if (alive)
        OrrinEngine::Object::DestroyImmediate(object);
    failure = Literal<"the picture cannot be decoded">();
    return nullptr;
}

}
