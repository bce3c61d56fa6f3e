/*
 * Exercises a library of script helpers through their public calls: vectors, colours, device
 * checks, texts, scrambled files, images, digests, e-mail addresses, random names, the rating
 * prompt and dates. Most tests share a fixture that puts the preferences store and the file access
 * folders on temporary folders and takes both back afterwards; the image test runs on a scene
 * fixture and sets its own save folder. Expected script exceptions are turned into text, so that
 * their type and message can be compared. State that outlives a test, such as the device model and
 * the prompt count, is restored or reset by the test that uses it.
 */
#include "Game/Shared/AccountExtensions.h"
#include "Game/Shared/Extensions/ZERudid.h"
#include "Platform/Host/HostDeviceProfile.h"
#include "Platform/Host/PreferencesStore.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/File.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Player/EngineModules.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/PlayerPrefs.h"
#include "Tests/Game/Shared/GameSceneTest.h"
#include "Tests/ScriptApi/ScriptApiTest.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/RenderTargetTestDevice.h"
#include "Tests/Support/ScriptStrings.h"
#include "Tests/Support/TempFolder.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace
{
using Game::ZERudid;
using OrrinEngine::Color;
using OrrinEngine::Vector2;
using OrrinEngine::Vector3;
using OrrinEngine::Vector4;
using System::String;

// Turns the script exception raised by f into its text, which starts with the exception's type
// name; callers compare the whole text or test the prefix with rfind(name, 0) == 0. Other C++
// exceptions pass through. As f is a plain function pointer, a lambda given here cannot capture.
std::string Raised(void (*f)())
{
    try
    {
        f();
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        return e.what();
    }
    // Matches none of the expected texts, so a call that raises nothing fails the comparison and
    // shows why.
    return "(nothing raised)";
}

class UtilityLibraryTest : public ScriptApiTest
{
protected:
    // The store must be open before DeleteAll, which then clears the store of this test. If
    // opening fails, the assertion ends the set-up and GoogleTest skips the test body.
    void SetUp() override
    {
        ScriptApiTest::SetUp();
        RegisterAllInternalCalls();
        ASSERT_TRUE(GetPreferencesStore().Open(m_Folder / "prefs"));
        GetPreferencesStore().DeleteAll();
        // The second folder is the one scripts may save to; the file test expects a write into the
        // first to be refused.
        ScriptRuntime::SetFileAccessFolders(m_Data.Path(), m_Folder.Path());
    }
    // Undoes the set-up while both folders still exist, as members are destroyed only after
    // TearDown: the store is emptied and then reopened away from m_Folder.
    void TearDown() override
    {
        ScriptRuntime::SetFileAccessFolders("", "");
        GetPreferencesStore().DeleteAll();
        GetPreferencesStore().Open("");
        ScriptApiTest::TearDown();
    }
    // Two separate folders, so that a path in one lies outside the other. GoogleTest builds a new
    // fixture for each test, so no files carry over.
    TempFolder m_Data;
    TempFolder m_Folder;
};

// The zero test once answered true for vectors whose every component was positive and false for the zero
// vector; it tests for zero now, in every size.
TEST_F(UtilityLibraryTest, VectorTests)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_TRUE(ZERudid::IsVectorZero(Vector2{0, 0}));
    // Negative zero compares equal to zero, so it must count as zero here.
    EXPECT_TRUE(ZERudid::IsVectorZero(Vector3{0, -0.0f, 0}));
    EXPECT_TRUE(ZERudid::IsVectorZero(Vector4{0, 0, 0, 0}));
    EXPECT_FALSE(ZERudid::IsVectorZero(Vector2{0.5f, 2}));
    // 1e-45f rounds to the smallest subnormal float, so a zero test with a tolerance would fail
    // here.
    EXPECT_FALSE(ZERudid::IsVectorZero(Vector3{1e-45f, 0, 0}));
    EXPECT_FALSE(ZERudid::IsVectorZero(Vector4{0, 0, 0, 1}));
    EXPECT_TRUE(ZERudid::IsVectorNaN(Vector3{1, nan, 0}));
    // Infinity is not NaN, and below NaN is not infinity: each test must answer for its own kind
    // alone.
    EXPECT_FALSE(ZERudid::IsVectorNaN(Vector4{1, inf, 0, 0}));
    EXPECT_TRUE(ZERudid::IsVectorInfinity(Vector2{-inf, 0}));
    EXPECT_FALSE(ZERudid::IsVectorInfinity(Vector3{nan, 0, 0}));

    const Vector2 clamped = ZERudid::ComponentClamp(Vector2{5, -5}, Vector2{0, 0}, Vector2{1, 1});
    EXPECT_EQ(clamped.x, 1);
    EXPECT_EQ(clamped.y, 0);
    const Vector3 v3 = ZERudid::ToVector3(Vector2{1, 2});
    // Packs three checks into one number: 1 + 10 * 2 + 100 * z is 21 when the added z is 0.
    EXPECT_EQ(v3.x + 10 * v3.y + 100 * v3.z, 21);
    const Vector4 q = ZERudid::ComponentDivision(Vector4{1, 4, 9, 1}, Vector4{1, 2, 3, 0});
    EXPECT_EQ(q.y, 2);
    EXPECT_EQ(q.z, 3);
    // 1 / 0 follows floating-point rules and gives infinity; the division neither raises nor
    // replaces the zero divisor.
    EXPECT_TRUE(std::isinf(q.w));
    // Draws are random, so only the range of each component is checked. ASSERT stops at the first
    // bad value instead of reporting up to 400.
    for (int i = 0; i < 100; ++i)
    {
        const Vector4 r = ZERudid::RandomUnitVect4();
        for (float c : {r.x, r.y, r.z, r.w})
            ASSERT_TRUE(c >= -1 && c <= 1) << c;
    }
}

// Hex colours by length and order; one-digit channels are the digit's own value; any run of leading '#' goes.
TEST_F(UtilityLibraryTest, Colours)
{
    // The expected channels are bytes from 0 to 255, whatever order the text gives them in.
    struct Case
    {
        const char* text;
        bool argb;
        uint8_t r, g, b, a;
    };
    // "1234" shows the two orders: read as RGBA it gives 1, 2, 3 and alpha 4, read as ARGB alpha 1
    // and then 2, 3, 4. Texts of three or six digits carry no alpha and get 255.
    const Case cases[] = {
        {"#FF000080", false, 255, 0, 0, 128}, {"##00FF00", false, 0, 255, 0, 255}, {"F00", false, 15, 0, 0, 255},
        {"1234", false, 1, 2, 3, 4},          {"1234", true, 2, 3, 4, 1},          {"80FF0000", true, 255, 0, 0, 128},
        {"a0b0c0", true, 160, 176, 192, 255},
    };
    for (const Case& c : cases)
    {
        const Color colour = c.argb ? ZERudid::ARGBHexToColor(Str(c.text)) : ZERudid::RGBAHexToColor(Str(c.text));
        // A one-digit F is 15 and not 255, so red of "F00" is 15 / 255, about 0.059.
        EXPECT_FLOAT_EQ(colour.r, c.r / 255.0f) << c.text;
        EXPECT_FLOAT_EQ(colour.g, c.g / 255.0f) << c.text;
        EXPECT_FLOAT_EQ(colour.b, c.b / 255.0f) << c.text;
        EXPECT_FLOAT_EQ(colour.a, c.a / 255.0f) << c.text;
    }
    EXPECT_EQ(Raised([] { ZERudid::RGBAHexToColor(Str("12345")); }),
              "ArgumentException: Provided hex string did not match any valid length, hex strings must be either "
              "3,4,6 or 8 digits long not including the optional # prefix");
    // Six digits pass the length check, so this failure comes from the digits themselves. Only the
    // start of the text is compared, which leaves the rest of the message free.
    EXPECT_EQ(Raised([] { ZERudid::ARGBHexToColor(Str("#GG0000")); }).rfind("FormatException", 0), 0u);

    // Each colour channel becomes 1 minus itself and alpha stays. 0.25, 0.5 and 1 are exact in
    // binary, so exact comparison works.
    const Color inverted = ZERudid::InvertColour(Color(0.25f, 0.5f, 1, 0.3f));
    EXPECT_EQ(inverted.r, 0.75f);
    EXPECT_EQ(inverted.g, 0.5f);
    EXPECT_EQ(inverted.b, 0.0f);
    EXPECT_EQ(inverted.a, 0.3f);
    // The last argument decides whether alpha takes part: these colours differ in alpha alone.
    EXPECT_TRUE(ZERudid::ColourCompare(Color(1, 0, 0, 1), Color(1, 0, 0, 0.5f), false));
    EXPECT_FALSE(ZERudid::ColourCompare(Color(1, 0, 0, 1), Color(1, 0, 0, 0.5f), true));
}

// Device checks follow the generation of the profile's hardware model; later generations answer false.
TEST_F(UtilityLibraryTest, DeviceChecks)
{
    // The profile is shared by the whole process, so the model is put back after the loop. The
    // loop uses EXPECT, which does not return on failure, so the restoring line is reached.
    const std::string saved = HostCurrentDeviceProfile().model;
    struct Case
    {
        const char* model;
        bool retina, phone, pad, pod, camera;
    };
    const Case cases[] = {
        {"iPhone4,1", false, true, false, false, true}, {"iPhone7,2", false, true, false, false, false},
        {"iPad3,1", true, false, true, false, true},    {"iPad2,5", false, false, true, false, false},
        {"iPod5,1", false, false, false, true, true},   {"iPad9,9", true, false, true, false, true},
        {"Pixel", false, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        HostCurrentDeviceProfile().model = c.model;
        EXPECT_EQ(ZERudid::IsRetinaDisplay(), c.retina) << c.model;
        EXPECT_EQ(ZERudid::IsIPhone(), c.phone) << c.model;
        EXPECT_EQ(ZERudid::IsIPad(), c.pad) << c.model;
        EXPECT_EQ(ZERudid::IsIPodTouch(), c.pod) << c.model;
        EXPECT_EQ(ZERudid::HasBackfacingCamera(), c.camera) << c.model;
    }
    HostCurrentDeviceProfile().model = saved;
    // Searching from index 8 passes the two slashes of the scheme, so the slash found is the one
    // that ends the host name; only path and query are compared.
    EXPECT_EQ(ZERudid::AppStoreURL(Str("12345"))->ToUtf8().substr(ZERudid::AppStoreURL(Str("12345"))->ToUtf8().find('/', 8)),
              "/WebObjects/MZStore.woa/wa/viewSoftware?id=12345&mt=8");
}

// Texts: word splits, sentence case, capitals of names with their empty parts kept.
TEST_F(UtilityLibraryTest, Texts)
{
    struct Case
    {
        String* (*op)(String*);
        const char* in;
        const char* out;
    };
    // The rows hold the edges: a digit starts a new word, outer blanks are trimmed in sentence
    // case, CapitalizeFirst leaves the letters after the first alone ("aBC" gives "ABC"), and a
    // double space between names survives.
    const Case cases[] = {
        {&ZERudid::CamelCaseSplitToString, "HelloWorld", "Hello World"},
        {&ZERudid::CamelCaseSplitToString, "level2", "level 2"},
        {&ZERudid::CamelCaseSplitToString, "ReadTextFile", "Read Text File"},
        {&ZERudid::CamelCaseSplitToString, "", ""},
        {&ZERudid::CapitalizeText, "  hELLO. wORLD  ", "Hello. World"},
        {&ZERudid::CapitalizeText, "", ""},
        {&ZERudid::CapitalizeFirst, "a", "A"},
        {&ZERudid::CapitalizeFirst, "abc", "Abc"},
        {&ZERudid::CapitalizeFirst, "aBC", "ABC"},
        {&ZERudid::CapitalizeNames, "john smith", "John Smith"},
        {&ZERudid::CapitalizeNames, "john  smith", "John  Smith"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.op(Str(c.in))->ToUtf8(), c.out) << c.in;
    EXPECT_EQ(ZERudid::CapitalizeFirst(nullptr), nullptr);

    // 'A' is 0x41, and 0x41 ^ 1 is 0x40. XOR with the same key undoes itself, so the second pass
    // returns "A".
    String* scrambled = ZERudid::XORString(Str("A"), 1);
    EXPECT_EQ(scrambled->View()[0], u'\x40');
    EXPECT_EQ(ZERudid::XORString(scrambled, 1)->ToUtf8(), "A");
}

// Scrambling a file once rewrote it in place, so a failed write lost it; the scrambled copy now replaces the
// file by a rename, a second pass gives the bytes back, nothing is left beside it, and a target that cannot be
// written leaves the source whole and raises an IOException.
TEST_F(UtilityLibraryTest, FilesScrambleThroughAReplacement)
{
    // The length is given because the text has a zero byte at index 4; without it the string would
    // end after four bytes.
    const std::string path = m_Folder.Write("save.dat", std::string("grum\0run", 8));
    ZERudid::XORFile(Str(path.c_str()), 0x5A);
    std::ifstream in(path, std::ios::binary);
    std::string scrambled((std::istreambuf_iterator<char>(in)), {});
    ASSERT_EQ(scrambled.size(), 8u);
    EXPECT_EQ(uint8_t(scrambled[0]), uint8_t('g' ^ 0x5A));
    // Zero XOR the key is the key itself. This also proves that the pass does not stop at a zero
    // byte.
    EXPECT_EQ(uint8_t(scrambled[4]), 0x5A);
    ZERudid::XORFile(Str(path.c_str()), 0x5A);
    std::ifstream again(path, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), std::string("grum\0run", 8));
    // Counts what lies in the folder apart from the preferences store. Only save.dat may be there,
    // so a leftover temporary file would make it 2.
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_Folder.Path()))
        entries += entry.path().filename() != "prefs";
    EXPECT_EQ(entries, 1);

    const std::string copy = (m_Folder / "copy.dat");
    ZERudid::XORFile(Str(path.c_str()), Str(copy.c_str()), 1);
    EXPECT_EQ(std::filesystem::file_size(copy), 8u);
    // A missing source raises nothing, and no file is created in its place.
    ZERudid::XORFile(Str((m_Folder / "missing").c_str()), 1);
    EXPECT_FALSE(std::filesystem::exists(m_Folder / "missing"));

    // A folder that does not exist, and one outside the save folder, are refused as every script file call
    // refuses them; the source stays whole.
    static std::string s_Source, s_Missing, s_Outside;
    // The lambdas passed to Raised cannot capture, so the paths reach them through statics,
    // assigned anew on each run.
    s_Source = path;
    s_Missing = m_Folder / "no-such-folder/out.dat";
    s_Outside = m_Data / "out.dat";
    EXPECT_EQ(Raised([] { ZERudid::XORFile(Str(s_Source.c_str()), Str(s_Missing.c_str()), 1); })
                  .rfind("DirectoryNotFoundException", 0), 0u);
    EXPECT_EQ(Raised([] { ZERudid::XORFile(Str(s_Source.c_str()), Str(s_Outside.c_str()), 1); })
                  .rfind("UnauthorizedAccessException", 0), 0u);
    EXPECT_EQ(std::filesystem::file_size(path), 8u);
    EXPECT_FALSE(std::filesystem::exists(s_Outside));
}

// A render texture is read through an RGB24 copy of its size without mipmaps, and the target that was active
// before is active again afterwards; saving writes that copy as a PNG of the same size.
// Scripts with the engine's common classes, as in the player.
class ImageCopyTest : public GameSceneTest
{
};

TEST_F(ImageCopyTest, RenderTextureCopies)
{
    RegisterTestClasses<::RenderTexture>();
    RenderTargetTestDevice device;
    // The destructor clears the active target on every way out, including an early return from
    // ASSERT. Declared after the device, it runs before the device is destroyed.
    struct ScreenAgainAtTheEnd
    {
        ~ScreenAgainAtTheEnd() { ::RenderTexture::SetActive(nullptr); }
    } screenAgain;
    auto* source = ScriptRuntime::New<OrrinEngine::RenderTexture>(16, 8, 0);
    auto* other = ScriptRuntime::New<OrrinEngine::RenderTexture>(4, 4, 0);
    // Makes a target other than the source active, so that a helper which fails to restore it is
    // noticed.
    OrrinEngine::RenderTexture::set_active(other);
    OrrinEngine::Texture2D* copy = ZERudid::RenderTextureToTexture2D(source);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->get_width(), 16);
    EXPECT_EQ(copy->get_height(), 8);
    auto* native = ScriptingObjectToNative<::Texture2D>(reinterpret_cast<ScriptingObjectPtr>(copy));
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(int(native->GetTextureFormat()), 3);
    EXPECT_FALSE(native->HasMipMap());
    EXPECT_EQ(OrrinEngine::RenderTexture::get_active(), other);

    // This fixture is not the one that sets the access folders, so the save folder is named here
    // and cleared at the end.
    ScriptRuntime::SetFileAccessFolders("", m_Folder.Path());
    const std::string path = m_Folder / "shot.png";
    ZERudid::SaveImage(source, Str(path.c_str()));
    EXPECT_EQ(OrrinEngine::RenderTexture::get_active(), other);
    std::ifstream in(path, std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(in)), {});
    // A PNG starts with an 8-byte signature, then 4 bytes of chunk length, 4 of chunk type, 4 of
    // width and 4 of height: 24 in all. The assertion guards the indexing below.
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // The header chunk's big-endian width and height.
    EXPECT_EQ(uint8_t(png[19]), 16);
    // Width fills bytes 16 to 19 and height bytes 20 to 23, high byte first, so sizes below 256
    // show in the last byte of each.
    EXPECT_EQ(uint8_t(png[23]), 8);
    EXPECT_THROW(ZERudid::RenderTextureToTexture2D(nullptr), ScriptRuntime::ScriptException);
    ScriptRuntime::SetFileAccessFolders("", "");
}

// The two digests differ only in letter case; reading files reports a missing one with its log line.
TEST_F(UtilityLibraryTest, DigestsAndReads)
{
    const std::string path = m_Folder.Write("abc.txt", "abc");
    // This is the well-known MD5 digest of "abc"; the file read below holds the same three bytes
    // and must give the same digits.
    EXPECT_EQ(ZERudid::HashString(Str("abc"))->ToUtf8(), "900150983CD24FB0D6963F7D28E17F72");
    LogCapture log;
    EXPECT_EQ(ZERudid::GenerateChecksum(Str(path.c_str()))->ToUtf8(), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_TRUE(log.ContainsPart("Generating Checksum for file: " + path));
    EXPECT_EQ(ZERudid::ReadTextFile(Str(path.c_str()))->ToUtf8(), "abc");
    const std::string missing = m_Folder / "missing.txt";
    EXPECT_EQ(ZERudid::ReadTextFile(Str(missing.c_str()))->ToUtf8(), "");
    EXPECT_TRUE(log.ContainsPart("Filed to load file, unable to locate file: " + missing));
    // A path that exists but is a folder also yields an empty text instead of an exception.
    EXPECT_EQ(ZERudid::ReadTextFile(Str(m_Folder.Path().c_str()))->ToUtf8(), "");

    auto* texts = ScriptRuntime::ArrayOf<String*>::New(3);
    texts->Data()[0] = Str("a");
    texts->Data()[1] = Str("b");
    texts->Data()[2] = Str("c");
    ZERudid::LogArray(texts);
    EXPECT_TRUE(log.ContainsPart("ArrayData: (a, b, c)"));
    auto* table = ScriptRuntime::New<System::Collections::Generic::Dictionary<String*, int32_t>>();
    table->Add(Str("one"), 1);
    table->Add(Str("two"), 2);
    // The dictionary is handed over as a plain object. The expected text has one entry per line,
    // in the order of adding.
    ZERudid::LogDictionary(reinterpret_cast<System::Object*>(table));
    EXPECT_TRUE(log.ContainsPart("[one, 1]\n[two, 2]"));
}

// The e-mail check needs look-behind, which the class library's expressions have.
TEST_F(UtilityLibraryTest, EmailAddresses)
{
    struct Case
    {
        const char* text;
        bool valid;
    };
    // The refused rows have a doubled, leading or trailing dot before the @, or no dot after it; a
    // quoted part may hold a space, and capitals are accepted.
    const Case cases[] = {
        {"a.b@cd.ef", true},   {"a@b.co", false},      {"a..b@cd.ef", false}, {".ab@cd.ef", false},
        {"ab.@cd.ef", false},  {"Grum.Run@Mail.COM", true}, {"@bb.co", true}, {"\"a b\"@cd.ef", true},
        {"ab@cd", false},      {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Game::AccountExtensions::IsValidEmailAddress(Str(c.text)), c.valid) << c.text;
    // Null is answered with false, not with an exception.
    EXPECT_FALSE(Game::AccountExtensions::IsValidEmailAddress(nullptr));
}

// The list of display names once held obscene words and real people's names; every entry now is an invented
// handle, and the draw reaches all 43, the first and the last included.
TEST_F(UtilityLibraryTest, RandomNames)
{
    std::set<std::string> seen;
    // Stops as soon as all 43 names have appeared. With an even draw, the chance that a given name
    // is still missing after 5000 draws is (42/43)^5000, which is negligible.
    for (int i = 0; i < 5000 && seen.size() < 43; ++i)
        seen.insert(Game::AccountExtensions::GetRandomName()->ToUtf8());
    // The set drops duplicates, so reaching 43 also requires that the names differ from one
    // another.
    EXPECT_EQ(seen.size(), 43u);
    EXPECT_TRUE(seen.count(Game::AccountExtensions::names[0]));
    EXPECT_TRUE(seen.count(Game::AccountExtensions::names[42]));
    // Fragments are in lower case and match anywhere in a lowered name, so a new name that merely
    // contains one fails too.
    const char* words[] = {"penis", "sperm", "ejacul", "penetrat", "rear", "t-bag", "tellarini", "zoolander"};
    for (const char* name : Game::AccountExtensions::names)
    {
        std::string lower(name);
        for (char& c : lower)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        for (const char* word : words)
            EXPECT_EQ(lower.find(word), std::string::npos) << name;
    }
}

// Lives outside the test so that the lambda without captures can count in it; the test resets it
// before use.
int s_Prompts = 0;

// The prompt comes on the sixth call and every sixth after, never after rating, and a negative stored counter
// counts as none.
TEST_F(UtilityLibraryTest, RatingPrompt)
{
    using Game::RateThisApp;
    using OrrinEngine::PlayerPrefs;
    s_Prompts = 0;
    auto* prompt = System::Action<>::FromLambda([] { ++s_Prompts; });
    {
        LogCapture log;
        RateThisApp::OpenOrResume(prompt);
        EXPECT_TRUE(log.ContainsPart("Run counter = 0  vs threshold = 5"));
    }
    EXPECT_EQ(PlayerPrefs::GetInt(Str("APP_RUN_COUNT")), 1);
    std::vector<int> prompted;
    // The first call saw counter 0 and stored 1, so call 6 sees 5, meets the threshold and
    // prompts. The count must then start over, or call 7 would prompt before call 12.
    for (int call = 2; call <= 13; ++call)
    {
        LogCapture quiet;
        const int before = s_Prompts;
        RateThisApp::OpenOrResume(prompt);
        if (s_Prompts != before)
            prompted.push_back(call);
    }
    EXPECT_EQ(prompted, (std::vector<int>{6, 12}));
    PlayerPrefs::SetInt(Str("APP_RUN_COUNT"), -7);
    {
        LogCapture log;
        RateThisApp::OpenOrResume(prompt);
        EXPECT_TRUE(log.ContainsPart("Run counter = 0"));
    }
    RateThisApp::UserHasRated();
    // A new capture begins after the rating, so it holds the next call's lines alone. An empty log
    // shows that the call ends before the run counter is reported.
    LogCapture log;
    RateThisApp::OpenOrResume(prompt);
    EXPECT_TRUE(log.All().empty());
    EXPECT_EQ(PlayerPrefs::GetInt(Str("HAS_RATED_APP")), 1);
}

// The epoch counts whole days: 2 January 1970 gives 86400, while the 15:30 would have added 55800.
// The time reports UTC although the constructor was given no kind.
TEST_F(UtilityLibraryTest, CalendarDates)
{
    auto* date = ScriptRuntime::New<Game::DateTimeProperty>(System::DateTime(1970, 1, 2, 15, 30, 0));
    EXPECT_EQ(date->GetEpoch(), 86400);
    EXPECT_EQ(date->get_Time().get_Kind(), System::DateTimeKind::Utc);
    EXPECT_EQ(date->Day, 2);
}

}
