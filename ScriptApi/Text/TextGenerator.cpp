#include "ScriptApi/Text/TextGenerator.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "ScriptApi/OrrinEngineImage.h"

#define TEXT_GENERATOR_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.TextGenerator::" Name)

namespace OrrinEngine
{
using System::Collections::Generic::List;

TextGenerator::TextGenerator()
{
    TEXT_GENERATOR_CALL(void (*)(TextGenerator*), "Init()")(this);
}

void TextGenerator::Dispose()
{
    // The record is freed once: the finaliser finds m_Ptr cleared after an explicit Dispose.
    if (m_Ptr != nullptr)
        TEXT_GENERATOR_CALL(void (*)(TextGenerator*), "Dispose_cpp()")(this);
    m_Ptr = nullptr;
    ScriptRuntime::SuppressFinalize(this);
}

void TextGenerator::FinalizeOverride()
{
    if (m_Ptr != nullptr)
        TEXT_GENERATOR_CALL(void (*)(TextGenerator*), "Dispose_cpp()")(this);
    m_Ptr = nullptr;
}

bool TextGenerator::Populate(System::String* text, const TextGenerationSettings& s)
{
    Color color = s.color;
    using Fn = bool (*)(TextGenerator*, System::String*, Font*, Color*, int32_t, float, float, int32_t, bool, bool,
                        int32_t, int32_t, int32_t, int32_t, bool, int32_t, float, float, float, float, bool);
    return TEXT_GENERATOR_CALL(Fn, "INTERNAL_CALL_Populate_Internal_cpp(OrrinEngine.TextGenerator,System.String,"
                                   "OrrinEngine.Font,OrrinEngine.Color&,System.Int32,System.Single,System.Single,"
                                   "OrrinEngine.FontStyle,System.Boolean,System.Boolean,System.Int32,System.Int32,"
                                   "System.Int32,System.Int32,System.Boolean,OrrinEngine.TextAnchor,System.Single,"
                                   "System.Single,System.Single,System.Single,System.Boolean)")(
        this, text, s.font, &color, s.fontSize, s.lineSpacing, s.scaleFactor, int32_t(s.fontStyle), s.richText,
        s.resizeTextForBestFit, s.resizeTextMinSize, s.resizeTextMaxSize, int32_t(s.verticalOverflow),
        int32_t(s.horizontalOverflow), s.updateBounds, int32_t(s.textAnchor), s.generationExtents.x,
        s.generationExtents.y, s.pivot.x, s.pivot.y, s.generateOutOfBounds);
}

Rect TextGenerator::get_rectExtents()
{
    return TEXT_GENERATOR_CALL(Rect (*)(TextGenerator*), "get_rectExtents()")(this);
}

int32_t TextGenerator::get_vertexCount()
{
    return TEXT_GENERATOR_CALL(int32_t (*)(TextGenerator*), "get_vertexCount()")(this);
}

int32_t TextGenerator::get_characterCount()
{
    return TEXT_GENERATOR_CALL(int32_t (*)(TextGenerator*), "get_characterCount()")(this);
}

int32_t TextGenerator::get_lineCount()
{
    return TEXT_GENERATOR_CALL(int32_t (*)(TextGenerator*), "get_lineCount()")(this);
}

int32_t TextGenerator::get_fontSizeUsedForBestFit()
{
    return TEXT_GENERATOR_CALL(int32_t (*)(TextGenerator*), "get_fontSizeUsedForBestFit()")(this);
}

void TextGenerator::GetVertices(List<UIVertex>* vertices)
{
    TEXT_GENERATOR_CALL(void (*)(TextGenerator*, List<UIVertex>*), "GetVerticesInternal(System.Object)")(this, vertices);
}

void TextGenerator::GetCharacters(List<UICharInfo>* characters)
{
    TEXT_GENERATOR_CALL(void (*)(TextGenerator*, List<UICharInfo>*), "GetCharactersInternal(System.Object)")(this,
                                                                                                         characters);
}

void TextGenerator::GetLines(List<UILineInfo>* lines)
{
    TEXT_GENERATOR_CALL(void (*)(TextGenerator*, List<UILineInfo>*), "GetLinesInternal(System.Object)")(this, lines);
}

ScriptRuntime::ArrayOf<UIVertex>* TextGenerator::GetVerticesArray()
{
    return TEXT_GENERATOR_CALL(ScriptRuntime::ArrayOf<UIVertex>* (*)(TextGenerator*), "GetVerticesArray()")(this);
}

ScriptRuntime::ArrayOf<UICharInfo>* TextGenerator::GetCharactersArray()
{
    return TEXT_GENERATOR_CALL(ScriptRuntime::ArrayOf<UICharInfo>* (*)(TextGenerator*), "GetCharactersArray()")(this);
}

ScriptRuntime::ArrayOf<UILineInfo>* TextGenerator::GetLinesArray()
{
    return TEXT_GENERATOR_CALL(ScriptRuntime::ArrayOf<UILineInfo>* (*)(TextGenerator*), "GetLinesArray()")(this);
}

}

SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, TextAnchor, "OrrinEngine", "TextAnchor", OrrinEngine::GetScriptImage,
                         ORRIN_ENUM_TextAnchor)
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, TextAlignment, "OrrinEngine", "TextAlignment", OrrinEngine::GetScriptImage,
                         ORRIN_ENUM_TextAlignment)
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, VerticalWrapMode, "OrrinEngine", "VerticalWrapMode", OrrinEngine::GetScriptImage,
                         ORRIN_ENUM_VerticalWrapMode)
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, HorizontalWrapMode, "OrrinEngine", "HorizontalWrapMode",
                         OrrinEngine::GetScriptImage, ORRIN_ENUM_HorizontalWrapMode)

SCRIPT_DEFINE_STRUCT(OrrinEngine, UIVertex, "OrrinEngine", "UIVertex", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::UIVertex;
    builder.Field<&UIVertex::position>("position");
    builder.Field<&UIVertex::normal>("normal");
    builder.Field<&UIVertex::color>("color");
    builder.Field<&UIVertex::uv0>("uv0");
    builder.Field<&UIVertex::uv1>("uv1");
    builder.Field<&UIVertex::tangent>("tangent");
}

SCRIPT_DEFINE_STRUCT(OrrinEngine, UICharInfo, "OrrinEngine", "UICharInfo", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::UICharInfo;
    builder.Field<&UICharInfo::cursorPos>("cursorPos");
    builder.Field<&UICharInfo::charWidth>("charWidth");
}

SCRIPT_DEFINE_STRUCT(OrrinEngine, UILineInfo, "OrrinEngine", "UILineInfo", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::UILineInfo;
    builder.Field<&UILineInfo::startCharIdx>("startCharIdx");
    builder.Field<&UILineInfo::height>("height");
}

SCRIPT_DEFINE_CLASS(OrrinEngine::TextGenerator, System::Object, "OrrinEngine", "TextGenerator",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::TextGenerator;
    builder.Implements<System::IDisposable>();
    builder.Field<&TextGenerator::m_Ptr>("m_Ptr", ScriptRuntime::kFieldPrivate);
    builder.Constructor<>();
    builder.Method<&TextGenerator::get_rectExtents>("get_rectExtents");
    builder.Method<&TextGenerator::get_vertexCount>("get_vertexCount");
    builder.Method<&TextGenerator::get_characterCount>("get_characterCount");
    builder.Method<&TextGenerator::get_lineCount>("get_lineCount");
    builder.Method<&TextGenerator::get_fontSizeUsedForBestFit>("get_fontSizeUsedForBestFit");
    builder.Method<&TextGenerator::GetVertices>("GetVertices");
    builder.Method<&TextGenerator::GetCharacters>("GetCharacters");
    builder.Method<&TextGenerator::GetLines>("GetLines");
    builder.Method<&TextGenerator::GetVerticesArray>("GetVerticesArray");
    builder.Method<&TextGenerator::GetCharactersArray>("GetCharactersArray");
    builder.Method<&TextGenerator::GetLinesArray>("GetLinesArray");
    builder.Method<&TextGenerator::Dispose>("Dispose");
    builder.Override<&TextGenerator::FinalizeOverride>("Finalize", ScriptRuntime::kMethodFamily);
}
