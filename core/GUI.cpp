#include "Include/Core/Control/GUI.h"

#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITrace.h"
#include "wrappers/GfxWrap.h"

#include <cassert>

CGUI* CGUI::ms_pkInstance = nullptr;

namespace
{
const uint32_t FOURWAY_NO_DISTANCE = 0xFFFFFFFFu;

ObjectHandle_t NeighborOf(const CGUIObject* pkObject, CGUIObject::FourWayFocus_t eDirection)
{
    switch (eDirection)
    {
    case CGUIObject::FOURWAY_LEFT:
        return pkObject->GetNeighborLeft();
    case CGUIObject::FOURWAY_RIGHT:
        return pkObject->GetNeighborRight();
    case CGUIObject::FOURWAY_UP:
        return pkObject->GetNeighborTop();
    case CGUIObject::FOURWAY_DOWN:
        return pkObject->GetNeighborBottom();
    default:
        return 0;
    }
}
}  // namespace

CGUI& CGUI::GetInstance()
{
    assert(ms_pkInstance);
    return *ms_pkInstance;
}

CGUI::CGUI(const float& fX, const float& fY, const float& fWidth, const float& fHeight,
           const ObjectHandle_t& uiID)
    : CGUICompositeObject(nullptr, fX, fY, fWidth, fHeight, uiID), m_uiFourWayBest(FOURWAY_NO_DISTANCE),
      m_pkFourWayCandidate(nullptr), m_uiFourWayMinimum(0)
{
    Init();
}

void CGUI::Init()
{
    if (ms_pkInstance)
    {
        CGUITrace::LogError("Trying to create a second instance of CGUI!\n");
        throw CGUIException();
    }
    ms_pkFocusTerminatingObj = nullptr;
    ms_pkFirstRequestedObj = nullptr;
    ms_pkInstance = this;
}

CGUI::~CGUI()
{
    RemoveAllChildren();
    ms_pkInstance = nullptr;
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    if (kRegistry.HasGfxWrap())
        kRegistry.GetGfxWrap().DeInit();
    kRegistry.DeleteInstances();
}

bool CGUI::FocusAny()
{
    const bool bFocussed = CGUICompositeObject::FocusAny();
    if (!bFocussed)
        CGUIComponentManager::GetInstance().GetEventHandler().FocusLost();
    return bFocussed;
}

void CGUI::ResetFourWaySearch()
{
    m_uiFourWayBest = FOURWAY_NO_DISTANCE;
    m_pkFourWayCandidate = nullptr;
    m_uiFourWayMinimum = 0;
    m_kFourWayRejected.RemoveAll();
}

void CGUI::OfferFourWayCandidate(CGUIObject* pkObject, uint32_t uiDistance)
{
    if (uiDistance > m_uiFourWayBest || uiDistance < m_uiFourWayMinimum || m_kFourWayRejected.Contains(pkObject))
        return;
    m_pkFourWayCandidate = pkObject;
    m_uiFourWayBest = uiDistance;
}

void CGUI::FourWayFocusNext(FourWayFocus_t eDirection)
{
    ResetFourWaySearch();
    CGUIObject* pkFocussed = CGUIComponentManager::GetInstance().GetEventHandler().GetFocussedObject();
    if (!pkFocussed)
        return;

    // The neighbour chain. It ends at ID 0, at an ID that names no object, and
    // when it comes back to an object it has passed: neighbours that name each
    // other and all refuse the focus would otherwise hold the GUI for ever.
    eC_TListDoubleLinked<CGUIObject*> kVisited;
    for (ObjectHandle_t uiID = NeighborOf(pkFocussed, eDirection); uiID != 0;)
    {
        CGUIObject* pkNeighbor = GetObjectByID(uiID, false);
        if (!pkNeighbor)
            break;
        if (pkNeighbor->RequestFocus() || pkNeighbor == pkFocussed)
            return;
        if (kVisited.Contains(pkNeighbor) || !kVisited.AddAtEnd(pkNeighbor))
            break;
        uiID = NeighborOf(pkNeighbor, eDirection);
    }
    kVisited.RemoveAll();

    // The sector search, inside the nearest focus container if there is one.
    CGUIObject* pkContainer = pkFocussed;
    while (pkContainer && !pkContainer->IsFocusContainer())
        pkContainer = pkContainer->GetParent();
    if (pkContainer ? pkContainer->FourWayNext(eDirection) : CGUICompositeObject::FourWayNext(eDirection))
        return;

    // Candidates that refuse the focus are passed over, the nearest first.
    while (m_pkFourWayCandidate)
    {
        if (m_pkFourWayCandidate->RequestFocus())
            return;
        if (!m_kFourWayRejected.Add(m_pkFourWayCandidate))
            return;
        m_uiFourWayMinimum = m_uiFourWayBest;
        m_uiFourWayBest = FOURWAY_NO_DISTANCE;
        m_pkFourWayCandidate = nullptr;
        if (CGUICompositeObject::FourWayNext(eDirection))
            return;
    }
}
