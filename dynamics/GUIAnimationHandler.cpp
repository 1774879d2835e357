#include "dynamics/GUIAnimationHandler.h"

#include "core/GUIComponentManager.h"
#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITextIntake.h"
#include "comps/eC/code/GUITrace.h"
#include "dynamics/GUIAnimation.h"
#include "dynamics/GUIAnimationChain.h"
#include "resources/GUIFactoryManager.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIResourceManager.h"
#include "resources/GUIStreamReader.h"

namespace
{
const unsigned int cuiDefaultStepTime = 20;

// The fewest values of one record in the file: an animation record may be just
// its class ID 0; a chain record has its version, type, ID and member count.
const unsigned int cuiValuesPerAnimation = 1;
const unsigned int cuiValuesPerChain = 4;

AnimationHandle_t IDOf(const CGUIAnimation* pkAnimation)
{
    return pkAnimation->GetAnimationID();
}

AnimationHandle_t IDOf(const CGUIAnimationChain* pkChain)
{
    return pkChain->GetAnimationChainID();
}

void SetIDOf(CGUIAnimationChain* pkChain, AnimationHandle_t uiID)
{
    pkChain->SetAnimationChainID(uiID);
}

template <typename T>
typename eC_TListDoubleLinked<T*>::Node* FindByID(const eC_TListDoubleLinked<T*>& kList, AnimationHandle_t uiID)
{
    for (typename eC_TListDoubleLinked<T*>::Node* pkNode = kList.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
    {
        if (IDOf(pkNode->value) == uiID)
            return pkNode;
    }
    return nullptr;
}

template <typename T>
typename eC_TListDoubleLinked<T*>::Node* FindEntry(const eC_TListDoubleLinked<T*>& kList, const T* pkEntry)
{
    for (typename eC_TListDoubleLinked<T*>::Node* pkNode = kList.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
    {
        if (pkNode->value == pkEntry)
            return pkNode;
    }
    return nullptr;
}

// The last entry's ID, raised past every ID in use. This is not the largest ID
// plus one when streamed IDs lie out of order. 0 is never given: an animation
// with ID 0 could not run.
template <typename T>
AnimationHandle_t FreeID(const eC_TListDoubleLinked<T*>& kList)
{
    if (kList.IsEmpty())
        return 1;
    AnimationHandle_t uiCandidate = IDOf(kList.GetLastNode()->value);
    while (uiCandidate == 0 || FindByID(kList, uiCandidate))
        ++uiCandidate;
    return uiCandidate;
}

// Gives the entry a free ID and appends it; null is ignored.
template <typename T>
AnimationHandle_t Register(eC_TListDoubleLinked<T*>& kList, T* pkEntry)
{
    if (!pkEntry)
        return 0;
    const AnimationHandle_t uiID = FreeID(kList);
    SetIDOf(pkEntry, uiID);
    kList.AddAtEnd(pkEntry);
    return uiID;
}

// Reads a record count and refuses one that is negative or that the bytes left
// cannot hold, so that a broken count neither loops on past the file's end nor
// hides the records after it.
unsigned int ReadCount(CGUIStreamReader& kReader, const char* pcTag, unsigned int uiValuesPerItem)
{
    const int iCount = kReader.ReadInt(pcTag);
    if (iCount < 0)
    {
        CGUITextIntake::Say("CGUIAnimationHandler::ReadFromStream", "Negative %s %d.\n", pcTag, iCount);
        throw CGUIStreamingException("", kReader.GetCurrentLine(), "", "");
    }
    if (!kReader.CheckCount(static_cast<unsigned int>(iCount), uiValuesPerItem,
                            "CGUIAnimationHandler::ReadFromStream"))
        throw CGUIStreamingException("", kReader.GetCurrentLine(), "", "");
    return static_cast<unsigned int>(iCount);
}
}  // namespace

void CGUIAnimationHandler::CreateInstance()
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    if (kRegistry.HasAnimationHandler())
        return;
    CGUIAnimationHandler* pkHandler = new CGUIAnimationHandler;
    if (pkHandler)
        kRegistry.SetAnimationHandler(pkHandler);
}

void CGUIAnimationHandler::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteAnimationHandler();
}

CGUIAnimationHandler::CGUIAnimationHandler()
    : m_bIndexed(true), m_ubObjectDeathPolicy(DELETE_ANIMATIONS), m_uiDefaultStepTime(cuiDefaultStepTime)
{
}

CGUIAnimationHandler::~CGUIAnimationHandler()
{
    RemoveAllAnimations();
    RemoveAllAnimationChains();
}

AnimationHandle_t CGUIAnimationHandler::AddAnimation(CGUIAnimation* pkAnimation)
{
    if (!pkAnimation)
        return 0;
    // The last entry's ID, raised past every ID in use (see FreeID).
    AnimationHandle_t uiID = 1;
    if (!m_kAnimations.IsEmpty())
    {
        uiID = IDOf(m_kAnimations.GetLastNode()->value);
        while (uiID == 0 || CarriesID(uiID))
            ++uiID;
    }
    // Not in the list yet, so the index takes no note of the new ID.
    pkAnimation->SetAnimationID(uiID);
    if (m_kAnimations.AddAtEnd(pkAnimation))
        Index(m_kAnimations.GetLastNode());
    return uiID;
}

void CGUIAnimationHandler::Index(AnimationList_t::Node* pkNode)
{
    if (!m_bIndexed)
        return;
    if (!m_kNodes.Insert(reinterpret_cast<uintptr_t>(pkNode->value), pkNode))
        GiveUpIndex();
    else
        AddID(IDOf(pkNode->value), pkNode, pkNode == m_kAnimations.GetLastNode());
}

void CGUIAnimationHandler::AddID(AnimationHandle_t uiID, AnimationList_t::Node* pkNode, bool bLast)
{
    IDEntry_t* pkEntry = m_kIDs.Find(uiID);
    if (!pkEntry)
    {
        const IDEntry_t kEntry = {1, pkNode};
        if (!m_kIDs.Insert(uiID, kEntry))
            GiveUpIndex();
        return;
    }
    ++pkEntry->uiCount;
    // An animation at the end of the list comes after every other carrier.
    if (!bLast)
        pkEntry->pkFirst = nullptr;
}

void CGUIAnimationHandler::DropID(AnimationHandle_t uiID, const CGUIAnimation* pkAnimation)
{
    IDEntry_t* pkEntry = m_kIDs.Find(uiID);
    if (!pkEntry)
        return;
    if (--pkEntry->uiCount == 0)
        m_kIDs.Remove(uiID);
    else if (pkEntry->pkFirst && pkEntry->pkFirst->value == pkAnimation)
        pkEntry->pkFirst = nullptr;
}

void CGUIAnimationHandler::Unlink(AnimationList_t::Node* pkNode)
{
    if (m_bIndexed)
    {
        m_kNodes.Remove(reinterpret_cast<uintptr_t>(pkNode->value));
        DropID(IDOf(pkNode->value), pkNode->value);
    }
    m_kAnimations.Remove(pkNode);
    if (m_kAnimations.IsEmpty())
        m_bIndexed = true;
}

void CGUIAnimationHandler::GiveUpIndex()
{
    m_bIndexed = false;
    m_kNodes.RemoveAll();
    m_kIDs.RemoveAll();
}

CGUIAnimationHandler::AnimationList_t::Node* CGUIAnimationHandler::FindAnimationNode(
    const CGUIAnimation* pkAnimation) const
{
    if (!m_bIndexed)
        return FindEntry(m_kAnimations, pkAnimation);
    AnimationList_t::Node** ppkNode = m_kNodes.Find(reinterpret_cast<uintptr_t>(pkAnimation));
    return ppkNode ? *ppkNode : nullptr;
}

bool CGUIAnimationHandler::CarriesID(AnimationHandle_t uiID) const
{
    return m_bIndexed ? m_kIDs.Find(uiID) != nullptr : FindByID(m_kAnimations, uiID) != nullptr;
}

void CGUIAnimationHandler::NotifyOfIDChange(CGUIAnimation* pkAnimation, AnimationHandle_t uiOldID)
{
    if (!m_bIndexed)
        return;
    AnimationList_t::Node* pkNode = FindAnimationNode(pkAnimation);
    if (!pkNode)
        return;
    DropID(uiOldID, pkAnimation);
    AddID(IDOf(pkAnimation), pkNode, pkNode == m_kAnimations.GetLastNode());
}

AnimationHandle_t CGUIAnimationHandler::AddAnimationChain(CGUIAnimationChain* pkChain)
{
    return Register(m_kChains, pkChain);
}

bool CGUIAnimationHandler::RemoveAnimation(CGUIAnimation* pkAnimation)
{
    AnimationList_t::Node* pkNode = FindAnimationNode(pkAnimation);
    if (!pkNode)
        return false;
    Unlink(pkNode);
    delete pkAnimation;
    return true;
}

CGUIAnimation* CGUIAnimationHandler::GetAnimation(unsigned int uiID) const
{
    if (!m_bIndexed)
    {
        AnimationList_t::Node* pkNode = FindByID(m_kAnimations, uiID);
        return pkNode ? pkNode->value : nullptr;
    }
    IDEntry_t* pkEntry = m_kIDs.Find(uiID);
    if (!pkEntry)
        return nullptr;
    if (!pkEntry->pkFirst)
        pkEntry->pkFirst = FindByID(m_kAnimations, uiID);
    return pkEntry->pkFirst ? pkEntry->pkFirst->value : nullptr;
}

CGUIAnimationChain* CGUIAnimationHandler::GetAnimationChain(unsigned int uiID) const
{
    ChainList_t::Node* pkNode = FindByID(m_kChains, uiID);
    return pkNode ? pkNode->value : nullptr;
}

void CGUIAnimationHandler::StartAnimationChain(const unsigned int& uiID)
{
    if (CGUIAnimationChain* pkChain = GetAnimationChain(uiID))
        pkChain->StartAnimation();
}

void CGUIAnimationHandler::StopAnimationChain(const unsigned int& uiID)
{
    if (CGUIAnimationChain* pkChain = GetAnimationChain(uiID))
        pkChain->StopAnimation();
}

void CGUIAnimationHandler::StopAllAnimationChains()
{
    // A stop reaches the chain's members and their observers, which may change
    // the list.
    for (ChainList_t::SafeIterator kIter = m_kChains.GetBeginSafe(); kIter.IsInsideList(); ++kIter)
        (*kIter)->StopAnimation();
}

void CGUIAnimationHandler::NotifyOfDestruction(CGUIObject* pkObject)
{
    if (m_ubObjectDeathPolicy == DELETE_ANIMATIONS)
        RemoveAllAnimations(pkObject);
    else if (m_ubObjectDeathPolicy == STOP_ANIMATIONS)
        StopAllAnimations(pkObject);
}

void CGUIAnimationHandler::RemoveAllAnimations(CGUIObject* pkObject)
{
    if (!pkObject)
        return;
    // Each deletion reaches observers, which may delete further animations: the
    // walk starts over after every deletion instead of trusting a position.
    bool bFound = true;
    while (bFound)
    {
        bFound = false;
        for (AnimationList_t::Node* pkNode = m_kAnimations.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
        {
            CGUIAnimation* pkAnimation = pkNode->value;
            if (pkAnimation->GetAnimatedObject() == pkObject)
            {
                Unlink(pkNode);
                delete pkAnimation;
                bFound = true;
                break;
            }
        }
    }
}

void CGUIAnimationHandler::StopAllAnimations(CGUIObject* pkObject)
{
    if (!pkObject)
        return;
    for (AnimationList_t::SafeIterator kIter = m_kAnimations.GetBeginSafe(); kIter.IsInsideList(); ++kIter)
    {
        CGUIAnimation* pkAnimation = *kIter;
        if (pkAnimation->GetAnimatedObject() == pkObject)
        {
            pkAnimation->StopAnimation();
            pkAnimation->SetAnimatedObject(nullptr);
        }
    }
}

void CGUIAnimationHandler::NotifyOfDestruction(CGUIAnimation* pkAnimation)
{
    if (AnimationList_t::Node* pkNode = FindAnimationNode(pkAnimation))
        Unlink(pkNode);
}

void CGUIAnimationHandler::NotifyOfDestruction(CGUIAnimationChain* pkChain)
{
    if (ChainList_t::Node* pkNode = FindEntry(m_kChains, pkChain))
        m_kChains.Remove(pkNode);
}

void CGUIAnimationHandler::NotifyOfDestruction(CGUIAnimationObserver* pkObserver)
{
    for (AnimationList_t::Node* pkNode = m_kAnimations.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
        pkNode->value->RemoveObserver(pkObserver);
}

void CGUIAnimationHandler::RemoveAllAnimations()
{
    while (AnimationList_t::Node* pkNode = m_kAnimations.GetFirstNode())
    {
        CGUIAnimation* pkAnimation = pkNode->value;
        Unlink(pkNode);
        delete pkAnimation;
    }
}

void CGUIAnimationHandler::RemoveAllAnimationChains()
{
    while (ChainList_t::Node* pkNode = m_kChains.GetFirstNode())
    {
        CGUIAnimationChain* pkChain = pkNode->value;
        m_kChains.Remove(pkNode);
        delete pkChain;
    }
}

bool CGUIAnimationHandler::ReadAnimationsFromFile(const eC_String& kFileName)
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    CGUIResourceManager& kResources = kRegistry.GetResourceManager();
    CGUIResourceFileHandler& kFiles = kRegistry.GetResourceFileHandler();

    eC_String kName;
    kResources.MakeFileName(kFileName, "animations_", kName);

    eC_File* pkFile = nullptr;
    try
    {
        pkFile = kFiles.Open(kName, CGUIResourceFileHandler::BUFFERING_SOURCE_DEFAULT);
        if (!pkFile)
        {
            CGUITextIntake::SayNamed("CGUIAnimationHandler::ReadAnimationsFromFile", "Could not load file '", kName,
                                     "'.\n");
            throw CGUIException();
        }
        kReader.SetStreamingFile(pkFile);
        ReadFromStream();
        kReader.ResetStreamingFile();
        kFiles.Close(pkFile);
        return true;
    }
    catch (CGUIStreamingException& e)
    {
        // The record's reader does not know the file's name; the report carries it.
        const CGUIStreamingException kNamed(kName, e.GetLine(), e.GetExpectedTag(), e.GetReadTag());
        kNamed.Say("CGUIAnimationHandler::ReadAnimationsFromFile", "Caught a streaming exception. ");
        kReader.ResetStreamingFile();
        kFiles.Close(pkFile);
        return true;
    }
    catch (...)
    {
        kReader.ResetStreamingFile();
        kFiles.Close(pkFile);
        CGUITrace::LogError("CGUIAnimationHandler::ReadAnimationsFromFile",
                            "Error while streaming the animation file.\n");
        throw;
    }
}

void CGUIAnimationHandler::ReadFromStream()
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    CGUIFactoryManager& kFactories = CGUIComponentManager::GetInstance().GetFactoryManager();

    kReader.DeleteCommentTag("Animations");
    kReader.ReadStreamingFileHeader();

    const unsigned int uiAnimationCount = ReadCount(kReader, "AnimationCount", cuiValuesPerAnimation);
    for (unsigned int i = 0; i < uiAnimationCount; ++i)
    {
        // The new animation is registered already; its record gave it its ID.
        if (CGUIAnimation* pkAnimation = kFactories.LoadAnimationFromStream())
        {
            // One whose registration found no room would belong to nobody, and
            // the heap is dry: it goes, and the load ends as where a chain finds
            // no room.
            if (!FindAnimationNode(pkAnimation))
            {
                delete pkAnimation;
                throw CGUIException();
            }
            CheckStreamedID(pkAnimation);
        }
    }

    const unsigned int uiChainCount = ReadCount(kReader, "AnimationChainCount", cuiValuesPerChain);
    for (unsigned int i = 0; i < uiChainCount; ++i)
    {
        // Registered at construction: a chain whose record breaks stays, like the
        // animations read before it.
        CGUIAnimationChain* pkChain = new CGUIAnimationChain;
        if (pkChain && !FindEntry(m_kChains, pkChain))
        {
            // As an animation whose registration found no room.
            delete pkChain;
            pkChain = nullptr;
        }
        if (!pkChain)
            throw CGUIException();
        pkChain->ReadFromStream();
    }
    kReader.DeleteCommentTag("/Animations");
}

void CGUIAnimationHandler::CheckStreamedID(CGUIAnimation* pkAnimation) const
{
    // Lookups by ID find the first registered animation; a later one with the
    // same ID stays registered but cannot be reached by its ID.
    CGUIAnimation* pkFirst = GetAnimation(pkAnimation->GetAnimationID());
    if (pkFirst != pkAnimation)
        CGUITextIntake::Say("CGUIAnimationHandler::ReadFromStream",
                            "AnimationID %u is already in use; lookups by this ID find the animation registered "
                            "first.\n",
                            pkAnimation->GetAnimationID());
}

void CGUIComponentManager::SetAnimationHandler(CGUIAnimationHandler* pkAnimationHandler)
{
    Store(ENTRY_ANIMATIONHANDLER, pkAnimationHandler, &DeleteAs<CGUIAnimationHandler>);
}

CGUIAnimationHandler& CGUIComponentManager::GetAnimationHandler()
{
    if (!HasAnimationHandler())
        CGUIAnimationHandler::CreateInstance();
    return *static_cast<CGUIAnimationHandler*>(Require(
        ENTRY_ANIMATIONHANDLER, "CGUIComponentManager::GetAnimationHandler: Could not create the animation handler.\n"));
}
