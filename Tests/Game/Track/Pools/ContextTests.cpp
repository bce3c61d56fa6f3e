#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/Track/Pools/Context.h"
#include "Game/Track/Pools/ThemeData.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Tests/Support/LogCapture.h"

#include <string>
#include <vector>

// Theme contexts as map keys, and the theme index text that lists a theme's files.

namespace
{
using ContextTest = GameSceneTest;
using ContextNames = System::Collections::Generic::List<System::String*>;

std::vector<std::string> ContextTestFiles(Game::ThemeData* data)
{
    std::vector<std::string> files;
    for (int32_t i = 0; i < data->files->get_Count(); ++i)
        files.push_back(ScriptRuntime::ToUtf8(data->files->get_Item(i)));
    return files;
}
}

// The same names make the same key whichever way the context is made; order and case tell contexts apart.
TEST_F(ContextTest, ContextsFromNamesTextAndListAreOneKey)
{
    auto* list = ScriptRuntime::New<ContextNames>();
    list->Add(ScriptRuntime::Str("Core"));
    list->Add(ScriptRuntime::Str("Mines"));
    auto* array = ScriptRuntime::ArrayOf<System::String*>::New(2);
    (*array)[0] = ScriptRuntime::Str("Core");
    (*array)[1] = ScriptRuntime::Str("Mines");
    Game::Context* fromList = ScriptRuntime::New<Game::Context>(list);
    Game::Context* fromArray = ScriptRuntime::New<Game::Context>(array);
    Game::Context* fromText = ScriptRuntime::New<Game::Context>(ScriptRuntime::Str("Core.Mines"));
    // The list is copied: a later change to it is not the context's.
    list->Add(ScriptRuntime::Str("Late"));
    for (Game::Context* same : {fromArray, fromText})
    {
        EXPECT_TRUE(fromList->Equals(same));
        EXPECT_TRUE(fromList->ContextEquals(reinterpret_cast<System::Object*>(same)));
        EXPECT_EQ(fromList->ContextGetHashCode(), same->ContextGetHashCode());
        EXPECT_EQ(same->get_count(), 2);
    }
    EXPECT_EQ(ScriptRuntime::ToUtf8(fromList->ContextText()), "Core.Mines");

    const struct
    {
        const char* text;
        bool equal;
    } others[] = {{"Mines.Core", false}, {"Core.mines", false}, {"Core", false}, {"Core.Mines.", false},
                  {"Core.Mines", true}};
    for (const auto& other : others)
    {
        SCOPED_TRACE(other.text);
        EXPECT_EQ(fromList->Equals(ScriptRuntime::New<Game::Context>(ScriptRuntime::Str(other.text))), other.equal);
    }
    Game::Context* empty = ScriptRuntime::New<Game::Context>(ScriptRuntime::Str(""));
    EXPECT_EQ(empty->get_count(), 1);
    EXPECT_TRUE(fromText->Contains(ScriptRuntime::Str("Mines")));
    EXPECT_FALSE(fromText->Contains(ScriptRuntime::Str("mines")));
    EXPECT_EQ(RaisedClass([&] { fromText->get_Item(2); }), "System.ArgumentOutOfRangeException");
}

// The index is a count line and one theme file a line. The count only presizes: what follows decides. Lines
// that would lead out of the theme folder are refused with the line number, and a count that is no number is
// ignored with a warning.
TEST_F(ContextTest, ThemeIndexLinesAreFilesInsideTheTheme)
{
    const struct
    {
        const char* text;
        std::vector<std::string> files;
        int errors;
        int warnings;
    } cases[] = {
        {"3\na.prefab\nb/c.prefab\n", {"a.prefab", "b/c.prefab"}, 0, 0},
        {"0\na.prefab\nb/c.prefab", {"a.prefab", "b/c.prefab"}, 0, 0},
        {"2\r\na.prefab\r\nb.prefab\r\n", {"a.prefab", "b.prefab"}, 0, 0},
        {"", {}, 0, 0},
        {"2", {}, 0, 0},
        {"many\na.prefab", {"a.prefab"}, 0, 1},
        {"-1\na.prefab", {"a.prefab"}, 0, 1},
        {"99999999999\na.prefab", {"a.prefab"}, 0, 1},
        {"4\n../x.prefab\n/abs.prefab\n\nok/..x.prefab\nb/../../c", {"ok/..x.prefab"}, 4, 0},
        {"1\n\\win.prefab\nsub\\..\\up", {}, 2, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        LogCapture log;
        auto* data = ScriptRuntime::New<Game::ThemeData>();
        data->LoadFromString(ScriptRuntime::Str(c.text));
        EXPECT_EQ(ContextTestFiles(data), c.files);
        EXPECT_EQ(int(log.Errors().size()), c.errors);
        EXPECT_EQ(int(log.Warnings().size()), c.warnings);
    }
    LogCapture log;
    auto* data = ScriptRuntime::New<Game::ThemeData>();
    data->LoadFromString(ScriptRuntime::Str("2\ngood.prefab\n../bad.prefab"));
    EXPECT_TRUE(log.ContainsPart("line 3 refused: \"../bad.prefab\""));

    // What is written reads back as the same list.
    auto* again = ScriptRuntime::New<Game::ThemeData>();
    again->LoadFromString(data->WriteToString());
    EXPECT_EQ(ScriptRuntime::ToUtf8(data->WriteToString()), "1\ngood.prefab\n");
    EXPECT_EQ(ContextTestFiles(again), std::vector<std::string>{"good.prefab"});
}
