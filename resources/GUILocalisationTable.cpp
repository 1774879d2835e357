#include "resources/GUILocalisationTable.h"

#include "core/GUIComponentManager.h"
#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_File.h"
#include "comps/eC/code/eC_Memory.h"
#include "resources/GUILocalisationHandler.h"
#include "resources/GUIResourceFileHandler.h"

#include <new>

const eC_String CGUILocalisationTable::ms_kDummyTextStr("");

namespace
{
const unsigned int cuiTableGrowth = 10;

// The text with every backslash-n pair turned into a line feed.
eC_String WithLineBreaks(const eC_String& kText)
{
    const unsigned short* pusUnits = kText.GetInternalUTF16();
    const unsigned int uiLength = kText.GetLength();
    if (!pusUnits || kText.Find("\\n") == 0xFFFFFFFFu)
        return kText;
    unsigned short* pusResult = new (std::nothrow) unsigned short[uiLength + 1];
    if (!pusResult)
        return kText;
    unsigned int uiOut = 0;
    for (unsigned int i = 0; i < uiLength; ++i)
    {
        if (pusUnits[i] == '\\' && i + 1 < uiLength && pusUnits[i + 1] == 'n')
        {
            pusResult[uiOut++] = '\n';
            ++i;
        }
        else
        {
            pusResult[uiOut++] = pusUnits[i];
        }
    }
    pusResult[uiOut] = 0;
    const eC_String kResult(pusResult, uiOut);
    delete[] pusResult;
    return kResult;
}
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
    delete pkText;
    pkText = new eC_String(WithLineBreaks(kText));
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
    // Every line becomes a string object with a buffer of at most two bytes a
    // byte of the file (and the terminator), and the conversion's copies are no
    // larger; all of it must fit the heap beside a grown table.
    const unsigned long long ullLineCost = eC_GetBlockCost(sizeof(eC_String)) + eC_GetBlockCost(2);
    const unsigned long long ullReserved =
        (ullNewCount > ullCount ? eC_GetBlockCost(ullNewCount * sizeof(Entry_t)) : 0) + 6ull * uiSize;
    const bool bRoom = eC_FitsFreeMemory(uiLines, ullLineCost, ullReserved) && ullNewCount <= 0xFFFFFFFFull &&
                       SetNOFLocalisationTexts(static_cast<unsigned int>(ullNewCount));
    if (!bRoom)
    {
        delete[] pubBuffer;
        CGUITrace::LogError("CGUILocalisationTable::LoadLocalisationFile: Could not make room for " +
                            eC_String(uiLines) + " texts.\n");
        throw CGUIException();
    }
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
            eC_String kLine;
            kLine.FromUTF8(pubBuffer + uiStart);
            SetText(eID, kLine);
        }
    }
    catch (...)
    {
        delete[] pubBuffer;
        throw;
    }
    delete[] pubBuffer;
}
