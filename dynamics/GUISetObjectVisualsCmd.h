#ifndef GUISETOBJECTVISUALSCMD_H
#define GUISETOBJECTVISUALSCMD_H

#include "core/GUICommand.h"
#include "core/GUIIDTypes.h"
#include "dynamics/GUIEasing.h"

// Moves, resizes and fades an object, each part when active, at once or through
// an animation of its own duration and curve. The animations belong to the
// animation handler and delete themselves when they finish; every execution
// starts new ones. An unknown object is passed over silently.
//
// Record: "ClassVersion", "TargetObjectID", then the groups "Position"
// ("TargetX", "TargetY"), "Size" ("TargetWidth", "TargetHeight") and "Alpha"
// ("TargetAlpha"), each with "Active" first and "Animate", "Duration",
// "EasingType" after its targets; then the command part.
class CGUISetObjectVisualsCmd : public CGUICommand
{
public:
    static constexpr int COMMAND_CLASS_ID = -9;

    // One part: what it sets and how.
    struct Part_t
    {
        Part_t() : bActive(false), fTarget1(0.0f), fTarget2(0.0f), bAnimate(false), uiDuration(0), eEasing() {}

        bool bActive;
        float fTarget1;
        float fTarget2;
        bool bAnimate;
        unsigned int uiDuration;
        CGUIEasing::EasingType_t eEasing;
    };

    CGUISetObjectVisualsCmd();

    virtual void Do();
    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);

    void SetTargetObjectID(ObjectHandle_t uiID) { m_uiTargetObjectID = uiID; }
    // Targets x and y.
    void SetPosition(const Part_t& kPart) { m_kPosition = kPart; }
    // Targets width and height.
    void SetSize(const Part_t& kPart) { m_kSize = kPart; }
    // Target alpha in the first target (0 to 255).
    void SetAlpha(const Part_t& kPart) { m_kAlpha = kPart; }

private:
    enum
    {
        SETOBJECTVISUALS_CLASS_VERSION = 1
    };

    ObjectHandle_t m_uiTargetObjectID;
    Part_t m_kPosition;
    Part_t m_kSize;
    Part_t m_kAlpha;
};

#endif
