/*
 * Builds a small content folder around one cutscene template and compares the build's error text
 * with what each wrong name should give. The fixture's set-up writes all but the cutscene;
 * BuildWith then fills the template's placeholders, writes the result and runs the build. Messages
 * carry line and column, so the expected strings are tied to the template's exact layout: a line
 * added above a placeholder, or a field before it, changes them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Runtime/Scripting/ScriptingStartup.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Tools/ToolsTestSupport.h"
#include "Tools/DataBuilder/Content/ContentBuild.h"

// A cutscene source written into a level: a sound one builds, and each name it reaches that the level lacks
// refuses the build with a message at its place in the cutscene.

namespace
{
namespace fs = std::filesystem;

// The wrong-name cases lean on what is absent here: Hero has no Camera, Receiver has no Light and
// no root object is called Lens. Adding one of these takes away that case's mistake.
const char kCutsceneSourceLevel[] = R"(cutscenes: [Cutscenes/Lab.cutscene]
gameObjects:
  - name: World
    children:
      - name: Hero
        components:
          - class: Transform
          - class: Animator
            fields: {m_Controller: !ref Animation/Hero.asset}
  - name: Camera
    components: [{class: Transform}, {class: Camera}]
  - name: Receiver
    components:
      - class: Transform
      - class: ScriptBehaviour
        fields: {m_Script: !ref Scripts/Sequencer/CsSequencer.script}
)";

// The cutscene with one of its lines replaced: "{AFFECTED}", "{STATE}", "{ACTION}", "{CAMERA}", "{TARGET}" and
// "{CLASS}" stand for the names a case gets wrong.
const char kCutsceneSource[] = R"(fields: {duration: 4}
observer:
  keyframes: [{at: 0, camera: {CAMERA}}]
containers:
  - affectedObject: {AFFECTED}
    timelines:
      - animation:
          tracks: [{layer: 0, clips: [{state: {STATE}, start: 0, duration: 2, stateDuration: 1}]}]
      - events:
          list:
            - {class: CsSendMessageEvent, at: 1, fields: {receiver: !ref /Receiver, action: {ACTION}}}
            - {class: CsWarpToObject, at: 2, fields: {objectToWarpTo: !ref {TARGET}}}
            - {class: {CLASS}, at: 3}
)";

class CutsceneSourceTest : public ContentFolderTest
{
protected:
    void SetUp() override
    {
        RegisterPlayerClasses();
        // The manifest names only the level; the cutscene is reached through the level's own
        // cutscenes list.
        m_Content.Write("Build.manifest", "globalManagers: [Settings/ScriptingManager.asset]\n"
                                          "levels: [Levels/Lab.scene]\n");
        m_Content.Write("Settings/ScriptingManager.asset", "class: ScriptingManager\n"
                                                           "fields: {m_AssemblyNames: [OrrinEngine.dll, "
                                                           "UiToolkit.dll, Game.dll]}\n");
        // The event classes and CsSequencer come from the source tree's own scripts. The loop does
        // not descend and reads each entry as a file, so this folder has to stay flat.
        const fs::path scripts = fs::path(GRUM_SOURCE_DIR) / "Content/Scripts/Sequencer";
        for (const fs::directory_entry& entry : fs::directory_iterator(scripts))
            m_Content.Write("Scripts/Sequencer/" + entry.path().filename().string(), ReadWholeFile(entry.path().string()));
        // One layer with one state: "Run" alone lacks the layer, and "Base Layer.Fly" names a
        // state that is not there.
        m_Content.Write("Animation/Hero.asset", "class: AnimatorController\nname: Hero\nfields:\n"
                                                "  m_Layers:\n    - name: Base Layer\n      states: [{name: Run}]\n");
        m_Content.Write("Levels/Lab.scene", kCutsceneSourceLevel);
    }
    void TearDown() override { ScriptingSetAssemblyImages({}); }

    // Gives an empty string for a build that succeeds, otherwise its errors, one per line. A key
    // is spelled with its braces, as in the template; one that matches no placeholder is passed
    // over and the sound value stays.
    std::string BuildWith(std::initializer_list<std::pair<const char*, const char*>> names)
    {
        std::string text = kCutsceneSource;
        for (auto [key, value] : {std::pair{"{AFFECTED}", "/World/Hero"}, {"{STATE}", "Base Layer.Run"},
                                  {"{ACTION}", "Play"}, {"{CAMERA}", "/Camera"}, {"{TARGET}", "/World"},
                                  {"{CLASS}", "CsMessageEvent"}})
        {
            const char* chosen = value;
            for (const auto& given : names)
                if (std::string(given.first) == key)
                    chosen = given.second;
            // Only the first occurrence is replaced, so a placeholder may stand just once in the
            // template; if it is missing, find gives npos and replace throws.
            text.replace(text.find(key), std::string(key).size(), chosen);
        }
        m_Content.Write("Cutscenes/Lab.cutscene", text);
        const ContentBuildResult result = Build();
        std::string all;
        for (const std::string& error : Errors(result))
            all += error + "\n";
        // A failure without messages still gives text, so it cannot pass for a sound build.
        return result.succeeded ? std::string() : (all.empty() ? "failed\n" : all);
    }
};

// The sound cutscene builds; each wrong name fails the build with one message, at the cutscene's line.
TEST_F(CutsceneSourceTest, EveryNameIsCheckedAgainstTheLevel)
{
    EXPECT_EQ(BuildWith({}), "");
    // Columns count from 1 to the start of the replaced value: "  - affectedObject: " is 20
    // characters, hence 5:21. For a reference the place is that of its !ref tag, hence 12:71.
    const struct
    {
        const char* key;
        const char* value;
        const char* message;
    } cases[] = {
        {"{AFFECTED}", "/World/Nobody",
         "Cutscenes/Lab.cutscene:5:21: the affected object '/World/Nobody' names no object of Levels/Lab.scene"},
        {"{STATE}", "Base Layer.Fly",
         "Cutscenes/Lab.cutscene:8:47: 'Base Layer.Fly' is no state of /World/Hero's animator (\"Layer.State\")"},
        {"{STATE}", "Run",
         "Cutscenes/Lab.cutscene:8:47: 'Run' is no state of /World/Hero's animator (\"Layer.State\")"},
        {"{ACTION}", "Jump",
         "Cutscenes/Lab.cutscene:11:93: the signal 'Jump' reaches no method of the scripts on /Receiver "
         "(CsSequencer)"},
        {"{CAMERA}", "/World/Hero", "Cutscenes/Lab.cutscene:3:31: '/World/Hero' has no Camera"},
        {"{CAMERA}", "/Lens", "Cutscenes/Lab.cutscene:3:31: the camera '/Lens' names no object of Levels/Lab.scene"},
        {"{TARGET}", "/Receiver:Light", "Cutscenes/Lab.cutscene:12:71: '/Receiver' has no Light"},
        {"{CLASS}", "CsNothing", "Cutscenes/Lab.cutscene:13:23: no sequencer event 'CsNothing' (there is no "
                              "Scripts/Sequencer/CsNothing.script)"},
        {"{CLASS}", "CsSequencer", "Cutscenes/Lab.cutscene:13:23: 'CsSequencer' is no sequencer event"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        const std::string errors = BuildWith({{c.key, c.value}});
        // The whole text is compared, so a second message following from the same mistake fails
        // the case too.
        EXPECT_EQ(errors, std::string(c.message) + "\n");
    }
}

// A field of an expanded object that its class cannot take is reported at its place in the cutscene.
TEST_F(CutsceneSourceTest, FieldMessagesPointIntoTheCutscene)
{
    // The value carries more than a name: its comma ends the reference, and the rest becomes a
    // second field within the same braces.
    const std::string errors = BuildWith({{"{TARGET}", "/World, useObjectRotation: maybe"}});
    EXPECT_NE(errors.find("Cutscenes/Lab.cutscene:12:"), std::string::npos) << errors;
    EXPECT_NE(errors.find("useObjectRotation"), std::string::npos) << errors;
}
} // namespace
