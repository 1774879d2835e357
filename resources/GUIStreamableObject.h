#ifndef GUISTREAMABLEOBJECT_H
#define GUISTREAMABLEOBJECT_H

#include "comps/eC/code/eC_String.h"

// The base of every class whose instances are described in files.
//
// A record holds, in order: the class tag, the class ID under the family's
// class-ID tag, "ClassVersion", the fields, and "/" followed by the class tag.
// The loader that creates the object reads the tag and the class ID; the object's
// ReadFromStream begins with ReadStreamingHeader and then reads its fields. Every
// class keeps a current version (…_CLASS_VERSION) and an oldest version it still
// accepts (0 for no lower bound), and branches on the version it reads.
class CGUIStreamableObject
{
public:
    static const char XMLTAG_CLASSVERSION[];

    CGUIStreamableObject() : m_bXMLTagLost(false) {}
    // A copy knows whether its tag found no room, as the original does.
    CGUIStreamableObject(const CGUIStreamableObject& kOther);
    CGUIStreamableObject& operator=(const CGUIStreamableObject& kOther);
    virtual ~CGUIStreamableObject() {}

    virtual void ReadFromStream() {}
    // With bWriteClassID the record's class tag and class ID are written too.
    virtual void WriteToStream(const bool bWriteClassID) { (void)bWriteClassID; }

    // Reads "ClassVersion" from the current reader and returns it. A version newer
    // than uiCurrentVersion, or older than a non-zero uiOldestVersion, is logged and
    // thrown as CGUIStreamingException. Versions compare unsigned, so a negative
    // number in a file counts as too new.
    unsigned int ReadStreamingHeader(const unsigned int& uiCurrentVersion,
                                     const unsigned int& uiOldestVersion) const;

    // With bWriteClassID writes the class tag and the class ID under pcClassIDTag;
    // then always the class version, all on the current writer.
    void WriteStreamingHeader(const bool& bWriteClassID, const char* pcClassIDTag,
                              const int& iClassID, const unsigned int& uiClassVersion) const;
    // With bWriteClassID writes the closing tag "/" followed by the class tag.
    void WriteStreamingFooter(const bool& bWriteClassID) const;

    // The element name of the object's record, which also opens its version messages.
    const eC_String& GetXMLTag() const { return m_kXMLTag; }
    // Each class sets its own; a container also names the parts it builds. A tag
    // set is never empty: one that is the null string found no room.
    void SetXMLTag(const eC_String& kXMLTag);

private:
    // The one writer of the tag and of whether it was lost, as given or by its
    // copy here.
    void TakeXMLTag(const eC_String& kXMLTag, bool bLost);

    eC_String m_kXMLTag;
    // The class set a tag that found no room: its lines cannot name it. (A class
    // that sets none has the empty tag.)
    bool m_bXMLTagLost;
};

#endif
