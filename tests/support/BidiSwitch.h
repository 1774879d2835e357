#ifndef BIDI_SWITCH_H
#define BIDI_SWITCH_H

#include "controls/GUIBiDiHelper.h"

// Sets the bidirectional switch while it lives; the product keeps it off.
class BidiSwitch
{
public:
    explicit BidiSwitch(bool bOn) : m_bWas(CGUIBiDiHelper::IsActive()) { CGUIBiDiHelper::SetActive(bOn); }
    ~BidiSwitch() { CGUIBiDiHelper::SetActive(m_bWas); }

private:
    bool m_bWas;
};

#endif
