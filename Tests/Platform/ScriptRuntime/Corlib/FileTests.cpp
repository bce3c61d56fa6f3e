/*
 * Checks the file, folder, stream and path calls of the script library against real files on disk.
 * Before each test the fixture makes three temporary folders, fills them and registers two with
 * the runtime, one as data folder and one as save folder; the third stays unregistered. Tests put
 * raw bytes in place through the TempFolder objects, which do not go through the script calls,
 * then run those calls and compare the results, or the exception name that Raises returns. The
 * registered folders decide what a call may touch, so they must be set before the first one.
 */
#include "Tests/Platform/ScriptRuntime/TestClasses.h"

#include "Tests/Platform/ScriptRuntime/Corlib/CorlibTestSupport.h"

#include "Platform/ScriptRuntime/Corlib/Encoding.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/File.h"
#include "Platform/ScriptRuntime/Corlib/Stream.h"
#include "Platform/ScriptRuntime/Corlib/TextReader.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Tests/Support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace ScriptRuntime;
using System::IO::Directory;
using System::IO::File;
using System::IO::Path;

namespace ScriptTests
{

// A data folder (read only for scripts), a save folder, and a folder outside both.
class FileTest : public ScriptRuntimeTest
{
protected:
    void SetUp() override
    {
        m_Data.Write("levels/one.txt", "first level");
        m_Save.Write("existing.txt", "saved");
        m_Outside.Write("secret.txt", "not yours");
        // The data folder comes first and the save folder second. Both are plain paths, so swapped
        // arguments would still compile and turn the permissions around.
        SetFileAccessFolders(m_Data.Path(), m_Save.Path());
    }
    // Runs before the TempFolder members are destroyed, so the runtime no longer holds the paths
    // of this test's folders when they go away.
    void TearDown() override { SetFileAccessFolders(std::string(), std::string()); }

    // The three helpers build full paths, since a bare relative path is refused. An empty name
    // stands for the folder itself, as in InSave("").
    System::String* InData(const std::string& name) { return Str((m_Data / name).c_str()); }
    System::String* InSave(const std::string& name) { return Str((m_Save / name).c_str()); }
    System::String* Outside(const std::string& name) { return Str((m_Outside / name).c_str()); }

    TempFolder m_Data{"grum-data"};
    TempFolder m_Save{"grum-save"};
    TempFolder m_Outside{"grum-outside"};
};

// Calls reach the data folder for reading and the save folder for both; a path outside, through "..", or
// through a link to outside is refused with System.UnauthorizedAccessException, and writing into the data
// folder too.
TEST_F(FileTest, CallsAreConfinedToTheGamesFolders)
{
    EXPECT_EQ(ToUtf8(File::ReadAllText(InData("levels/one.txt"))), "first level");
    EXPECT_EQ(ToUtf8(File::ReadAllText(InSave("existing.txt"))), "saved");
    File::WriteAllText(InSave("new.txt"), Str("written"));
    EXPECT_EQ(ToUtf8(File::ReadAllText(InSave("new.txt"))), "written");

    const char* denied = "System.UnauthorizedAccessException";
    EXPECT_EQ(Raises([&] { File::ReadAllText(Outside("secret.txt")); }), denied);
    // Climbs out of the save folder and down into the outside folder by its own name. This names
    // the real secret.txt when both temporary folders have the same parent.
    EXPECT_EQ(Raises([&] { File::ReadAllText(InSave("../" + std::filesystem::path(m_Outside.Path()).filename().string() +
                                                    "/secret.txt")); }),
              denied);
    EXPECT_EQ(Raises([&] { File::WriteAllText(InData("levels/one.txt"), Str("changed")); }), denied);
    EXPECT_EQ(Raises([&] { File::Delete(InData("levels/one.txt")); }), denied);
    // ASSERT stops the test if the link cannot be made; without it the next two checks would not
    // exercise a link at all.
    ASSERT_EQ(symlink(m_Outside.Path().c_str(), (m_Save / "escape").c_str()), 0);
    EXPECT_EQ(Raises([&] { File::ReadAllText(InSave("escape/secret.txt")); }), denied);
    // The target does not exist yet, so the link has to be noticed in the folder part of the path.
    EXPECT_EQ(Raises([&] { File::WriteAllText(InSave("escape/planted.txt"), Str("x")); }), denied);
    // Looks at the disk directly, because File::Exists answers false for an outside path whether
    // or not the file is there.
    EXPECT_FALSE(std::filesystem::exists(m_Outside / "planted.txt"));
    EXPECT_EQ(Raises([&] { File::ReadAllText(Str("relative.txt")); }), denied);
    EXPECT_EQ(Raises([&] { Directory::GetFiles(Str("/")); }), denied);
    EXPECT_EQ(Raises([&] { New<System::IO::FileStream>(Outside("secret.txt"), System::IO::FileMode::Open); }), denied);
    // Exists reports an outside file as absent instead of raising, although SetUp did create it.
    EXPECT_FALSE(File::Exists(Outside("secret.txt")));
    EXPECT_TRUE(File::Exists(InData("levels/one.txt")));
    EXPECT_EQ(Raises([&] { File::ReadAllText(Str("")); }), "System.ArgumentException");
    EXPECT_EQ(Raises([&] { File::ReadAllText(nullptr); }), "System.ArgumentNullException");
    // No folder "sub" was made, so this works only if "sub/.." is cancelled in the text before the
    // file is opened.
    EXPECT_EQ(ToUtf8(File::ReadAllText(InSave("sub/../existing.txt"))), "saved");
}

// Missing files and folders raise the exceptions a script author expects.
TEST_F(FileTest, MissingFilesAndFolders)
{
    EXPECT_EQ(Raises([&] { File::ReadAllText(InSave("none.txt")); }), "System.IO.FileNotFoundException");
    // The missing part picks the exception: here the parent folder is absent, while above only the
    // file was.
    EXPECT_EQ(Raises([&] { File::ReadAllBytes(InSave("no/such/file")); }), "System.IO.DirectoryNotFoundException");
    EXPECT_EQ(Raises([&] { File::WriteAllText(InSave("no/such/file"), Str("x")); }), "System.IO.DirectoryNotFoundException");
    EXPECT_EQ(Raises([&] { File::ReadAllText(InSave("")); }), "System.UnauthorizedAccessException"); // a folder
    File::Delete(InSave("none.txt")); // not an error
    EXPECT_EQ(Raises([&] { File::Copy(InSave("existing.txt"), InSave("existing.txt")); }), "System.IO.IOException");
}

// Text by its byte-order mark: UTF-8 with or without one, UTF-16 in both byte orders; lines at any line end.
TEST_F(FileTest, TextEncodingsAndLines)
{
    // The UTF-16 rows pass a length of 10, 2 mark bytes and 4 units of 2 bytes, because a plain
    // literal would end at its first zero byte. Some literals are split so that a hex escape does
    // not swallow the letter after it. The last row shows an invalid byte becoming U+FFFD instead
    // of raising.
    const struct
    {
        std::string bytes;
        std::u16string text;
    } cases[] = {
        {"caf\xC3\xA9", u"caf\u00E9"},
        {"\xEF\xBB\xBF" "caf\xC3\xA9", u"caf\u00E9"},
        {std::string("\xFF\xFE" "c\0a\0f\0\xE9\0", 10), u"caf\u00E9"},
        {std::string("\xFE\xFF\0c\0a\0f\0\xE9", 10), u"caf\u00E9"},
        {"bad\xFF", u"bad\uFFFD"},
    };
    for (const auto& c : cases)
    {
        m_Save.Write("text.txt", c.bytes);
        EXPECT_EQ(std::u16string(File::ReadAllText(InSave("text.txt"))->View()), c.text);
    }
    // "\r\n" counts as one line end, a lone "\r" also ends a line, and the final "\n" adds no
    // empty fifth line.
    m_Save.Write("lines.txt", "one\r\ntwo\nthree\rfour\n");
    ArrayOf<System::String*>* lines = File::ReadAllLines(InSave("lines.txt"));
    ASSERT_EQ(lines->get_Length(), 4);
    EXPECT_EQ(ToUtf8((*lines)[3]), "four");
    File::WriteAllText(InSave("marked.txt"), Str("x"), System::Text::Encoding::get_UTF8());
    EXPECT_EQ(std::filesystem::file_size(m_Save / "marked.txt"), 4u); // the mark and the letter
    // Reading back exactly "xy" also shows that appending put no second mark between the letters.
    File::AppendAllText(InSave("marked.txt"), Str("y"));
    EXPECT_EQ(ToUtf8(File::ReadAllText(InSave("marked.txt"))), "xy");
}

// Folders: made with their parents, listed sorted with a pattern, removed with their content.
TEST_F(FileTest, Directories)
{
    Directory::CreateDirectory(InSave("a/b/c"));
    EXPECT_TRUE(Directory::Exists(InSave("a/b/c")));
    m_Save.Write("a/one.json", "{}");
    m_Save.Write("a/two.json", "{}");
    m_Save.Write("a/notes.txt", "");
    ArrayOf<System::String*>* files = Directory::GetFiles(InSave("a"), Str("*.json"));
    ASSERT_EQ(files->get_Length(), 2);
    EXPECT_EQ(ToUtf8(Path::GetFileName((*files)[0])), "one.json");
    // Only "b" is counted: "c" lies one level deeper and the listing does not descend.
    EXPECT_EQ(Directory::GetDirectories(InSave("a"))->get_Length(), 1);
    // Without the recursive flag a folder with content is refused, and it must survive for the
    // next call to remove.
    EXPECT_EQ(Raises([&] { Directory::Delete(InSave("a")); }), "System.IO.IOException");
    Directory::Delete(InSave("a"), true);
    EXPECT_FALSE(Directory::Exists(InSave("a")));
    EXPECT_EQ(Raises([&] { Directory::CreateDirectory(InData("made")); }), "System.UnauthorizedAccessException");
}

// Streams and readers over files and memory.
TEST_F(FileTest, StreamsAndReaders)
{
    using System::IO::FileMode;
    auto* stream = New<System::IO::FileStream>(InSave("data.bin"), FileMode::Create);
    auto* bytes = ArrayOf<uint8_t>::New(4);
    for (int32_t i = 0; i < 4; ++i)
        (*bytes)[i] = uint8_t(i + 1);
    stream->Write(bytes, 0, 4);
    EXPECT_EQ(stream->get_Length(), 4);
    // Writing left the position at 4. Position 1 is the second byte, whose value is 2.
    stream->set_Position(1);
    EXPECT_EQ(stream->ReadByte(), 2);
    stream->Close();
    EXPECT_EQ(Raises([&] { stream->ReadByte(); }), "System.ObjectDisposedException");
    // CreateNew refuses an existing file, and the length of 4 read next shows that the attempt did
    // not truncate it.
    EXPECT_EQ(Raises([&] { New<System::IO::FileStream>(InSave("data.bin"), FileMode::CreateNew); }),
              "System.IO.IOException");
    EXPECT_EQ(File::ReadAllBytes(InSave("data.bin"))->get_Length(), 4);

    auto* reader = New<System::IO::StreamReader>(InData("levels/one.txt"));
    EXPECT_EQ(ToUtf8(reader->ReadLine()), "first level");
    // Null marks the end of the text, which keeps it distinct from an empty line.
    EXPECT_EQ(reader->ReadLine(), nullptr);
    auto* text = New<System::IO::StringReader>(Str("ab"));
    EXPECT_EQ(text->Peek(), 'a');
    EXPECT_EQ(text->Read(), 'a');
    EXPECT_EQ(text->Read(), 'b');
    EXPECT_EQ(text->Read(), -1);
    EXPECT_EQ(text->Peek(), -1);

    auto* memory = New<System::IO::MemoryStream>();
    // Offset 1 and count 3 store the bytes 2, 3 and 4. The position must go back to 0 afterwards,
    // since the reader starts where the stream stands. Each byte is below 0x80 and decodes to one
    // character, hence the length of 3.
    memory->Write(bytes, 1, 3);
    memory->set_Position(0);
    auto* fromMemory = New<System::IO::StreamReader>(static_cast<System::IO::Stream*>(memory));
    EXPECT_EQ(fromMemory->ReadToEnd()->get_Length(), 3);
    EXPECT_EQ(Raises([&] { memory->Seek(-1, System::IO::SeekOrigin::Begin); }), "System.IO.IOException");
}

// Paths are text operations on "/" separators.
TEST_F(FileTest, Paths)
{
    EXPECT_EQ(ToUtf8(Path::Combine(Str("saves"), Str("slot1.json"))), "saves/slot1.json");
    // A rooted second part replaces the first instead of being joined to it.
    EXPECT_EQ(ToUtf8(Path::Combine(Str("saves/"), Str("/abs"))), "/abs");
    EXPECT_EQ(ToUtf8(Path::GetFileNameWithoutExtension(Str("/a/b.tar.gz"))), "b.tar");
    // The dot belongs to the folder name, so the file "c" has no extension.
    EXPECT_EQ(ToUtf8(Path::GetExtension(Str("/a.b/c"))), "");
    EXPECT_EQ(ToUtf8(Path::GetExtension(Str("shot.PNG"))), ".PNG");
    EXPECT_EQ(ToUtf8(Path::GetDirectoryName(Str("/a/b/c.txt"))), "/a/b");
    EXPECT_EQ(ToUtf8(Path::GetDirectoryName(Str("c.txt"))), "");
    // The root has no parent and gives null, whereas a bare file name above gives an empty string.
    EXPECT_EQ(Path::GetDirectoryName(Str("/")), nullptr);
    EXPECT_EQ(ToUtf8(Path::ChangeExtension(Str("a/b.txt"), Str("json"))), "a/b.json");
    EXPECT_EQ(ToUtf8(Path::GetFullPath(Str("/a/./b/../c"))), "/a/c");
    EXPECT_TRUE(Path::IsPathRooted(Str("/x")));
}

}
