#include "resources/GUILocalisationTable.h"

#include "comps/eC/code/StringOperations.h"

#include "core/GUIComponentManager.h"
#include "comps/eC/code/GUIException.h"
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

}  // namespace

CGUILocalisationTable::CGUILocalisationTable()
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
    eC_String kCopy;
    if (!kCopy.CopyFrom(kText) || !TakeText(eID, kCopy))
        CGUITrace::LogError("CGUILocalisationTable::SetText", "A text of " + eC_String(kText.GetLength()) +
                                                                 " characters does not fit into the free memory; "
                                                                 "text " + eC_String(eID) + " keeps its text.\n");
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
    if (uiID >= m_kEntries.GetQuantity() || !m_kEntries[uiID].pkFragments)
        return;
    eC_TArray<eC_String*>* pkFragments = m_kEntries[uiID].pkFragments;
    for (unsigned int i = 0; i < pkFragments->GetQuantity(); ++i)
        delete (*pkFragments)[i];
    delete pkFragments;
    m_kEntries[uiID].pkFragments = nullptr;
}

void CGUILocalisationTable::LoadLocalisationFile(const eC_String& kName)
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    CGUIResourceFileHandler& kHandler = kRegistry.GetResourceFileHandler();
    eC_File* pkFile = kHandler.Open(kName, CGUIResourceFileHandler::BUFFERING_IN_PLACE);
    // A load that fails says its own line; the refused lines of the one before are
    // no longer the table's.
    const Refused_t kRefusedBefore = m_kRefused;
    m_kRefused = Refused_t();
    if (!pkFile || !pkFile->IsOpen())
    {
        if (pkFile)
            kHandler.Close(pkFile);
        SetNOFLocalisationTexts(0);
        if (kRegistry.HasLocalisationHandler())
            kRegistry.GetLocalisationHandler().NotifyObservers();
        CGUITrace::LogError("CGUILocalisationTable::LoadLocalisationFile: Could not open language file: '" +
                            kHandler.GetResourcePathPrefix() + kName + "'.\n");
        throw CGUIException();
    }

    // One byte more than the file, so that the last line is terminated too.
    const unsigned int uiSize = pkFile->GetRemainingBytes();
    unsigned char* pubBuffer = new (std::nothrow) unsigned char[static_cast<size_t>(uiSize) + 1];
    const unsigned int uiRead = pubBuffer ? pkFile->Read8(pubBuffer, uiSize) : 0;
    pkFile->Reset();
    kHandler.Close(pkFile);
    if (!pubBuffer || uiRead != uiSize)
    {
        delete[] pubBuffer;
        CGUITrace::LogError("CGUILocalisationTable::LoadLocalisationFile: Could not read language file: '" + kName +
                            "'.\n");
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
    const unsigned long long ullLineCost = eC_GetBlockCost(sizeof(eC_String)) + eC_GetBlockCost(2);
    const unsigned long long ullReserved =
        ullNewCount > ullCount ? eC_GetBlockCost(ullNewCount * sizeof(Entry_t)) : 0;
    const bool bRoom = eC_FitsFreeMemory(uiLines, ullLineCost, ullReserved) && ullNewCount <= 0xFFFFFFFFull &&
                       SetNOFLocalisationTexts(static_cast<unsigned int>(ullNewCount));
    if (!bRoom)
    {
        delete[] pubBuffer;
        CGUITrace::LogError(cacLoadMethod, "Could not make room for " + eC_String(uiLines) + " texts.\n");
        throw CGUIException();
    }
    // The first line that did not fit, its length, and how many more did not.
    TextResource_t eRefused = 0;
    unsigned int uiRefusedBytes = 0;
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
            const unsigned long long ullCost =
                eC_GetBlockCost(sizeof(eC_String)) + (bBreaks ? 2u : 1u) * eC_GetBlockCost(2ull * uiBytes + 2u);
            eC_String kLine;
            if (eC_FitsFreeMemory(1, ullCost, CGUIFactoryManager::RECORD_HEAP_RESERVE))
                kLine.FromUTF8(pubBuffer + uiStart);
            if (kLine.IsNull() || !TakeText(eID, kLine))
            {
                LeaveEmpty(eID);
                if (eRefused == 0)
                {
                    eRefused = eID;
                    uiRefusedBytes = uiBytes;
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
    SayRefusedLines(kName, kRefusedBefore, eRefused, uiRefusedBytes, uiMoreRefused);
}

void CGUILocalisationTable::SayRefusedLines(const eC_String& kName, const Refused_t& kBefore, TextResource_t eFirst,
                                            unsigned int uiBytes, unsigned int uiMore)
{
    // The same file refused alike again (the start loads the configured language,
    // an application may load it once more) is the same cause: said once.
    const bool bSaid = eFirst != 0 && kBefore.eFirst == eFirst && kBefore.uiBytes == uiBytes &&
                       kBefore.uiMore == uiMore && !kBefore.kName.IsNull() && kBefore.kName == kName;
    m_kRefused.eFirst = eFirst;
    m_kRefused.uiBytes = uiBytes;
    m_kRefused.uiMore = uiMore;
    if (eFirst == 0 || !m_kRefused.kName.CopyFrom(kName))
        m_kRefused.kName.Empty();
    if (eFirst == 0 || bSaid)
        return;
    eC_String kMore;
    if (uiMore > 0)
        kMore = " (and " + eC_String(uiMore) + (uiMore == 1 ? " more line)" : " more lines)");
    CGUITrace::LogError(cacLoadMethod, "Line " + eC_String(eFirst) + " of '" + kName + "' (" + eC_String(uiBytes) +
                                           " bytes) does not fit into the free memory; its text is left empty" +
                                           kMore + ".\n");
}
