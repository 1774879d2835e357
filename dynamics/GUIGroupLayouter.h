#ifndef GUIGROUPLAYOUTER_H
#define GUIGROUPLAYOUTER_H

#include "dynamics/GUILayouter.h"

class CGUICompositeObject;

// The layouters that arrange a composite's children. With TakeOverParentLayout the
// composite first fills its parent's whole area and is laid out when the parent's
// size changes; without it the children are arranged when the composite's own
// size changes.
class CGUIGroupLayouter : public CGUILayouter
{
public:
    static constexpr unsigned int GROUPLAYOUTER_CLASS_VERSION = 1;

    CGUIGroupLayouter();
    CGUIGroupLayouter(CGUICompositeObject* pkComposite, bool bTakeOverParentLayout);

    virtual bool IsDependentOnParentSize() { return m_bTakeOverParentLayout; }
    virtual bool IsGroupLayouter() const { return true; }
    // Logs an object that is no composite, and then associates it all the same.
    virtual void SetAssociatedObject(CGUIObject* pkObject);

    // The group part of the records: its own "ClassVersion" and "TakeOverParentLayout".
    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);

    // Whether the children may be arranged now; with TakeOverParentLayout the
    // composite takes its parent's area first (without a parent nothing is arranged).
    bool LayoutAction();

    bool GetTakeOverParentLayout() const { return m_bTakeOverParentLayout; }
    void SetTakeOverParentLayout(bool bTakeOver) { m_bTakeOverParentLayout = bTakeOver; }

protected:
    // Reads a group layouter's record: its header, then its own fields (fnFields,
    // given the version read) and the group part, the group part first from
    // uiGroupFirstVersion on and last before. Returns the version read.
    template <typename Fields_t>
    unsigned int ReadGroupRecord(unsigned int uiCurrentVersion, unsigned int uiGroupFirstVersion, Fields_t fnFields)
    {
        const unsigned int uiVersion = ReadStreamingHeader(uiCurrentVersion, 0);
        if (uiVersion >= uiGroupFirstVersion)
            CGUIGroupLayouter::ReadFromStream();
        fnFields(uiVersion);
        if (uiVersion < uiGroupFirstVersion)
            CGUIGroupLayouter::ReadFromStream();
        return uiVersion;
    }
    // The associated composite when the children may be arranged now, else null.
    CGUICompositeObject* CompositeToArrange();

private:
    bool m_bTakeOverParentLayout;
};

#endif
