#include "resources/GUILocalisationTable.h"

#include "comps/eC/code/StringOperations.h"

#include "core/GUIComponentManager.h"
#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITextIntake.h"
#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_File.h"
#include "comps/eC/code/eC_Memory.h"
#include "resources/GUIFactoryManager.h"
#include "resources/GUILocalisationHandler.h"
#include "resources/GUIResourceFileHandler.h"

#include <new>

const eC_String CGUILocalisationTable::ms_kDummyTextStr("");

namespace
{
const unsigned int cuiTableGrowth = 10;

const char cacLoadMethod[] = "CGUILocalisationTable::LoadLocalisationFile";

// A file by its name, size and contents, read in steps from where it stands (no
// copy of it is made); the file is rewound.
unsigned long long FileCause(eC_File& kFile, const eC_String& kName, unsigned int uiSize)
{
    unsigned long long ullHash = 14695981039346656037ull;
    unsigned char aubStep[256];
    for (unsigned int uiLeft = uiSize; uiLeft > 0;)
    {
        const unsigned int uiStep = uiLeft < sizeof(aubStep) ? uiLeft : static_cast<unsigned int>(sizeof(aubStep));
        const unsigned int uiRead = kFile.Read8(aubStep, uiStep);
        for (unsigned int i = 0; i < uiRead; ++i)
            ullHash = (ullHash ^ aubStep[i]) * 1099511628211ull;
        if (uiRead != uiStep)
            break;
        uiLeft -= uiStep;
    }
    kFile.Reset();
    return CGUITextIntake::CauseOf(CGUITextIntake::CauseOf(kName), uiSize, ullHash);
}

// What a text of uiLength characters costs the table as it is taken: its string
// object and its units, held twice while line breaks are turned in it.
unsigned long long TextCost(unsigned long long ullLength, bool bBreaks)
{
    return eC_GetBlockCost(sizeof(eC_String)) + (bBreaks ? 2u : 1u) * CGUITextIntake::StringCost(ullLength);
}

// The file's name as 8-bit text, behind a path prefix when one is given, for a
// line that needs no heap. Texts live on the GUI task alone.
const char* NameOf(const eC_String& kName, const eC_String* pkPrefix = nullptr)
{
    static char s_acName[CGUITextIntake::LINE_BYTES];
    unsigned int uiPrefix = 0;
    if (pkPrefix)
    {
        CGUITextIntake::NameOf(*pkPrefix, s_acName, sizeof(s_acName));
        while (s_acName[uiPrefix] != '\0')
            ++uiPrefix;
    }
    CGUITextIntake::NameOf(kName, s_acName + uiPrefix, sizeof(s_acName) - uiPrefix);
    return s_acName;
}

}  // namespace

CGUILocalisationTable::CGUILocalisationTable() : m_ullHeldFile(0), m_bHoldsFile(false)
{
    SetNOFLocalisationTexts(cuiNOFTextResources);
    if (IsValidID(0))
        SetText(0, ms_kDummyTextStr);
}

CGUILocalisationTable::~CGUILocalisationTable()
{
    DeleteEntries(0);
}

void CGUILocalisationTable::DeleteEntries(unsigned int uiFirst)
{
    for (unsigned int i = uiFirst; i < m_kEntries.GetQuantity(); ++i)
    {
        DeleteTextFragments(i);
        Entry_t& kEntry = m_kEntries[i];
        delete kEntry.pkText;
        delete kEntry.pkFormatted;
        kEntry.pkText = nullptr;
        kEntry.pkFormatted = nullptr;
    }
}

bool CGUILocalisationTable::SetNOFLocalisationTexts(unsigned int uiCount)
{
    m_bHoldsFile = false;
    const unsigned int uiOldCount = m_kEntries.GetQuantity();
    if (uiCount < uiOldCount)
        DeleteEntries(uiCount);
    if (!m_kEntries.SetQuantity(uiCount, true))
        return false;
    const Entry_t kEmpty = {nullptr, nullptr, nullptr};
    for (unsigned int i = uiOldCount; i < uiCount; ++i)
        m_kEntries[i] = kEmpty;
    return true;
}

bool CGUILocalisationTable::IsValidID(const TextResource_t& eID) const
{
    return eID >= 0 && static_cast<unsigned int>(eID) < m_kEntries.GetQuantity();
}

void CGUILocalisationTable::SetText(TextResource_t eID, const eC_String& kText)
{
    if (!IsValidID(eID))
    {
        CGUITrace::LogError("CGUILocalisationTable::SetText: Invalid text ID " + eC_String(eID) + ".\n");
        throw CGUIException();
    }
    eC_String*& pkText = m_kEntries[static_cast<unsigned int>(eID)].pkText;
    if (pkText && *pkText == kText)
        return;
    m_bHoldsFile = false;
    // Weighed beside the heap's reserve, as every owner's text, less what the
    // text it replaces gives back; the empty text is not (the dummy text is set
    // whatever the heap).
    const unsigned short* pusUnits = kText.GetInternalUTF16();
    bool bBreaks = false;
    for (unsigned int i = 0; i + 1 < kText.GetLength() && !bBreaks; ++i)
        bBreaks = pusUnits[i] == '\\' && pusUnits[i + 1] == 'n';
    const unsigned long long ullFreed = pkText ? TextCost(pkText->GetLength(), false) : 0;
    eC_String kCopy;
    if (!(kText.IsEmpty() || CGUITextIntake::Fits(TextCost(kText.GetLength(), bBreaks), ullFreed)) ||
        !CGUITextIntake::CopyWeighed(kCopy, kText) || !TakeText(eID, kCopy))
        CGUITextIntake::Refuse("CGUILocalisationTable::SetText", kText.GetLength(), nullptr,
                               "text %d keeps its text.\n", static_cast<int>(eID));
}

bool CGUILocalisationTable::TakeText(TextResource_t eID, eC_String& kText)
{
    if (!StringOperations::UnescapeLineFeeds(kText))
        return false;
    eC_String*& pkText = m_kEntries[static_cast<unsigned int>(eID)].pkText;
    if (pkText && *pkText == kText)
        return true;
    eC_String* pkNew = new (std::nothrow) eC_String;
    if (!pkNew)
        return false;
    pkNew->Swap(kText);
    delete pkText;
    pkText = pkNew;
    return true;
}

void CGUILocalisationTable::LeaveEmpty(TextResource_t eID)
{
    // Another language's text must not stand in for the line; no room even for the
    // empty text leaves the ID without one, which reads as empty too.
    eC_String*& pkText = m_kEntries[static_cast<unsigned int>(eID)].pkText;
    delete pkText;
    pkText = new (std::nothrow) eC_String(ms_kDummyTextStr);
}

const eC_String* CGUILocalisationTable::GetText(const TextResource_t& eID) const
{
    if (!IsValidID(eID))
        return nullptr;
    const Entry_t& kEntry = m_kEntries[static_cast<unsigned int>(eID)];
    if (kEntry.pkFragments)
    {
        delete kEntry.pkFormatted;
        kEntry.pkFormatted = FormatText(static_cast<unsigned int>(eID));
        return kEntry.pkFormatted;
    }
    return kEntry.pkText;
}

eC_String* CGUILocalisationTable::FormatText(const unsigned int& uiID) const
{
    if (uiID >= m_kEntries.GetQuantity() || !m_kEntries[uiID].pkText)
        return new eC_String(ms_kDummyTextStr);
    eC_String kResult(*m_kEntries[uiID].pkText);
    const eC_TArray<eC_String*>* pkFragments = m_kEntries[uiID].pkFragments;
    for (unsigned int i = 0; pkFragments && i < pkFragments->GetQuantity(); ++i)
    {
        const eC_String* pkFragment = (*pkFragments)[i];
        if (!pkFragment)
            continue;
        const eC_String kPlaceholder = "{" + eC_String(i + 1) + "}";
        const unsigned int uiPosition = kResult.Find(kPlaceholder);
        if (uiPosition == 0xFFFFFFFFu)
            continue;
        const eC_String kBefore = uiPosition ? kResult.SubString(0, uiPosition) : eC_String("");
        const unsigned int uiAfter = uiPosition + kPlaceholder.GetLength();
        const eC_String kAfter = uiAfter < kResult.GetLength() ? kResult.SubString(uiAfter) : eC_String("");
        kResult = kBefore + *pkFragment + kAfter;
    }
    return new eC_String(kResult);
}

void CGUILocalisationTable::DeleteTextFragments(const unsigned int& uiID)
{
    m_bHoldsFile = false;
    if (uiID >= m_kEntries.GetQuantity() || !m_kEntries[uiID].pkFragments)
        return;
    eC_TArray<eC_String*>* pkFragments = m_kEntries[uiID].pkFragments;
    for (unsigned int i = 0; i < pkFragments->GetQuantity(); ++i)
        delete (*pkFragments)[i];
    delete pkFragments;
    m_kEntries[uiID].pkFragments = nullptr;
}

bool CGUILocalisationTable::LoadLocalisationFile(const eC_String& kName)
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    CGUIResourceFileHandler& kHandler = kRegistry.GetResourceFileHandler();
    // A name that could not be had names no file, not a missing one: the table
    // keeps its texts, and the line says that the memory ran short.
    if (kName.IsNull())
    {
        CGUITextIntake::SayNamed(cacLoadMethod, "", kName, "");
        throw CGUIException();
    }
    eC_File* pkFile = kHandler.Open(kName, CGUIResourceFileHandler::BUFFERING_IN_PLACE);
    if (!pkFile || !pkFile->IsOpen())
    {
        // A load that fails says its own line; the refused lines of the one before
        // are no longer the table's.
        m_kRefused.Forget();
        if (pkFile)
            kHandler.Close(pkFile);
        SetNOFLocalisationTexts(0);
        if (kRegistry.HasLocalisationHandler())
            kRegistry.GetLocalisationHandler().NotifyObservers();
        CGUITextIntake::Say(cacLoadMethod, "Could not open language file: '%s'.\n",
                            NameOf(kName, &kHandler.GetResourcePathPrefix()));
        throw CGUIException();
    }

    // The file the table holds, unchanged, is not read again: the same file read
    // again where the heap is shorter would refuse lines it holds, or not find
    // room for the file at all, while its texts are shown.
    const unsigned int uiSize = pkFile->GetRemainingBytes();
    const unsigned long long ullFile = FileCause(*pkFile, kName, uiSize);
    if (m_bHoldsFile && ullFile == m_ullHeldFile)
    {
        kHandler.Close(pkFile);
        return false;
    }
    // One byte more than the file, so that the last line is terminated too.
    unsigned char* pubBuffer = new (std::nothrow) unsigned char[static_cast<size_t>(uiSize) + 1];
    const unsigned int uiRead = pubBuffer ? pkFile->Read8(pubBuffer, uiSize) : 0;
    pkFile->Reset();
    kHandler.Close(pkFile);
    if (!pubBuffer || uiRead != uiSize)
    {
        m_kRefused.Forget();
        delete[] pubBuffer;
        CGUITextIntake::Say(cacLoadMethod, "Could not read language file: '%s'.\n", NameOf(kName));
        throw CGUIException();
    }
    pubBuffer[uiSize] = 0;

    unsigned int uiPosition = 0;
    if (uiSize >= 3 && pubBuffer[0] == 0xEF && pubBuffer[1] == 0xBB && pubBuffer[2] == 0xBF)
        uiPosition = 3;
    // The table grows in steps of 10 until the last line's ID fits; the steps are
    // taken at once, so that a file of many lines is not copied step by step.
    unsigned int uiLines = 0;
    for (unsigned int i = uiPosition; i < uiSize; ++i)
    {
        if (pubBuffer[i] == '\n' || i + 1 == uiSize)
            ++uiLines;
    }
    const unsigned long long ullCount = m_kEntries.GetQuantity();
    const unsigned long long ullNewCount =
        uiLines >= ullCount ? ullCount + ((uiLines - ullCount) / cuiTableGrowth + 1) * cuiTableGrowth : ullCount;
    // Every line becomes a string object with at least its terminator, beside a
    // grown table; a line's own text is weighed when it is read.
    const unsigned long long ullLineCost = eC_GetBlockCost(sizeof(eC_String)) + CGUITextIntake::StringCost(0);
    const unsigned long long ullReserved =
        ullNewCount > ullCount ? eC_GetBlockCost(ullNewCount * sizeof(Entry_t)) : 0;
    const bool bRoom = eC_FitsFreeMemory(uiLines, ullLineCost, ullReserved) && ullNewCount <= 0xFFFFFFFFull &&
                       SetNOFLocalisationTexts(static_cast<unsigned int>(ullNewCount));
    if (!bRoom)
    {
        m_kRefused.Forget();
        delete[] pubBuffer;
        CGUITextIntake::Say(cacLoadMethod, "Could not make room for %u texts.\n", uiLines);
        throw CGUIException();
    }
    // The first line that did not fit, its length, and how many more did not.
    TextResource_t eRefused = 0;
    unsigned int uiRefusedLength = 0;
    unsigned int uiMoreRefused = 0;
    try
    {
        for (TextResource_t eID = 1; uiPosition < uiSize; ++eID)
        {
            // The line is cut out in place: its line feed, and a carriage return
            // right before it, become the terminator.
            const unsigned int uiStart = uiPosition;
            while (uiPosition < uiSize && pubBuffer[uiPosition] != '\n')
                ++uiPosition;
            unsigned int uiEnd = uiPosition;
            if (uiPosition < uiSize && uiEnd > uiStart && pubBuffer[uiEnd - 1] == '\r')
                --uiEnd;
            pubBuffer[uiEnd] = 0;
            ++uiPosition;
            // The line's text: at most two bytes a byte of the file and the
            // terminator, held twice while line breaks are turned in it, and its
            // string object. Like a dialog's record it leaves the dialog loader's
            // reserve free: the start dialog is read after the language.
            const unsigned int uiBytes = uiEnd - uiStart;
            bool bBreaks = false;
            for (unsigned int i = uiStart; i + 1 < uiEnd && !bBreaks; ++i)
                bBreaks = pubBuffer[i] == '\\' && pubBuffer[i + 1] == 'n';
            eC_String kLine;
            if (CGUITextIntake::Fits(TextCost(uiBytes, bBreaks)))
                kLine.FromUTF8(pubBuffer + uiStart);
            if (kLine.IsNull() || !TakeText(eID, kLine))
            {
                LeaveEmpty(eID);
                if (eRefused == 0)
                {
                    eRefused = eID;
                    // Its characters, counted in place.
                    uiRefusedLength = eC_String::UTF8ToUTF16(pubBuffer + uiStart, nullptr) / 2u;
                }
                else
                {
                    ++uiMoreRefused;
                }
            }
        }
    }
    catch (...)
    {
        delete[] pubBuffer;
        throw;
    }
    delete[] pubBuffer;
    SayRefusedLines(kName, eRefused, uiRefusedLength, uiMoreRefused);
    // A load that left a line empty does not hold the file: the next load of it
    // reads it again, where the heap may have room for that line.
    m_ullHeldFile = ullFile;
    m_bHoldsFile = eRefused == 0;
    return true;
}

void CGUILocalisationTable::SayRefusedLines(const eC_String& kName, TextResource_t eFirst, unsigned int uiLength,
                                            unsigned int uiMore)
{
    if (eFirst == 0)
    {
        m_kRefused.Forget();
        return;
    }
    // The same file refused alike again (the start loads the configured language,
    // an application may load it once more) is the same cause: said once.
    if (!m_kRefused.IsNew(CGUITextIntake::CauseOf(CGUITextIntake::CauseOf(kName),
                                                  static_cast<unsigned long long>(eFirst) << 32 | uiLength, uiMore)))
        return;
    if (uiMore == 0)
        CGUITextIntake::Refuse(cacLoadMethod, uiLength, nullptr, "line %d of '%s' is left empty.\n",
                               static_cast<int>(eFirst), NameOf(kName));
    else
        CGUITextIntake::Refuse(cacLoadMethod, uiLength, nullptr, "line %d of '%s' is left empty (and %u more %s).\n",
                               static_cast<int>(eFirst), NameOf(kName), uiMore, uiMore == 1 ? "line" : "lines");
}
