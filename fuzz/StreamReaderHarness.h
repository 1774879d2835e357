// Drives a stream reader over a file held in memory: the header, then reads of
// every value type and of the records that the readers' callers stream (behaviour
// and layouter records through the factory manager), in an order that the first
// bytes of the input choose, until the reader refuses or the file ends.
#ifndef STREAM_READER_HARNESS_H
#define STREAM_READER_HARNESS_H

#include "fuzz/FuzzSupport.h"

#include "Include/Core/Control/GUIBehaviourDecorator.h"
#include "comps/eC/code/eC_MemoryFile.h"
#include "core/GUIComponentManager.h"
#include "dynamics/GUILayouter.h"
#include "resources/GUIFactory.h"
#include "resources/GUIFactoryManager.h"
#include "resources/GUIStreamReader.h"

#include <memory>

namespace FuzzStreams
{
// Knows one behaviour (class ID 1), so that its records are read whole; layouter
// records of any class other than 0 are unknown.
class RecordFactory : public CGUIFactory
{
public:
    virtual CGUIBehaviourDecorator* CreateBehaviour(const BehaviourClassID_t& eID)
    {
        return eID == 1 ? new CGUIBehaviourDecorator() : nullptr;
    }
};

// One read of the reader, chosen by a byte.
inline void ReadOne(CGUIStreamReader& kReader, uint8_t ubChoice, const char* pcTag)
{
    eC_TArray<unsigned char> kData;
    switch (ubChoice % 24)
    {
    case 0: kReader.ReadUByte(pcTag); break;
    case 1: kReader.ReadByte(pcTag); break;
    case 2: kReader.ReadUInt(pcTag); break;
    case 3: kReader.ReadInt(pcTag); break;
    case 4: kReader.ReadHex(pcTag); break;
    case 5: kReader.ReadColor(pcTag); break;
    case 6: kReader.ReadFloat(pcTag); break;
    case 7: kReader.ReadString(pcTag); break;
    case 8: kReader.ReadUShort(pcTag); break;
    case 9: kReader.ReadShort(pcTag); break;
    case 10: kReader.ReadBool(pcTag); break;
    case 11: kReader.ReadBinary(kData, pcTag); break;
    case 12: kReader.ReadObjectID(pcTag); break;
    case 13: kReader.ReadImageID(pcTag); break;
    case 14: kReader.ReadTextID(pcTag); break;
    case 15: kReader.ReadFontID(pcTag); break;
    case 16: kReader.ReadGeneralResourceID(pcTag); break;
    case 17: kReader.ReadDataPoolID(pcTag); break;
    case 18: kReader.ReadPropertyID(pcTag); break;
    case 19: kReader.DeleteCommentTag(pcTag); break;
    case 20: kReader.CheckCount(kReader.ReadUInt(pcTag), 1, "Fuzz::ReadOne"); break;
    case 21: delete CGUIComponentManager::GetInstance().GetFactoryManager().LoadBehaviourFromStream(); break;
    case 22: delete CGUIComponentManager::GetInstance().GetFactoryManager().LoadLayouterFromStream(); break;
    default: kReader.ReadAnimationChainID(pcTag); break;
    }
}

// Reads the file after the first eight bytes of the input, which are the cycle of
// reads. Values are read under any tag (the XML reader then checks none).
template <typename Reader_t>
void Run(const uint8_t* pubData, size_t uiSize)
{
    FuzzStart();
    FuzzInput kInput(pubData, uiSize);
    uint8_t aubChoices[8];
    for (uint8_t& ubChoice : aubChoices)
        ubChoice = kInput.Byte();
    std::string kFile = kInput.Rest();

    static RecordFactory s_kFactory;
    CGUIFactoryManager& kManager = CGUIComponentManager::GetInstance().GetFactoryManager();
    kManager.AddUserFactory(&s_kFactory, false);

    eC_MemoryFile kMemoryFile(kFile.empty() ? nullptr : &kFile[0], static_cast<unsigned int>(kFile.size()),
                              eC_File::FS_READACCESS);
    Reader_t kReader;
    kReader.SetStreamingFile(&kMemoryFile);
    Refusable([&]() {
        // The content's opening tag (none in the binary form), then the header.
        kReader.DeleteCommentTag("");
        kReader.ReadStreamingFileHeader();
        // Every value takes at least one byte, so a read that goes on past the end
        // ends the loop; the bound only keeps inputs of many empty values quick.
        for (unsigned int i = 0; i < 4096 && kReader.GetRemainingBytes() > 0; ++i)
            ReadOne(kReader, aubChoices[i % 8], "");
    });
    kReader.ResetStreamingFile();
    CGUIComponentManager::GetInstance().DeleteFactoryManager();
}
}  // namespace FuzzStreams

#endif
