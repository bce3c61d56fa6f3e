#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/GameImage.h"
#include "Platform/Host/PreferencesStore.h"
#include "UiToolkit/UiToolkitImage.h"

void GameSceneTest::SetUp()
{
    SetUpScene({UiToolkit::GetScriptImage(), Game::GetScriptImage()});
    ASSERT_TRUE(GetPreferencesStore().Open(m_Folder / "prefs"));
    GetPreferencesStore().DeleteAll();
}

void GameSceneTest::TearDown()
{
    SceneFrameTest::TearDown();
    GetPreferencesStore().DeleteAll();
    GetPreferencesStore().Open("");
}

std::string GameSceneTest::StoredText(const char* key)
{
    PreferencesStore fresh;
    if (!fresh.Open(m_Folder / "prefs") || !fresh.HasKey(key))
        return "";
    return fresh.GetString(key, "");
}
