/*
 * Runs the image-loader service. Construction registers the loader with the component manager,
 * with DeleteAs<CGUIImageLoader> as its deleter, and DeleteInstance asks the manager to delete it.
 * Decoders live in a heap list of entries filled by AddDecoder. DeInit, also run by the
 * destructor, deletes each decoder, its entry and then the list.
 */
#include "wrappers/GUIImageLoader.h"

#include "core/GUIComponentManager.h"
#include "rudo/eimg/eImg_Decoder.h"

void CGUIImageLoader::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteImageLoader();
}

CGUIImageLoader::CGUIImageLoader() : m_pkDecoders(new eC_TListDoubleLinked<DecoderEntry_t*>())
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    kRegistry.Store(CGUIComponentManager::ENTRY_IMAGELOADER, this,
                    &CGUIComponentManager::DeleteAs<CGUIImageLoader>);
}

CGUIImageLoader::~CGUIImageLoader()
{
    DeInit();
}

void CGUIImageLoader::DeInit()
{
    if (m_pkDecoders == nullptr)
        return;
    for (ListNode<DecoderEntry_t*>* pkNode = m_pkDecoders->GetFirstNode(); pkNode != nullptr; pkNode = pkNode->pNext)
    {
        delete pkNode->value->pkDecoder;
        delete pkNode->value;
    }
    // The list's destructor frees the nodes and detaches its iterators.
    delete m_pkDecoders;
    // A null list marks the loader torn down: a second DeInit returns at once and GetDecoderCount
    // reports 0.
    m_pkDecoders = nullptr;
}

unsigned int CGUIImageLoader::GetDecoderCount() const
{
    return m_pkDecoders != nullptr ? m_pkDecoders->GetQuantity() : 0;
}

bool CGUIImageLoader::AddDecoder(eImg_Decoder* pkDecoder)
{
    // After DeInit the list is null, so no entry is made and the decoder is deleted as on a failed
    // append.
    DecoderEntry_t* pkEntry = m_pkDecoders != nullptr ? new DecoderEntry_t{pkDecoder} : nullptr;
    if (pkEntry == nullptr || !m_pkDecoders->AddAtEnd(pkEntry))
    {
        delete pkEntry;
        delete pkDecoder;
        return false;
    }
    return true;
}
