#ifndef RECORD_AT_HEAP_H
#define RECORD_AT_HEAP_H

#include "comps/eC/code/eC_MemoryFile.h"
#include "resources/GUIStreamReaderBinary.h"
#include "resources/GUIStreamReaderXML.h"
#include "tests/support/DialogFiles.h"
#include "tests/support/HeapBudgetGuard.h"
#include "tests/support/LogLines.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A text of this many characters the reader refuses where the heap has
// REFUSING_HEAP bytes free (its buffer reaches 16 KB but cannot double beside
// them), and holds where it has ONE_COPY_HEAP (its 32 KB buffer and the decoded
// 40 KB), though a second copy of it beside them finds no room there.
const unsigned int LONG_RECORD_TEXT = 20000;
const size_t REFUSING_HEAP = 40000;
const size_t ONE_COPY_HEAP = 90000;

// The two forms a record is read in: XML, and binary (little-endian, four-byte
// slots, so that a string carries filler after it).
enum RecordForm_t
{
    RECORD_XML,
    RECORD_BINARY
};

inline const char* NameOf(RecordForm_t eForm)
{
    return eForm == RECORD_XML ? "XML" : "binary";
}

// The reader's own name in its lines.
inline std::string ReaderOf(RecordForm_t eForm)
{
    return eForm == RECORD_XML ? "CGUIStreamReaderXML" : "CGUIStreamReaderBinary";
}

// Writes the record kRecord writes into a file of the form and has fnLoad read it
// through a real reader of that form (whose buffer and texts live on the heap),
// with uiFree bytes of the heap free meanwhile (0: the heap as it is). The reader
// is current only while fnLoad runs. Returns the lines logged meanwhile.
inline std::vector<std::string> ReadRecordAtHeap(RecordForm_t eForm, const RecordWriter_t& kRecord, size_t uiFree,
                                                 const std::function<void()>& fnLoad)
{
    std::unique_ptr<StreamFileWriter> pkWriter(
        eForm == RECORD_XML ? new StreamFileWriter("Root", 1)
                            : new StreamFileWriter("Root", 1, FILE_ENDIANESS_LITTLE, FILE_ALIGNMENT_4BYTE));
    kRecord(*pkWriter);
    std::string kBytes = pkWriter->Text();
    eC_MemoryFile kFile(&kBytes[0], static_cast<unsigned int>(kBytes.size()), eC_File::FS_READACCESS);
    std::unique_ptr<CGUIStreamReader> pkReader;
    if (eForm == RECORD_XML)
        pkReader.reset(new CGUIStreamReaderXML);
    else
        pkReader.reset(new CGUIStreamReaderBinary);
    pkReader->SetStreamingFile(&kFile);
    pkReader->DeleteCommentTag("Root");
    pkReader->ReadStreamingFileHeader();
    LogLines kLog;
    kLog.m_vLines.reserve(4);
    {
        HeapBudgetGuard kGuard;
        if (uiFree != 0)
            HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + uiFree);
        fnLoad();
    }
    pkReader->ResetStreamingFile();
    return kLog.m_vLines;
}

#endif
