/*
 * Tests small helpers through their visible results: packed colour values, the pieces of a split
 * string, texture pixels and flags, GUI and gizmo state, and recorded draw calls. String tests
 * collect a lazy sequence into a plain list before comparing it. Scope tests construct a scope,
 * read the state, then call Dispose by hand and read it again. The grid test puts a null graphics
 * device in place of the current one, counts the vertices drawn, and must put the earlier device
 * back.
 */
#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/Sequencer/Kit/Extensions.h"
#include "Game/Sequencer/Kit/GridRenderer.h"
#include "Game/Sequencer/Kit/LinqExts.h"
#include "Game/Sequencer/Kit/Scopes.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/GUI/GUI.h"
#include "ScriptApi/Maths/GizmoCapture.h"
#include "ScriptApi/Maths/Gizmos.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/LogCapture.h"

#include <string>
#include <vector>

// The kit's colour, string and texture helpers, its state scopes and its grid renderer.

namespace
{
namespace RS = RevuRizad::Shared;
namespace OE = OrrinEngine;
using ExtensionPieces = std::vector<std::string>;

class ExtensionTest : public GameSceneTest
{
protected:
    // The lambda captures nothing, so it reaches the list through a static. The list is emptied
    // before each walk and returned as a copy, which keeps earlier results intact.
    static ExtensionPieces PiecesOf(RS::Substrings* pieces)
    {
        static ExtensionPieces walked;
        walked.clear();
        RS::LinqExts::Each<System::String*>(
            pieces, System::Action<System::String*>::FromLambda([](System::String* piece)
                                                                { walked.push_back(ScriptRuntime::ToUtf8(piece)); }));
        return walked;
    }
    static RS::Substrings* CommandLine(const char* line)
    {
        return RS::StringExtensions::SplitCommandLine(System::String::New(line));
    }
};

// One byte order both ways: a packed colour unpacks to itself.
TEST_F(ExtensionTest, ColoursPackAndUnpackInOneByteOrder)
{
    const int32_t red = RS::ColorExtensions::PackColor(OE::Color(1.0f, 0.0f, 0.0f, 1.0f));
    // Alpha is the top byte and red the lowest. Full alpha therefore sets the sign bit, and the
    // signed value is negative.
    EXPECT_EQ(uint32_t(red), 0xFF0000FFu);
    EXPECT_LT(red, 0);
    // From the top byte down this is alpha 00, blue FF, green 7F, red 00. Half of 255 is 127.5,
    // and packing drops the fraction to give 127, or 7F.
    EXPECT_EQ(uint32_t(RS::ColorExtensions::PackColor(OE::Color(0.0f, 0.5f, 1.0f, 0.0f))), 0x007FFF00u);
    for (OE::Color c : {OE::Color(1.0f, 0.0f, 0.0f, 0.0f), OE::Color(0.2f, 0.4f, 0.6f, 0.8f), OE::Color(0, 0, 0, 1)})
    {
        const OE::Color back = RS::ColorExtensions::UnPackColor(RS::ColorExtensions::PackColor(c));
        // Both sides are compared as bytes. The parts used are whole 255ths, 0.2 being 51 and 0.8
        // being 204, so packing has no fraction to lose.
        const OE::Color32 expected(c);
        EXPECT_EQ(OE::Color32(back).r, expected.r);
        EXPECT_EQ(OE::Color32(back).g, expected.g);
        EXPECT_EQ(OE::Color32(back).b, expected.b);
        EXPECT_EQ(OE::Color32(back).a, expected.a);
    }
}

TEST_F(ExtensionTest, SplittingWalksLazilyAndQuotesHoldTogether)
{
    static int asked = 0;
    // The counter is static and would keep its count if the test ran again in the same process.
    asked = 0;
    RS::SplitController* comma = RS::SplitController::FromLambda(
        [](char16_t c)
        {
            ++asked;
            return c == u',';
        });
    RS::Substrings* pieces = RS::StringExtensions::Split(System::String::New("a,b,"), comma);
    // Split only prepares the walk; the separator function has not been asked about a character
    // yet.
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(PiecesOf(pieces), (ExtensionPieces{"a", "b", ""}));
    // One question for each of the four characters. The comma at the end still opens a last, empty
    // piece.
    EXPECT_EQ(asked, 4);
    EXPECT_EQ(PiecesOf(pieces), (ExtensionPieces{"a", "b", ""}));
    EXPECT_EQ(PiecesOf(RS::StringExtensions::Split(System::String::New(""), comma)), (ExtensionPieces{""}));

    struct Line
    {
        const char* text;
        ExtensionPieces tokens;
    };
    // Two spaces in a row leave no empty token, quotes inside a word stay, and an empty quoted
    // pair is dropped. Only a space separates, so the tab is kept, and a single quote has no
    // partner to be trimmed with.
    for (const Line& line : {Line{"run \"two words\"  last", {"run", "two words", "last"}}, Line{"a\"\"b", {"a\"\"b"}},
                             Line{"\"\"", {}}, Line{"tab\tkept", {"tab\tkept"}}, Line{"\"", {"\""}}})
        EXPECT_EQ(PiecesOf(CommandLine(line.text)), line.tokens) << line.text;

    // The quoting state stays with the result: after an unbalanced quote the next walk starts inside quotes.
    RS::Substrings* unbalanced = CommandLine("a \"b c");
    // The quote before b turns quoting on, so the space after b does not split, and the text ends
    // with quoting still on.
    EXPECT_EQ(PiecesOf(unbalanced), (ExtensionPieces{"a", "\"b c"}));
    // This walk starts inside quotes: the space after a is held, the quote before b turns quoting
    // off, and the space after b now splits.
    EXPECT_EQ(PiecesOf(unbalanced), (ExtensionPieces{"a \"b", "c"}));

    EXPECT_EQ(ScriptRuntime::ToUtf8(RS::StringExtensions::TrimMatchingQuotes(System::String::New("'x'"), u'\'')), "x");
    // A lone quote is both the first and the last character, yet it is not a pair and must stay.
    EXPECT_EQ(ScriptRuntime::ToUtf8(RS::StringExtensions::TrimMatchingQuotes(System::String::New("'"), u'\'')), "'");
}

TEST_F(ExtensionTest, TexturesAreOneRepeatingColour)
{
    const OE::Color teal(0.0f, 0.5f, 0.5f, 1.0f);
    OE::Texture2D* kept = RS::UIExtensions::CreateTexture(3, 2, teal, false);
    EXPECT_EQ(kept->get_width(), 3);
    EXPECT_EQ(kept->get_height(), 2);
    EXPECT_EQ(kept->get_hideFlags(), OE::HideFlags::None);
    // Three by two gives six pixels, so index 5 is the last one and shows that the fill reached
    // the end. The tolerance is there because 0.5 is not a whole number of 255ths.
    EXPECT_NEAR(kept->GetPixels()->Data()[5].g, 0.5f, 0.01f);
    OE::Texture2D* hidden = RS::UIExtensions::Create1x1Texture(teal);
    EXPECT_EQ(hidden->get_width(), 1);
    EXPECT_EQ(hidden->get_hideFlags(), OE::HideFlags::HideAndDontSave);
    // Without the fourth argument the texture is hidden and not saved; passing false above left
    // the flags at None.
    EXPECT_EQ(RS::UIExtensions::CreateTexture(2, 2, teal)->get_hideFlags(), OE::HideFlags::HideAndDontSave);
}

// Each state scope sets its item and puts the earlier value back, nested scopes unwinding in turn.
TEST_F(ExtensionTest, StateScopesPutTheirItemBack)
{
    const OE::Color red(1, 0, 0, 1), blue(0, 0, 1, 1);
    OE::GUI::set_color(OE::Color(1, 1, 1, 1));
    auto* outer = ScriptRuntime::New<RS::GUIChangeColor>(red);
    auto* inner = ScriptRuntime::New<RS::GUIChangeColor>(blue);
    EXPECT_EQ(OE::GUI::get_color().b, 1.0f);
    inner->Dispose();
    EXPECT_EQ(OE::GUI::get_color().r, 1.0f);
    // Green tells red from white here: 0 means the outer scope's red is back, while 1 after the
    // outer Dispose means the starting white is.
    EXPECT_EQ(OE::GUI::get_color().g, 0.0f);
    outer->Dispose();
    EXPECT_EQ(OE::GUI::get_color().g, 1.0f);

    // The content colour is not set by this test first, so its present value is read for the later
    // comparison.
    const OE::Color before = OE::GUI::get_contentColor();
    auto* content = ScriptRuntime::New<RS::GUIChangeContentColor>(red);
    EXPECT_EQ(OE::GUI::get_contentColor().g, 0.0f);
    content->Dispose();
    EXPECT_EQ(OE::GUI::get_contentColor().g, before.g);

    OE::GUI::set_enabled(true);
    auto* disabled = ScriptRuntime::New<RS::GUIEnable>(false);
    EXPECT_FALSE(OE::GUI::get_enabled());
    EXPECT_TRUE(disabled->get_PreviousState());
    disabled->Dispose();
    EXPECT_TRUE(OE::GUI::get_enabled());

    // The player keeps no gizmo colour; a developer tool's capture does, and there the scope puts it back.
    OE::GizmoCapture::Begin();
    OE::Gizmos::set_color(blue);
    auto* gizmo = ScriptRuntime::New<RS::GizmosChangeColor>(red);
    EXPECT_EQ(OE::GizmoCapture::GetColor().r, 1.0f);
    gizmo->Dispose();
    EXPECT_EQ(OE::GizmoCapture::GetColor().b, 1.0f);
    EXPECT_EQ(OE::GizmoCapture::GetColor().r, 0.0f);
    OE::GizmoCapture::End();
}

// The grid draws four quads a set cell (two edges in each of two passes); the last index of each dimension has
// no cell of its own, and the camera draws nothing without a grid.
TEST_F(ExtensionTest, GridOutlinesItsSetCells)
{
    // The null device runs no fixed-function pass, so the line shader falls back; the draws are still made.
    LogCapture log;
    NullGfxDevice device;
    // Kept so that the global pointer can be restored before the local device goes out of scope.
    GfxDevice* previous = GetGfxDevicePtr();
    SetGfxDevice(&device);
    auto drawnVertices = [&device]()
    {
        int32_t vertices = 0;
        // Adds up the vertex counts of the draw records, then clears the log, so each call reports
        // only what was drawn since the one before.
        for (const NullGfxCallRecord& record : device.GetCalls())
            if (record.call == NullGfxCall::Draw)
                vertices += record.c;
        device.ClearCalls();
        return vertices;
    };

    OE::Camera* camera = AddChild("Grid Camera", nullptr)->get_gameObject()->AddComponent<OE::Camera>().Get();
    camera->set_orthographic(true);
    camera->set_orthographicSize(5.0f);
    auto* drawer = camera->get_gameObject()->AddComponent<RS::GridRenderingCamera>().Get();
    // One step lets the component start; after it, the component holds the camera on its own
    // object.
    Step(1);
    EXPECT_EQ(drawer->gridCamera, camera);
    // Drops whatever the step recorded, so that the next count covers the direct call to
    // OnPostRender alone.
    device.ClearCalls();
    drawer->OnPostRender();
    EXPECT_EQ(drawnVertices(), 0);

    RS::GridCells* grid = RS::GridCells::New(3, 3);
    (*grid)(0, 0) = true;
    drawer->set_Grid(grid);
    drawer->OnPostRender();
    // The count for one cell is measured and used as the unit, so the test does not depend on how
    // many vertices a quad takes.
    const int32_t oneCell = drawnVertices();
    EXPECT_GT(oneCell, 0);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            (*grid)(i, j) = true;
    drawer->OnPostRender();
    // All nine entries are set, but index 2 has no cell in either dimension. That leaves two by
    // two, so four cells are drawn.
    EXPECT_EQ(drawnVertices(), 4 * oneCell);
    SetGfxDevice(previous);
}

} // namespace
