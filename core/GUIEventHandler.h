#ifndef GUIEVENTHANDLER_H
#define GUIEVENTHANDLER_H

#include "eC_TListDoubleLinked.h"

class CGUICompositeObject;
class CGUIObject;

// Turns input into calls on the object tree and keeps the objects that input
// state refers to: the focused, highlighted and pressed objects, the modal dialog
// stack that restricts input and focus to one composite, and the objects of a
// gesture in progress. A service of the component registry, created at first use.
//
// The handler never owns an object. Every object's destructor calls
// NotifyOfDestruction, so no pointer kept here outlives its object.
class CGUIEventHandler
{
public:
    // Creates and registers the handler unless one is registered.
    static void CreateInstance();
    static void DeleteInstance();

    ~CGUIEventHandler();

    CGUIObject* GetFocussedObject() const { return m_pkFocussedObject; }
    CGUIObject* GetHighlightedObject() const { return m_pkHighlightedObject; }
    CGUIObject* GetPressedObject() const { return m_pkPressedObject; }
    CGUIObject* GetDraggedObject() const { return m_pkDraggedObject; }

    // Clears every pointer to the object, which is being destroyed; a modal
    // dialog among them is released.
    void NotifyOfDestruction(CGUIObject* pkObject);

    // Invalidates the previous highlighted object; the new one is highlighted (and
    // invalidated) when it can be and lies inside the modal dialog, else none is.
    void SetHighlightedObject(CGUIObject* pkObject);
    // Re-enabling drops a press made meanwhile.
    void SetDisableEventHandling(bool bDisable);
    bool IsEventHandlingDisabled() const { return m_bEventHandlingDisabled; }

    // Sets the focus without any check, announcing the change with LoseFocus to
    // the old object and its ancestors (each behaviour first) and then GetFocus to
    // the new one and its ancestors. A change requested from inside one of these
    // notifications waits until the running change is announced completely.
    void SetFocussedObject(CGUIObject* pkObject);
    void FocusLost() { SetFocussedObject(nullptr); }

    // Pushes the dialog onto the modal stack (moving it to the top if it is there)
    // and pulls the press and the focus inside it.
    void SetModalDialog(CGUICompositeObject* pkDialog);
    // Takes the dialog off the stack; the dialog below becomes active again.
    void ReleaseModalDialog(CGUICompositeObject* pkDialog);
    // True without a modal dialog, and for the active dialog and its descendants;
    // false for null.
    bool IsWithinModalDialogIfAny(const CGUIObject* pkObject) const;
    // The active modal dialog, or null.
    CGUICompositeObject* GetModalDialog() const;

private:
    CGUIEventHandler();
    CGUIEventHandler(const CGUIEventHandler&);
    CGUIEventHandler& operator=(const CGUIEventHandler&);

    // Whether the object is the composite or lies inside it.
    static bool IsInside(const CGUIObject* pkObject, const CGUICompositeObject* pkDialog);

    CGUIObject* m_pkObjectUnderPointer;
    CGUIObject* m_pkFocussedObject;
    CGUIObject* m_pkHighlightedObject;
    CGUIObject* m_pkPressedObject;
    CGUIObject* m_pkPressCandidate;
    CGUIObject* m_pkDraggedObject;
    CGUIObject* m_pkHitObject;
    eC_TListDoubleLinked<CGUICompositeObject*> m_kModalDialogs;
    bool m_bEventHandlingDisabled;
    // The object whose handler runs now; cleared by its destruction, which stops
    // a running chain of handlers.
    CGUIObject* m_pkDispatchObject;
    eC_TListDoubleLinked<CGUIObject*> m_kFocusRequests;
    CGUIObject* m_pkLastClickedObject;
};

#endif
