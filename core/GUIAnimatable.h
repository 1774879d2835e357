#ifndef GUIANIMATABLE_H
#define GUIANIMATABLE_H

// Everything that can be animated: the framework timer calls DoAnimate of each
// registered animatable once its interval has passed. Every GUI object has this
// as a second base.
class CGUIAnimatable
{
public:
    CGUIAnimatable() {}
    // Removes the animatable's timer entry, if any, so that destroying an animated
    // object never leaves a callback behind.
    virtual ~CGUIAnimatable();

    // Called by the timer. The step factor is the time since the previous call in
    // intervals (1.0 on time, 1.5 half an interval late), or -1.0 for an entry of
    // interval 0, which is called in every pass.
    virtual void DoAnimate(const float& fStepFactor);
    virtual void StartAnimation();
    virtual void StopAnimation();
    // Whether the timer holds an entry for this animatable.
    virtual bool IsAnimating() const;
};

#endif
