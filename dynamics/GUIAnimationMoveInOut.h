#ifndef GUIANIMATIONMOVEINOUT_H
#define GUIANIMATIONMOVEINOUT_H

#include "dynamics/GUIAnimation.h"

// Slides an object into its place from just outside one edge of its parent, or
// from its place out over that edge, where it is hidden and stays. Both positions
// are taken anew at every start.
class CGUIAnimationMoveInOut : public CGUIAnimation
{
public:
    enum
    {
        MOVEINOUT_ANIMATION_CLASS_VERSION = 3,
        MOVEINOUT_ANIMATION_CLASS_MIN_VERSION = 2
    };

    // The side of the parent outside which the object is out of view; other
    // values leave the object where it is.
    enum Direction_t
    {
        MOVE_OUT_UP = 0,
        MOVE_OUT_DOWN = 1,
        MOVE_OUT_LEFT = 2,
        MOVE_OUT_RIGHT = 3
    };

    CGUIAnimationMoveInOut();

    virtual void ApplyAnimation(unsigned int uiElapsed);
    // Takes the in-position from the object, computes the out-position and shows
    // the object.
    virtual void InitAttributes();
    // A move-out hides the object when it stops or finishes.
    virtual void OnStatusChanged(AnimationStatus_t eStatus);
    // The object found at reading takes its positions and is shown at once.
    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);

private:
    float Ease(CGUIEasing::EasingType_t eEasing, float fIn, float fOut, unsigned int uiElapsed) const;

    unsigned char m_ubDirection;
    float m_fInX;
    float m_fInY;
    CGUIEasing::EasingType_t m_eEasingX;
    CGUIEasing::EasingType_t m_eEasingY;
    float m_fOutX;
    float m_fOutY;
    bool m_bMoveOut;
};

#endif
