#ifndef GUISWITCHRESOURCESETSCMD_H
#define GUISWITCHRESOURCESETSCMD_H

#include "comps/eC/code/eC_String.h"
#include "core/GUICommand.h"
#include "dynamics/GUIRecordTexts.h"

// Switches one kind of resource to another set file: an image, font, sound or
// general-resource list, a language file or a properties file. Without the
// resource manager's extension prediction the name gets the current reader's
// suffix here, except a language file, which is always loaded under the bare
// name. Images and fonts have the whole screen redrawn.
//
// Record: "ClassVersion", "ResourceType", "ResourceSetName", then the command part.
class CGUISwitchResourceSetsCmd : public CGUICommand
{
public:
    static constexpr int COMMAND_CLASS_ID = -8;
    static const char XMLTAG_RESOURCETYPE[];
    static const char XMLTAG_RESOURCESETNAME[];

    enum ResourceSetType_t : unsigned char
    {
        RESOURCE_SET_IMAGES = 0,
        RESOURCE_SET_FONTS = 1,
        RESOURCE_SET_SOUNDS = 2,
        RESOURCE_SET_TEXTS = 3,
        RESOURCE_SET_PROPERTIES = 4,
        RESOURCE_SET_GENERAL = 5
    };

    CGUISwitchResourceSetsCmd();
    CGUISwitchResourceSetsCmd(ResourceSetType_t eType, const eC_String& kSetName);

    // A failure is logged and ends the command. A set name the reader refused
    // switches nothing.
    virtual void Do();
    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);

private:
    enum
    {
        SWITCHRESOURCESETS_CLASS_VERSION = 1
    };

    void Switch();

    unsigned char m_ubResourceType;
    eC_String m_kSetName;
    CGUIRecordTexts m_kTexts;
};

#endif
