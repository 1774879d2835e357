#include "wrappers/GUIFileSysWrap.h"

#include "wrappers/GUIDirInfo.h"
#include "wrappers/GUIFileSysWrapDummy.h"
#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_PlatformFile.h"

#include <cstring>

namespace
{
const unsigned int NOT_FOUND = 0xFFFFFFFFu;

// A string's UTF-8 copy, freed with the holder.
class CUTF8Text
{
public:
    explicit CUTF8Text(const eC_String& kText)
        : m_pcText(reinterpret_cast<char*>(kText.ToUTF8_Alloc())),
          m_uiLength(m_pcText ? std::strlen(m_pcText) : 0)
    {
    }
    ~CUTF8Text() { delete[] m_pcText; }

    bool IsValid() const { return m_pcText != nullptr; }
    char* Get() { return m_pcText; }
    const char* Get() const { return m_pcText; }
    size_t GetLength() const { return m_uiLength; }
    // Removes uiCount characters at uiStart, as far as there are any.
    void Remove(size_t uiStart, size_t uiCount)
    {
        if (uiStart >= m_uiLength)
            return;
        if (uiCount > m_uiLength - uiStart)
            uiCount = m_uiLength - uiStart;
        std::memmove(m_pcText + uiStart, m_pcText + uiStart + uiCount,
                     m_uiLength - uiStart - uiCount + 1);
        m_uiLength -= uiCount;
    }
    void Truncate(size_t uiLength)
    {
        if (uiLength >= m_uiLength)
            return;
        m_pcText[uiLength] = '\0';
        m_uiLength = uiLength;
    }

private:
    CUTF8Text(const CUTF8Text&);
    CUTF8Text& operator=(const CUTF8Text&);

    char* m_pcText;
    size_t m_uiLength;
};

// Whether ".." stands at uiPos as a whole component: followed by the separator or
// by the end of the text.
bool IsParentAt(const char* pcText, size_t uiLength, size_t uiPos, char cSep)
{
    return uiPos + 1 < uiLength && pcText[uiPos] == '.' && pcText[uiPos + 1] == '.' &&
           (uiPos + 2 == uiLength || pcText[uiPos + 2] == cSep);
}

// The path arithmetic on 8-bit text; every step only shortens the text.
void Normalize(CUTF8Text& kText, char cSep)
{
    char* pcText = kText.Get();
    // "./" at the start, once.
    if (kText.GetLength() >= 2 && pcText[0] == '.' && pcText[1] == cSep)
        kText.Remove(0, 2);
    // "/./" becomes "/". A new one can only begin where the last was removed.
    for (size_t i = 0; i + 2 < kText.GetLength();)
    {
        if (pcText[i] == cSep && pcText[i + 1] == '.' && pcText[i + 2] == cSep)
            kText.Remove(i + 1, 2);
        else
            ++i;
    }
    // A final "/.".
    size_t uiLength = kText.GetLength();
    if (uiLength > 1 && pcText[uiLength - 2] == cSep && pcText[uiLength - 1] == '.')
        kText.Truncate(uiLength - 2);

    // Parent references at the start lead out of the path: they stay.
    size_t uiStart = 0;
    while (IsParentAt(pcText, kText.GetLength(), uiStart, cSep))
    {
        uiStart += 2;
        while (uiStart < kText.GetLength() && pcText[uiStart] == cSep)
            ++uiStart;
    }
    // A separator at the start of what is left is the root of an absolute path.
    const bool bRooted = uiStart < kText.GetLength() && pcText[uiStart] == cSep;

    // Every later ".." takes the component before it along.
    size_t i = uiStart + 1;
    while (i < kText.GetLength())
    {
        if (pcText[i - 1] != cSep || !IsParentAt(pcText, kText.GetLength(), i, cSep))
        {
            ++i;
            continue;
        }
        const size_t uiEnd = i + 2;  // the separator behind "..", or the end
        // The separators before ".." belong to it: "a//.." is "a/..".
        size_t uiRun = i - 1;
        while (uiRun > uiStart && pcText[uiRun - 1] == cSep)
            --uiRun;
        size_t uiSep = uiRun;
        bool bFound = false;
        while (uiSep > uiStart)
        {
            --uiSep;
            if (pcText[uiSep] == cSep)
            {
                bFound = true;
                break;
            }
        }
        if (bRooted && (uiRun == uiStart || (bFound && uiSep == uiStart)))
        {
            // Nothing lies above the root: it stays, also under a leading "/..",
            // and a ".." that now follows it is looked at next.
            kText.Remove(uiStart + 1, uiEnd - uiStart);
            i = uiStart + 1;
        }
        else if (bFound)
        {
            // From the separator before the component up to the one behind "..".
            kText.Remove(uiSep, uiEnd - uiSep);
            i = uiSep + 1;
        }
        else
        {
            // The first component: everything up to and with the separators behind
            // "..", or a relative path would come out rooted ("a/..//b" is "b").
            size_t uiAfter = uiEnd;
            while (uiAfter + 1 < kText.GetLength() && pcText[uiAfter + 1] == cSep)
                ++uiAfter;
            kText.Remove(uiStart, uiAfter + 1 - uiStart);
            i = uiStart + 1;
        }
    }
}

// Components (non-empty parts between separators) of the text.
unsigned int CountComponents(const char* pcText, char cSep)
{
    unsigned int uiCount = 0;
    bool bInComponent = false;
    for (; *pcText; ++pcText)
    {
        if (*pcText == cSep)
        {
            bInComponent = false;
        }
        else if (!bInComponent)
        {
            bInComponent = true;
            ++uiCount;
        }
    }
    return uiCount;
}

eC_String FromUTF8(const char* pcText)
{
    return eC_String(pcText, 0, eC_String::eUTF8);
}
}

const eC_String CGUIFileSysWrap::ms_DirSepWin("\\");
const eC_String CGUIFileSysWrap::ms_DirSepPOSIX("/");
const eC_String CGUIFileSysWrap::ms_kEmptyPath("");

CGUIFileSysWrap& CGUIFileSysWrap::GetInstance()
{
    // The panel has no writable file system: its wrapper is the dummy.
    static CGUIFileSysWrapDummy s_kInstance;
    return s_kInstance;
}

CGUIFileSysWrap::CGUIFileSysWrap() : m_kCurrentPath(""), m_kDirInfos() {}

CGUIFileSysWrap::~CGUIFileSysWrap()
{
    DeInit();
}

void CGUIFileSysWrap::DeInit()
{
    for (eC_TListDoubleLinked<CGUIDirInfo*>::SafeIterator kIter = m_kDirInfos.GetBeginSafe();
         kIter.IsInsideList(); ++kIter)
        delete *kIter;
    m_kDirInfos.RemoveAll();
}

bool CGUIFileSysWrap::GetSeparatorChar(char& cSeparator) const
{
    const eC_String& kSeparator = GetDirSeparator();
    if (kSeparator.GetLength() != 1)
        return false;
    const unsigned short usUnit = kSeparator.GetInternalUTF16()[0];
    if (usUnit >= 0x80)
        return false;
    cSeparator = static_cast<char>(usUnit);
    return true;
}

bool CGUIFileSysWrap::MakeNormalizedPlatformPath(const eC_String& kPath, eC_String& kOut) const
{
    char cSep = 0;
    if (!GetSeparatorChar(cSep))
        return false;
    CUTF8Text kText(MakePlatformPath(kPath));
    if (!kText.IsValid())
    {
        CGUITrace::LogError("CGUIFileSysWrap::MakeNormalizedPlatformPath: out of memory.\n");
        return false;
    }
    Normalize(kText, cSep);
    kOut = FromUTF8(kText.Get());
    return true;
}

bool CGUIFileSysWrap::CreateRelativePath(const eC_String& kBase, const eC_String& kTarget,
                                         eC_String& kOut) const
{
    char cSep = 0;
    eC_String kNormalBase;
    eC_String kNormalTarget;
    if (!GetSeparatorChar(cSep) || !MakeNormalizedPlatformPath(kBase, kNormalBase) ||
        !MakeNormalizedPlatformPath(kTarget, kNormalTarget))
        return false;
    const CUTF8Text kBaseText(kNormalBase);
    const CUTF8Text kTargetText(kNormalTarget);
    if (!kBaseText.IsValid() || !kTargetText.IsValid())
    {
        CGUITrace::LogError("CGUIFileSysWrap::CreateRelativePath: out of memory.\n");
        return false;
    }
    const char* pcBase = kBaseText.Get();
    const char* pcTarget = kTargetText.Get();
    const size_t uiBaseLength = kBaseText.GetLength();
    const size_t uiTargetLength = kTargetText.GetLength();
    const size_t uiShorter = uiBaseLength < uiTargetLength ? uiBaseLength : uiTargetLength;
    size_t uiDiffer = 0;
    while (uiDiffer < uiShorter && pcBase[uiDiffer] == pcTarget[uiDiffer])
        ++uiDiffer;

    eC_String kResult;
    if (uiDiffer == uiShorter)
    {
        const bool bBaseLonger = uiBaseLength > uiTargetLength;
        const char* pcRest = (bBaseLonger ? pcBase : pcTarget) + uiShorter;
        if (*pcRest == '\0' || *pcRest == cSep)
        {
            if (!bBaseLonger)
            {
                kOut = "." + FromUTF8(pcRest);
                return true;
            }
            // One step up for every directory of base below target.
            unsigned int uiUp = CountComponents(pcRest, cSep);
            for (unsigned int i = 0; i < uiUp; ++i)
            {
                if (i > 0)
                    kResult += eC_String(&cSep, 1);
                kResult += "..";
            }
            kOut = uiUp > 0 ? kResult : eC_String(".");
            return true;
        }
    }

    // The common directory ends at the last separator that both paths share.
    size_t uiCommon = uiDiffer;
    bool bFound = false;
    while (uiCommon > 0)
    {
        --uiCommon;
        if (pcBase[uiCommon] == cSep)
        {
            bFound = true;
            break;
        }
    }
    if (!bFound || uiCommon == 0)
        return false;
    const unsigned int uiUp = CountComponents(pcBase + uiCommon, cSep);
    for (unsigned int i = 0; i < uiUp; ++i)
    {
        kResult += "..";
        kResult += eC_String(&cSep, 1);
    }
    kOut = kResult + FromUTF8(pcTarget + uiCommon + 1);
    return true;
}

eC_String CGUIFileSysWrap::MakeDirectoryPath(const eC_String& kPath) const
{
    const eC_String& kSeparator = GetDirSeparator();
    if (kPath.IsEmpty())
        return kPath;
    const unsigned int uiLength = kPath.GetLength();
    const unsigned int uiSepLength = kSeparator.GetLength();
    if (uiSepLength > 0 && uiSepLength <= uiLength &&
        kPath.SubString(uiLength - uiSepLength) == kSeparator)
        return kPath;
    return kPath + kSeparator;
}

eC_File* CGUIFileSysWrap::OpenPlatformFile(const eC_String& kPath, unsigned int uiMode) const
{
    const CUTF8Text kName(kPath);
    if (!kName.IsValid())
    {
        CGUITrace::LogError("CGUIFileSysWrap::OpenPlatformFile: out of memory.\n");
        return nullptr;
    }
    return new eC_PlatformFile(kName.Get(), uiMode);
}

uint64_t CGUIFileSysWrap::GetFileDateTime(const eC_String&) const
{
    return UINT64_MAX;
}

uint32_t CGUIFileSysWrap::GetFileSize(const eC_String&) const
{
    return 4294967295u;
}

eC_String CGUIFileSysWrap::GetFileName(const eC_String& kPath) const
{
    eC_String kDirectory;
    eC_String kName;
    SeparateString(MakePlatformPath(kPath), kDirectory, kName, GetDirSeparator(), false);
    return kName.IsEmpty() ? kPath : kName;
}

eC_String CGUIFileSysWrap::GetFileSuffix(const eC_String& kPath) const
{
    eC_String kStem;
    eC_String kSuffix;
    SeparateString(GetFileName(kPath), kStem, kSuffix, eC_String("."), false);
    return kSuffix;
}

void CGUIFileSysWrap::SeparateString(const eC_String& kText, eC_String& kFirst,
                                     eC_String& kSecond, const eC_String& kSeparator,
                                     bool bFromFront) const
{
    // The outputs may be the text itself: read everything before writing.
    const eC_String kWhole(kText);
    if (kSeparator.IsEmpty())
    {
        CGUITrace::LogError("CGUIFileSysWrap::SeparateString: The length of separator is 0.\n");
        kFirst = kWhole;
        kSecond = eC_String::ms_ckEmptyString;
        return;
    }
    unsigned int uiPos = NOT_FOUND;
    if (bFromFront)
    {
        uiPos = kWhole.Find(kSeparator);
    }
    else if (kWhole.GetLength() > 0)
    {
        uiPos = kWhole.Find(kSeparator.GetCharacterAt(0), kWhole.GetLength() - 1, true);
    }
    if (uiPos == NOT_FOUND)
    {
        kFirst = kWhole;
        kSecond = eC_String::ms_ckEmptyString;
        return;
    }
    kFirst = uiPos == 0 ? eC_String::ms_ckEmptyString : kWhole.SubString(0, uiPos);
    kSecond = kWhole.SubString(uiPos + 1);
}

int CGUIFileSysWrap::CountNumberOfSeparators(const char* pcText) const
{
    if (!pcText)
        return 0;
    char cSep = 0;
    if (!GetSeparatorChar(cSep))
        return -1;
    int iCount = 0;
    for (; *pcText; ++pcText)
    {
        if (*pcText == cSep)
            ++iCount;
    }
    return iCount;
}
