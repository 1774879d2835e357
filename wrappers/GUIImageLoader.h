#ifndef GUIIMAGELOADER_H
#define GUIIMAGELOADER_H

#include "Include/Core/Utils/eC_TListDoubleLinked.h"

class eImg_Decoder;

// The component manager's image-loader service: a list of decoder entries, each
// owning its decoder. The graphics wrapper loads images through eImg itself, so
// nothing in this system creates a loader; the start-up only removes one at shutdown.
class CGUIImageLoader
{
public:
    // Asks the component manager to delete the registered loader; nothing happens
    // when none is registered.
    static void DeleteInstance();

    // Deletes the decoders through DeInit.
    virtual ~CGUIImageLoader();

    // Deletes every entry's decoder and the entries, then the list; the list's
    // registered iterators are detached from it.
    void DeInit();

    unsigned int GetDecoderCount() const;

protected:
    // Registers the loader with the component manager, which deletes it.
    CGUIImageLoader();

    // The loader owns the decoder from here on. False, with the decoder deleted, when
    // memory ran out.
    bool AddDecoder(eImg_Decoder* pkDecoder);

    struct DecoderEntry_t
    {
        eImg_Decoder* pkDecoder;
    };

    eC_TListDoubleLinked<DecoderEntry_t*>* m_pkDecoders;

private:
    CGUIImageLoader(const CGUIImageLoader&);
    CGUIImageLoader& operator=(const CGUIImageLoader&);
};

#endif
