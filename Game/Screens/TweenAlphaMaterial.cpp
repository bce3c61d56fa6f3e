/*
 * Tweens the alpha of a material: each update maps the tweener's factor between `from` and `to`
 * and writes the result to the material's colour. Without a live material, writes do nothing.
 */
#include "Game/Screens/TweenAlphaMaterial.h"

#include "Game/GameImage.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Rendering/Material.h"

namespace Game
{

float TweenAlphaMaterial::get_value()
{
    if (!OrrinEngine::Object::op_Implicit(m_Material))
        return 1.0f;
    return m_Material->get_color().a;
}

void TweenAlphaMaterial::set_value(float value)
{
    if (!OrrinEngine::Object::op_Implicit(m_Material))
        return;
    // The colour is read, changed and written back whole, so red, green and blue keep their
    // values.
    OrrinEngine::Color colour = m_Material->get_color();
    colour.a = value;
    m_Material->set_color(colour);
}

// Lerp clamps the factor, so a curve that overshoots still ends on `to`.
void TweenAlphaMaterial::AlphaOnUpdate(float factor, bool)
{
    // From 1 to 0, a factor of 0.25 gives an alpha of 0.75.
    set_value(OrrinEngine::Mathf::Lerp(from, to, factor));
}

TweenAlphaMaterial* TweenAlphaMaterial::Begin(OrrinEngine::GameObject* go, float duration, float alpha)
{
    return BeginTowards<TweenAlphaMaterial>(go, duration, alpha);
}

}

SCRIPT_DEFINE_CLASS(Game::TweenAlphaMaterial, UiToolkit::UITweener, "", "TweenAlphaMaterial", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::TweenAlphaMaterial;
    SCRIPT_FIELD(m_Material);
    SCRIPT_FIELD(from);
    SCRIPT_FIELD(to);
    SCRIPT_METHOD(get_value);
    SCRIPT_METHOD(set_value);
    SCRIPT_METHOD(Begin);
    // Ties the differently named C++ methods to the names the tweener calls.
    builder.Override<&Self::AlphaOnUpdate>("OnUpdate", kMethodFamily);
    builder.Override<&Self::AlphaSetStartToCurrentValue>("SetStartToCurrentValue");
    builder.Override<&Self::AlphaSetEndToCurrentValue>("SetEndToCurrentValue");
}
