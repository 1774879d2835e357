/*
 * Loads a dialog file from a string through the component manager's factories, and writes a
 * version-6 GUIObject record into a MemoryStreamReader for the control tests.
 */
#include "tests/support/ImageControlFixture.h"

#include "comps/eC/code/eC_MemoryFile.h"
#include "resources/GUIStreamReaderBinary.h"
#include "resources/GUIStreamReaderXML.h"

#include <memory>

// kBytes gives the memory file writable bytes that live until the load returns. The reader of the
// chosen form is never passed on: it exists only for the length of this call.
CGUIObject* ImageControlFixture::LoadDialog(const std::string& kFile, bool bBinary)
{
    std::string kBytes = kFile;
    eC_MemoryFile kMemory(&kBytes[0], static_cast<unsigned int>(kBytes.size()), eC_File::FS_READACCESS);
    std::unique_ptr<CGUIStreamReader> pkReader(bBinary ? static_cast<CGUIStreamReader*>(new CGUIStreamReaderBinary)
                                                       : new CGUIStreamReaderXML);
    return CGUIComponentManager::GetInstance().GetFactoryManager().LoadDialogFromFile(&kMemory);
}

// The object fields are written in a fixed sequence. The record then nests a behaviour and a
// layouter, each with class ID 0, before its closing tag.
void AddControlObjectRecord(MemoryStreamReader& kReader, const CGUIRect& kRect, int iAlpha, bool bGrayedOut,
                            unsigned int uiID)
{
    kReader.Add("ClassVersion", 6).AddTag("GUIObject");
    kReader.Add("XPos", kRect.GetX1()).Add("YPos", kRect.GetY1());
    kReader.Add("Width", kRect.GetWidth()).Add("Height", kRect.GetHeight()).Add("ObjectID", uiID);
    kReader.Add("Focussable", true).Add("Invisible", false).Add("GrayedOut", bGrayedOut).Add("Disabled", false);
    kReader.Add("ClickThrough", false).Add("Alpha", iAlpha).Add("OverriddenNeighbors", false);
    kReader.AddTag("GUIBehaviour").Add("BehaviourClassID", 0).AddTag("/GUIBehaviour");
    kReader.AddTag("GUILayouter").Add("LayouterClassID", 0).AddTag("/GUILayouter").AddTag("/GUIObject");
}
