/*
 * Builds resource images in memory. AddFile and AddFolder check and collect named byte blocks in
 * the order they arrive. Build then lays the image out in two passes: the first computes every
 * directory size, data offset and the total, and the second writes them big-endian into a
 * zero-filled buffer. The version and alignment setters may be called in any order before Build,
 * which reads them only then. A failing step records its reason through Fail in the mutable error
 * string and returns false, so the const Build and WriteToFile can report errors too.
 */
#include "tools/ResourceImageBuilder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{
const size_t cuiMaxNameBytes = 254;

// Writes the low 32 bits of ullValue big-endian at uiPosition, whose four bytes must lie inside
// kImage; higher bits are dropped, which is why Build checks the total size first.
void PutWord(std::vector<unsigned char>& kImage, size_t uiPosition, uint64_t ullValue)
{
    kImage[uiPosition] = static_cast<unsigned char>(ullValue >> 24);
    kImage[uiPosition + 1] = static_cast<unsigned char>(ullValue >> 16);
    kImage[uiPosition + 2] = static_cast<unsigned char>(ullValue >> 8);
    kImage[uiPosition + 3] = static_cast<unsigned char>(ullValue);
}

// A unit of 0 or 1 leaves the value unchanged. Example: RoundUp(6, 4) = (6 + 3) / 4 * 4 = 8.
uint64_t RoundUp(uint64_t ullValue, uint64_t ullUnit)
{
    return ullUnit > 1 ? (ullValue + ullUnit - 1) / ullUnit * ullUnit : ullValue;
}

// The reader decodes names as UTF-8 and gives up on malformed text.
bool IsUTF8(const std::string& kText)
{
    size_t i = 0;
    while (i < kText.size())
    {
        const unsigned char ubLead = static_cast<unsigned char>(kText[i]);
        size_t uiFollow = 0;
        // The lead byte tells how many continuation bytes follow; C0, C1, F5 to FF and stray
        // continuation bytes 80 to BF are refused as leads.
        if (ubLead < 0x80)
            uiFollow = 0;
        else if (ubLead >= 0xC2 && ubLead <= 0xDF)
            uiFollow = 1;
        else if (ubLead >= 0xE0 && ubLead <= 0xEF)
            uiFollow = 2;
        else if (ubLead >= 0xF0 && ubLead <= 0xF4)
            uiFollow = 3;
        else
            return false;
        // The lead and all its followers must lie inside the text: a two-byte lead as the last
        // byte makes i + 1 equal the size and fails.
        if (i + uiFollow >= kText.size())
            return false;
        for (size_t j = 1; j <= uiFollow; ++j)
        {
            if ((static_cast<unsigned char>(kText[i + j]) & 0xC0) != 0x80)
                return false;
        }
        i += uiFollow + 1;
    }
    return true;
}
}  // namespace

// Version 2, names padded to 4-byte units, each file's data starting at a multiple of 4.
CResourceImageBuilder::CResourceImageBuilder() : m_uiVersion(2), m_uiNameAlignment(4), m_uiDataAlignment(4) {}

// Returning false lets callers write return Fail(...) in one step.
bool CResourceImageBuilder::Fail(const std::string& kError) const
{
    m_kError = kError;
    return false;
}

bool CResourceImageBuilder::SetVersion(uint32_t uiVersion)
{
    if (uiVersion != 1 && uiVersion != 2)
        return Fail("unsupported image version " + std::to_string(uiVersion) + " (1 or 2)");
    m_uiVersion = uiVersion;
    return true;
}

void CResourceImageBuilder::SetNameAlignment(uint32_t uiAlignment)
{
    // Stored as given, 0 included; RoundUp treats 0 like 1, so zero means no filler. Build reads
    // it only for version 2.
    m_uiNameAlignment = uiAlignment;
}

void CResourceImageBuilder::SetDataAlignment(uint32_t uiAlignment)
{
    // 0 is stored as 1, meaning files may start at any byte.
    m_uiDataAlignment = uiAlignment ? uiAlignment : 1;
}

bool CResourceImageBuilder::AddFile(const std::string& kName, const std::vector<unsigned char>& kData)
{
    if (kName.empty())
        return Fail("a file name is empty");
    if (kName.size() > cuiMaxNameBytes)
        return Fail("the name '" + kName + "' is longer than 254 bytes");
    // The explicit length 3 keeps the NUL in the searched set; a string built from the literal
    // alone would end at it.
    if (kName.find_first_of(std::string("\0\r\n", 3)) != std::string::npos)
        return Fail("the name '" + kName + "' holds a NUL or a line break");
    if (!IsUTF8(kName))
        return Fail("the name '" + kName + "' is not UTF-8");
    // A name already added is refused, and on any failure nothing is stored.
    for (const File_t& kFile : m_kFiles)
    {
        if (kFile.kName == kName)
            return Fail("the name '" + kName + "' is there twice");
    }
    m_kFiles.push_back(File_t{kName, kData});
    return true;
}

bool CResourceImageBuilder::AddFile(const std::string& kName, const std::string& kData)
{
    return AddFile(kName, std::vector<unsigned char>(kData.begin(), kData.end()));
}

bool CResourceImageBuilder::AddFolder(const std::string& kFolder)
{
    namespace fs = std::filesystem;
    std::error_code kError;
    const fs::path kRoot(kFolder);
    if (!fs::is_directory(kRoot, kError))
        return Fail("'" + kFolder + "' is not a folder");

    std::vector<std::string> kNames;
    // Directory symlinks are followed; errors land in kError instead of being thrown.
    fs::recursive_directory_iterator kWalk(kRoot, fs::directory_options::follow_directory_symlink, kError);
    if (kError)
        return Fail("cannot read the folder '" + kFolder + "': " + kError.message());
    for (; kWalk != fs::recursive_directory_iterator(); kWalk.increment(kError))
    {
        if (kError)
            return Fail("cannot read the folder '" + kFolder + "': " + kError.message());
        const std::string kLeaf = kWalk->path().filename().string();
        // A hidden folder is not entered, so nothing below it is added; a hidden file is simply
        // skipped.
        if (!kLeaf.empty() && kLeaf[0] == '.')
        {
            if (kWalk->is_directory(kError))
                kWalk.disable_recursion_pending();
            continue;
        }
        if (!kWalk->is_regular_file(kError))
            continue;
        // generic_string puts '/' between components on every platform, as the image's names
        // require.
        kNames.push_back(fs::relative(kWalk->path(), kRoot, kError).generic_string());
    }
    // Sorting makes the file order, and so the image's bytes, independent of the order the walk
    // returns entries in.
    std::sort(kNames.begin(), kNames.end());

    for (const std::string& kName : kNames)
    {
        std::ifstream kIn(kRoot / kName, std::ios::binary);
        if (!kIn)
            return Fail("cannot read '" + kName + "'");
        // The whole file is read into memory; bad() separates a read error from the normal end of
        // file.
        std::vector<unsigned char> kData((std::istreambuf_iterator<char>(kIn)), std::istreambuf_iterator<char>());
        if (kIn.bad())
            return Fail("cannot read '" + kName + "'");
        // Names are checked here, so the first refused name stops the folder with the files before
        // it already added.
        if (!AddFile(kName, kData))
            return false;
    }
    return true;
}

bool CResourceImageBuilder::Build(std::vector<unsigned char>& kImage) const
{
    // Version 1 always pads names to 4 bytes and has a 16-byte header; only version 2 records its
    // name alignment, at offset 16.
    const uint64_t ullAlignment = m_uiVersion >= 2 ? m_uiNameAlignment : 4;
    const uint64_t ullHeaderSize = m_uiVersion >= 2 ? 32 : 16;

    // Directory entries: name, NUL and filler in whole units, then size and offset.
    uint64_t ullEnd = ullHeaderSize;
    // Example, version 2, A = 4, one file 'a.txt' of 10 bytes, data alignment 4: 32 + RoundUp(6,
    // 4) + 8 = 44, rounded to 44, so the data starts at 44 and the image ends at 54.
    for (const File_t& kFile : m_kFiles)
        ullEnd += RoundUp(kFile.kName.size() + 1, ullAlignment) + 8;
    std::vector<uint64_t> kOffsets;
    for (const File_t& kFile : m_kFiles)
    {
        ullEnd = RoundUp(ullEnd, m_uiDataAlignment);
        kOffsets.push_back(ullEnd);
        ullEnd += kFile.kData.size();
    }
    // Checked on the 64-bit sum before allocating, since each size and offset is stored as a
    // 32-bit word.
    if (ullEnd > 0xFFFFFFFFull)
        return Fail("the image would be larger than 4 GB");

    // The zero fill supplies each name's NUL, its filler and the reserved header words.
    kImage.assign(static_cast<size_t>(ullEnd), 0);
    PutWord(kImage, 0, m_uiVersion);
    PutWord(kImage, 4, ullEnd);
    PutWord(kImage, 8, m_kFiles.size());
    if (m_uiVersion >= 2)
        PutWord(kImage, 16, m_uiNameAlignment);

    size_t uiPosition = static_cast<size_t>(ullHeaderSize);
    for (size_t i = 0; i < m_kFiles.size(); ++i)
    {
        const File_t& kFile = m_kFiles[i];
        std::copy(kFile.kName.begin(), kFile.kName.end(), kImage.begin() + static_cast<ptrdiff_t>(uiPosition));
        // Skips name, NUL and filler by the same amount the first pass counted, so directory
        // positions and offsets agree.
        uiPosition += static_cast<size_t>(RoundUp(kFile.kName.size() + 1, ullAlignment));
        PutWord(kImage, uiPosition, kFile.kData.size());
        PutWord(kImage, uiPosition + 4, kOffsets[i]);
        uiPosition += 8;
        std::copy(kFile.kData.begin(), kFile.kData.end(), kImage.begin() + static_cast<ptrdiff_t>(kOffsets[i]));
    }
    return true;
}

bool CResourceImageBuilder::WriteToFile(const std::string& kPath) const
{
    std::vector<unsigned char> kImage;
    if (!Build(kImage))
        return false;
    std::ofstream kOut(kPath, std::ios::binary | std::ios::trunc);
    if (!kOut)
        return Fail("cannot write '" + kPath + "'");
    kOut.write(reinterpret_cast<const char*>(kImage.data()), static_cast<std::streamsize>(kImage.size()));
    kOut.close();
    if (!kOut)
        return Fail("cannot write '" + kPath + "'");
    return true;
}
