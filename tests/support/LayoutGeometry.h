#ifndef LAYOUT_GEOMETRY_H
#define LAYOUT_GEOMETRY_H

#include "Include/Core/Control/GUICompositeObject.h"

#include <cstdio>
#include <string>

// Geometry as text for layout tests: "x,y wxh" (shortest float form), and a
// composite's children in logical order joined by "; ".
namespace LayoutGeometry
{
inline std::string Of(float fX, float fY, float fWidth, float fHeight)
{
    char acText[96];
    std::snprintf(acText, sizeof(acText), "%g,%g %gx%g", fX, fY, fWidth, fHeight);
    return acText;
}

inline std::string Of(const CGUIObject& kObject)
{
    return Of(kObject.GetRelXPos(), kObject.GetRelYPos(), kObject.GetWidth(), kObject.GetHeight());
}

inline std::string Of(const CGUIRect& kRect)
{
    return Of(kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight());
}

inline std::string Children(const CGUICompositeObject& kComposite)
{
    std::string kText;
    for (ListNode<CGUIObject*>* pkNode = kComposite.GetChildren().GetFirstNode(); pkNode; pkNode = pkNode->pNext)
        kText += (kText.empty() ? "" : "; ") + Of(*pkNode->value);
    return kText;
}

// To the last bit (hexadecimal floats), with the object's visibility: for layouts
// that must come out the same whichever way they were reached.
inline std::string Exact(const CGUIObject& kObject)
{
    char acText[160];
    std::snprintf(acText, sizeof(acText), "%a,%a %ax%a%s", kObject.GetRelXPos(), kObject.GetRelYPos(),
                  kObject.GetWidth(), kObject.GetHeight(), kObject.IsInvisible() ? " hidden" : "");
    return acText;
}

inline std::string ExactChildren(const CGUICompositeObject& kComposite)
{
    std::string kText;
    for (ListNode<CGUIObject*>* pkNode = kComposite.GetChildren().GetFirstNode(); pkNode; pkNode = pkNode->pNext)
        kText += (kText.empty() ? "" : "; ") + Exact(*pkNode->value);
    return kText;
}
}  // namespace LayoutGeometry

#endif
