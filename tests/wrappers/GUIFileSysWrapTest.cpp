/*
 * Checks the wrapper's path arithmetic as tables of input and expected output against the
 * singleton: normalising, relative paths, file names, suffixes, directory paths, splitting strings
 * and counting separators. A small subclass of the dummy wrapper swaps the directory separator,
 * which shows that normalising follows the platform separator and that a separator other than one
 * ASCII character makes every such call fail. The same subclass reaches the inherited
 * directory-entry list to show that DeInit empties it. The last checks confirm that the dummy's
 * file-system queries answer empty, false or with the largest value of their type.
 */
#include "wrappers/GUIDirInfo.h"
#include "wrappers/GUIFileSysWrapDummy.h"
#include "tests/support/StringText.h"
#include "comps/eC/code/eC_File.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// The dummy with another separator, to show that the arithmetic follows it.
class SeparatorFileSys : public CGUIFileSysWrapDummy
{
public:
    // The separator is stored by value, and every path call on this instance reads it through the
    // override below.
    explicit SeparatorFileSys(const eC_String& kSeparator) : m_kSeparator(kSeparator) {}
    // The base class's path arithmetic picks up whatever this returns, as the backslash cases of
    // the normalising test show.
    const eC_String& GetDirSeparator() const override { return m_kSeparator; }

    // Each entry is allocated on the heap and added to the inherited list, which DeInit is
    // expected to delete.
    void AddDirInfo(const char* pcName)
    {
        m_kDirInfos.AddAtEnd(new CGUIDirInfo(eC_String(pcName), true));
    }
    // Lets the test see the inherited list's size after DeInit.
    unsigned int GetDirInfoCount() const { return m_kDirInfos.GetQuantity(); }

private:
    eC_String m_kSeparator;
};

// kOut starts as "untouched", so a call that succeeds without writing its output would still show
// up.
std::string Normalized(const CGUIFileSysWrap& kFileSys, const char* pcPath)
{
    eC_String kOut("untouched");
    if (!kFileSys.MakeNormalizedPlatformPath(eC_String(pcPath), kOut))
        return "<false>";
    return ToStd(kOut);
}

// On failure the output is appended after "<false>:", so a refused call can be seen to leave kOut
// as it was. For example, "a" and "b" give "<false>:untouched".
std::string Relative(const CGUIFileSysWrap& kFileSys, const char* pcBase, const char* pcTarget)
{
    eC_String kOut("untouched");
    if (!kFileSys.CreateRelativePath(eC_String(pcBase), eC_String(pcTarget), kOut))
        return "<false>:" + ToStd(kOut);
    return ToStd(kOut);
}
}

// A "name/.." pair cancels, "." segments go, leading ".." stays on a relative path, and ".." at
// the root of an absolute path is dropped. For example, "a/../../b" first cancels "a/..", which
// leaves "../b", while "/a/../../b" gives "/b". Segments such as "..x" or "a..b" are ordinary
// names.
TEST(GUIFileSysWrapTest, NormalisingResolvesDotsAndKeepsLeadingParents)
{
    const CGUIFileSysWrap& kFileSys = CGUIFileSysWrap::GetInstance();
    const struct
    {
        const char* pcPath;
        const char* pcExpected;
    } akCases[] = {
        {"./a/./b/.", "a/b"},
        {"a//b", "a//b"},
        {"././a", "./a"},
        {"a/././b", "a/b"},
        {"a/.", "a"},
        {"/.", ""},
        {".", "."},
        {"", ""},
        {"..", ".."},
        {"../..", "../.."},
        {"../../x", "../../x"},
        {"..x/../y", "y"},
        {"..0/../b", "b"},
        {"a..b/c", "a..b/c"},
        {"a/..b", "a/..b"},
        {"a/b/../c", "a/c"},
        {"a/../c", "c"},
        {"../a/../b", "../b"},
        {"a/../../b", "../b"},
        {"a/b/../../c", "c"},
        {"dir/..", ""},
        {"x/dir/..", "x"},
        {"a//../b", "b"},
        // A relative path stays relative however many separators follow "..".
        {"a/..//b", "b"},
        {"a/b/c/../../d/./e", "a/d/e"},
        // Absolute paths keep their root.
        {"/a/../b", "/b"},
        {"/a/..", "/"},
        {"/../a", "/a"},
        {"/a/../../b", "/b"},
    };
    // The failing input is streamed after each expectation so that a mismatch names its case.
    for (const auto& kCase : akCases)
        EXPECT_EQ(kCase.pcExpected, Normalized(kFileSys, kCase.pcPath)) << kCase.pcPath;

    // The platform's separator is the one resolved.
    SeparatorFileSys kWindows(CGUIFileSysWrap::ms_DirSepWin);
    // With a backslash separator, ".\a\.\b\..\c" loses its "." segments and the "b\.." pair, which
    // leaves "a\c".
    EXPECT_EQ("a\\c", Normalized(kWindows, ".\\a\\.\\b\\..\\c"));
    // Forward slashes are no separator here, so "a/./b" is one segment and stays whole.
    EXPECT_EQ("a/./b", Normalized(kWindows, "a/./b"));
}

// The base is normalised first, so "./a/b/../c" counts as "a/c". The result climbs with ".." from
// the base to the deepest common directory and then descends to the target. Segments compare
// whole, so "a/b" and "a/bc" share only "a" and give "../bc". A target below the base starts with
// "./" unless the base ends in a separator.
TEST(GUIFileSysWrapTest, RelativePathsLeadFromBaseToTarget)
{
    const CGUIFileSysWrap& kFileSys = CGUIFileSysWrap::GetInstance();
    const struct
    {
        const char* pcBase;
        const char* pcTarget;
        const char* pcExpected;
    } akCases[] = {
        {"a/b/c", "a", "../.."},
        {"a", "a/b/c", "./b/c"},
        {"a/b", "a/b", "."},
        {"a/b/c", "a/d/e", "../../d/e"},
        {"./a/b/../c", "a/x", "../x"},
        {"a/b", "a/bc", "../bc"},
        {"a/bc", "a/b", "../b"},
        {"a/b/c", "a/bx", "../../bx"},
        {"a/b/", "a", ".."},
        {"a/", "a/b", "b"},
        // Without a common directory there is no relative path.
        {"a", "b", "<false>:untouched"},
        {"ab/c", "a/c", "<false>:untouched"},
        {"/a", "/b", "<false>:untouched"},
    };
    for (const auto& kCase : akCases)
        EXPECT_EQ(kCase.pcExpected, Relative(kFileSys, kCase.pcBase, kCase.pcTarget))
            << kCase.pcBase << " -> " << kCase.pcTarget;
}

// The name is what follows the last separator, or the whole path if there is none, and "dir/"
// comes back unchanged. The suffix follows the name's last dot and is empty when the dot ends the
// name. The directory path gains a trailing separator unless it is empty or already ends with one.
TEST(GUIFileSysWrapTest, FileNamesSuffixesAndDirectoryPaths)
{
    const CGUIFileSysWrap& kFileSys = CGUIFileSysWrap::GetInstance();
    const struct
    {
        const char* pcPath;
        const char* pcName;
        const char* pcSuffix;
        const char* pcDirectory;
    } akCases[] = {
        {"layouts/de.xml", "de.xml", "xml", "layouts/de.xml/"},
        {"README", "README", "", "README/"},
        {".hidden", ".hidden", "hidden", ".hidden/"},
        {"a/b/c.txt", "c.txt", "txt", "a/b/c.txt/"},
        {"c.txt", "c.txt", "txt", "c.txt/"},
        {"dir/", "dir/", "", "dir/"},
        {"name.", "name.", "", "name./"},
        {"a.b/c", "c", "", "a.b/c/"},
        {"", "", "", ""},
    };
    for (const auto& kCase : akCases)
    {
        SCOPED_TRACE(kCase.pcPath);
        const eC_String kPath(kCase.pcPath);
        EXPECT_EQ(kCase.pcName, ToStd(kFileSys.GetFileName(kPath)));
        EXPECT_EQ(kCase.pcSuffix, ToStd(kFileSys.GetFileSuffix(kPath)));
        EXPECT_EQ(kCase.pcDirectory, ToStd(kFileSys.MakeDirectoryPath(kPath)));
    }
}

// The text is split at the first or last occurrence of the separator, and the parts go into the
// two outputs. When there is no occurrence, the whole text goes to the first output and the second
// is emptied.
TEST(GUIFileSysWrapTest, SeparatingAndCounting)
{
    const CGUIFileSysWrap& kFileSys = CGUIFileSysWrap::GetInstance();
    const struct
    {
        const char* pcText;
        const char* pcSeparator;
        bool bFromFront;
        const char* pcFirst;
        const char* pcSecond;
    } akCases[] = {
        {"a/b/c", "/", true, "a", "b/c"},
        {"a/b/c", "/", false, "a/b", "c"},
        {"/x", "/", true, "", "x"},
        {"x/", "/", false, "x", ""},
        {"abc", "/", true, "abc", ""},
        {"abc", "/", false, "abc", ""},
        // From the front the rest starts behind the separator's first character;
        // from the back only that character is looked for.
        {"a::b", "::", true, "a", ":b"},
        {"a:b:c", ":x", false, "a:b", "c"},
    };
    for (const auto& kCase : akCases)
    {
        SCOPED_TRACE(std::string(kCase.pcText) + (kCase.bFromFront ? " front" : " back"));
        eC_String kFirst("old");
        eC_String kSecond("old");
        kFileSys.SeparateString(eC_String(kCase.pcText), kFirst, kSecond,
                                eC_String(kCase.pcSeparator), kCase.bFromFront);
        EXPECT_EQ(kCase.pcFirst, ToStd(kFirst));
        EXPECT_EQ(kCase.pcSecond, ToStd(kSecond));
    }

    // An empty separator only logs an error. The whole text still lands in the first output and
    // the second is emptied.
    testing::internal::CaptureStdout();
    eC_String kFirst;
    eC_String kSecond("old");
    kFileSys.SeparateString(eC_String("a/b"), kFirst, kSecond, eC_String(""), false);
    EXPECT_EQ("ERROR: CGUIFileSysWrap::SeparateString: The length of separator is 0.\n",
              testing::internal::GetCapturedStdout());
    EXPECT_EQ("a/b", ToStd(kFirst));
    EXPECT_EQ("", ToStd(kSecond));

    // A null string counts as having no separators.
    EXPECT_EQ(2, kFileSys.CountNumberOfSeparators("a/b/c"));
    EXPECT_EQ(0, kFileSys.CountNumberOfSeparators("abc"));
    EXPECT_EQ(0, kFileSys.CountNumberOfSeparators(nullptr));
}

// Each of these separators is refused: a two-character one, one whose single code lies above the
// ASCII range, and an empty one. Normalising and relative paths then fail without writing, and
// counting gives -1.
TEST(GUIFileSysWrapTest, SeparatorThatIsNotOneAsciiCharacterIsRefused)
{
    const unsigned short ausAccent[] = {0xE9, 0};
    for (const eC_String& kSeparator : {eC_String("::"), eC_String(ausAccent), eC_String("")})
    {
        SeparatorFileSys kFileSys(kSeparator);
        EXPECT_EQ("<false>", Normalized(kFileSys, "a/b"));
        EXPECT_EQ("<false>:untouched", Relative(kFileSys, "a/b", "a"));
        EXPECT_EQ(-1, kFileSys.CountNumberOfSeparators("a/b"));
    }
}

// GetInstance returns the same object on every call. Each query here returns empty, false or null,
// except that SetCurrentPath reports success.
TEST(GUIFileSysWrapTest, DummyFileSystemAnswersNegatively)
{
    CGUIFileSysWrap& kFileSys = CGUIFileSysWrap::GetInstance();
    EXPECT_EQ(&kFileSys, &CGUIFileSysWrap::GetInstance());
    const eC_String kPath("VezevoDadezarConfig.xml");
    EXPECT_EQ("/", ToStd(kFileSys.GetDirSeparator()));
    EXPECT_TRUE(kFileSys.GetRootPath().IsEmpty());
    EXPECT_TRUE(kFileSys.GetExecutablePath().IsEmpty());
    EXPECT_TRUE(kFileSys.GetHomePath().IsEmpty());
    EXPECT_TRUE(kFileSys.GetDrives().IsEmpty());
    EXPECT_TRUE(kFileSys.SetCurrentPath(kPath));
    EXPECT_EQ(nullptr, kFileSys.DirAlloc(kPath, eC_String("*")));
    EXPECT_EQ(nullptr, kFileSys.DirAlloc(kPath, eC_TListDoubleLinked<eC_String>(), 1,
                                         CGUIDirectory::SORT_NONE, false));
    EXPECT_EQ(kPath, kFileSys.MakePlatformPath(kPath));
    EXPECT_FALSE(kFileSys.CpFile(kPath, eC_String("copy.xml"), true, false));
    EXPECT_FALSE(kFileSys.RemoveFile(kPath));
    EXPECT_FALSE(kFileSys.IsStrAbsolute(eC_String("/abs")));
    EXPECT_FALSE(kFileSys.IsDrive(eC_String("C:")));
    EXPECT_FALSE(kFileSys.CheckIfFileExists(kPath));
    EXPECT_FALSE(kFileSys.CheckIfDirectoryExists(kPath));
    EXPECT_FALSE(kFileSys.CheckIfFileOrDirectoryExists(kPath));
    // The date comes back as the largest 64-bit value and the size as the largest 32-bit one.
    EXPECT_EQ(UINT64_MAX, kFileSys.GetFileDateTime(kPath));
    EXPECT_EQ(4294967295u, kFileSys.GetFileSize(kPath));

    // The platform file layer opens nothing: the caller gets a file that says so.
    std::unique_ptr<eC_File> pkFile(kFileSys.OpenPlatformFile(kPath, eC_File::FS_READACCESS));
    // Opening still yields an object, which the caller owns, but it reports not open.
    ASSERT_NE(nullptr, pkFile);
    EXPECT_FALSE(pkFile->IsOpen());
    EXPECT_EQ(eC_File::FS_ERROR_NOT_OPEN, pkFile->GetLastError());
}

// DeInit deletes the entries added through the subclass and leaves the list empty.
TEST(GUIFileSysWrapTest, DeInitDeletesTheDirectoryEntries)
{
    SeparatorFileSys kFileSys(CGUIFileSysWrap::ms_DirSepPOSIX);
    kFileSys.AddDirInfo("a");
    kFileSys.AddDirInfo("b");
    kFileSys.DeInit();
    EXPECT_EQ(0u, kFileSys.GetDirInfoCount());
    // Entries made afterwards go with the wrapper (the leak check would see them).
    kFileSys.AddDirInfo("c");
}
