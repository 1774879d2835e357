/*
 * Binds a layouter and its object to each other in both directions. The constructor and
 * SetAssociatedObject register the layouter with the object through SetLayouter and record the
 * object. The destructor and a null association give the object a null layouter instead. A new
 * association re-initialises the layout for all edges.
 */
#include "dynamics/GUILayouter.h"

#include "Include/Core/Control/GUIObject.h"

const char CGUILayouter::XMLTAG_LAYOUTERCLASSID[] = "LayouterClassID";

CGUILayouter::CGUILayouter(CGUIObject* pkObject) : m_pkObject(nullptr)
{
    if (pkObject)
    {
        if (pkObject->GetLayouter() != this)
            pkObject->SetLayouter(this);
        m_pkObject = pkObject;
    }
}

CGUILayouter::~CGUILayouter()
{
    if (m_pkObject && m_pkObject->GetLayouter() == this)
    {
        CGUIObject* pkObject = m_pkObject;
        // Cleared first, so the object's SetLayouter(nullptr) finds this layouter already
        // detached.
        m_pkObject = nullptr;
        pkObject->SetLayouter(nullptr);
    }
}

void CGUILayouter::SetAssociatedObject(CGUIObject* pkObject)
{
    if (pkObject == m_pkObject)
        return;
    if (!pkObject)
    {
        // The object deletes its layouter when it lets go of it.
        CGUIObject* pkOld = m_pkObject;
        if (pkOld)
            pkOld->SetLayouter(nullptr);
        return;
    }
    if (pkObject->GetLayouter() != this)
        pkObject->SetLayouter(this);
    m_pkObject = pkObject;
    InitLayouter(EDGE_ALL);
}
