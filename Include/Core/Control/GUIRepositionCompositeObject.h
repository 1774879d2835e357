#ifndef GUIREPOSITIONCOMPOSITEOBJECT_H
#define GUIREPOSITIONCOMPOSITEOBJECT_H

#include "Include/Core/Control/GUICompositeObject.h"
#include "dynamics/GUILayoutHelper.h"

// A composite that lines its visible children up from one side after each read of
// its record, BorderSpace from that side and GapBetweenChildren apart, and takes
// the length of the line (with the border at both ends). At run time it is an
// ordinary composite: later changes to the children do not line them up again.
class CGUIRepositionCompositeObject : public CGUICompositeObject
{
public:
    static constexpr int CONTROL_CLASS_ID = -3;
    static constexpr unsigned int REPOSITIONCOMPOSITEOBJECT_CLASS_VERSION = 3;
    static constexpr unsigned int REPOSITIONCOMPOSITEOBJECT_OLDEST_CLASS_VERSION = 0;

    // Base none (4): nothing is lined up.
    CGUIRepositionCompositeObject();
    // The children are not lined up here.
    CGUIRepositionCompositeObject(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                                  const float& fWidth, const float& fHeight,
                                  const CGUILayoutHelper::RepositionAlignment_t& eBasePoint,
                                  const float& fGapBetweenChildren, const ObjectHandle_t& uiID = 0);
    virtual ~CGUIRepositionCompositeObject() {}

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);

    CGUILayoutHelper::RepositionAlignment_t GetBasePoint() const { return m_eBasePoint; }
    float GetGapBetweenChildren() const { return m_fGapBetweenChildren; }
    float GetBorderSpace() const { return m_fBorderSpace; }

private:
    void ReadFields();

    CGUILayoutHelper::RepositionAlignment_t m_eBasePoint;
    float m_fGapBetweenChildren;
    float m_fBorderSpace;
};

#endif
