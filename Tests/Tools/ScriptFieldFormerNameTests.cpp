#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Serialize/FieldNameConversion.h"
#include "ScriptApi/GUI/GUISkin.h"
#include "Tests/Tools/ToolsTestSupport.h"
#include "Tools/DataBuilder/Content/ContentBuild.h"

// A script's fields stored under a former name reach the current field, as the engine's own objects' fields do:
// a skin written before its custom styles were renamed lost them, and its build refused the old key.

namespace
{
class ScriptFieldFormerNameTest : public ContentFolderTest
{
protected:
    void SetUp() override
    {
        RegisterPlayerClasses();
        m_Content.Write("Build.manifest", "globalManagers: [Settings/ScriptingManager.asset]\n"
                                          "resources:\n  Skins/Old: Skins/Old.guiskin\n");
        m_Content.Write("Settings/ScriptingManager.asset",
                        "class: ScriptingManager\nfields: {m_AssemblyNames: [OrrinEngine.dll]}\n");
        const std::filesystem::path game = std::filesystem::path(GRUM_SOURCE_DIR) / "Content";
        m_Content.Write("Scripts/GUI/GUISkin.script", ReadWholeFile((game / "Scripts/GUI/GUISkin.script").string()));
    }

    // The names of the built skin's custom styles, and the build's errors.
    std::vector<std::string> BuildSkin(const std::string& styles)
    {
        m_Content.Write("Skins/Old.guiskin", "class: ScriptBehaviour\nfields:\n"
                                             "  m_Script: !ref Scripts/GUI/GUISkin.script\n"
                                             "  m_Name: Old\n" +
                                                 styles);
        std::vector<std::string> names;
        ContentBuildOptions options = Options();
        options.inspectFilled = [&](const std::string& asset, const std::string&, Object& object)
        {
            auto* behaviour = dynamic_cast<ScriptBehaviour*>(&object);
            if (behaviour == nullptr || asset != "Skins/Old.guiskin")
                return;
            auto* skin = ScriptRuntime::As<OrrinEngine::GUISkin>(reinterpret_cast<System::Object*>(behaviour->GetInstance()));
            if (skin != nullptr && skin->get_customStyles() != nullptr)
                for (OrrinEngine::GUIStyle* style : *skin->get_customStyles())
                    names.push_back(style != nullptr ? ScriptRuntime::ToUtf8(style->get_name()) : "");
        };
        m_Result = BuildContent(options);
        return names;
    }
    ContentBuildResult m_Result;
};
} // namespace

// "customStyles" is read as the skin's "m_CustomStyles"; given under both names, the former is refused as
// unknown. The behaviour's own former identifier name is registered beside it.
TEST_F(ScriptFieldFormerNameTest, SkinCustomStylesUnderTheirFormerName)
{
    EXPECT_EQ(BuildSkin("  customStyles:\n    Array:\n      - {m_Name: Line}\n      - {m_Name: Bar1}\n"),
              (std::vector<std::string>{"Line", "Bar1"}));
    EXPECT_TRUE(m_Result.succeeded) << AllErrors(m_Result);

    BuildSkin("  m_CustomStyles:\n    Array:\n      - {m_Name: Now}\n"
              "  customStyles:\n    Array:\n      - {m_Name: Then}\n");
    EXPECT_FALSE(m_Result.succeeded);
    EXPECT_NE(AllErrors(m_Result).find("customStyles"), std::string::npos) << AllErrors(m_Result);

    const FieldNameConversionTable* table = GetFieldNameConversionTable();
    ASSERT_NE(table, nullptr);
    const auto identifier = table->find({"ScriptBehaviour", "m_ScriptingClassIdentifier"});
    ASSERT_NE(identifier, table->end());
    EXPECT_EQ(identifier->second.count("m_EditorClassIdentifier"), 1u);
}
