#ifndef GUIEASING_H
#define GUIEASING_H

// Maps a point in time onto an easing curve. Every animated value of the system
// (animations, dialog transitions, controls that animate their drawing) is
// computed here, so that one curve number means the same motion everywhere.
//
// Arguments of every curve: t the elapsed time, b the begin value, c the change
// (target minus begin), d the duration, t and d in one unit. All arithmetic is
// single precision: the target's floating-point unit works in it, and streamed
// animations were tuned against those values.
//
// The class has no state; any instance is as good as any other.
class CGUIEasing
{
public:
    // The curve; In, Out, InOut and OutIn variants of a family follow each other.
    // Files and commands carry it as this number; values above EASE_OUT_IN_BOUNCE
    // pass the clamped time through.
    enum EasingType_t : unsigned char
    {
        EASE_NONE = 0,
        EASE_LINEAR,
        EASE_IN_SINE,
        EASE_OUT_SINE,
        EASE_IN_OUT_SINE,
        EASE_OUT_IN_SINE,
        EASE_IN_QUAD,
        EASE_OUT_QUAD,
        EASE_IN_OUT_QUAD,
        EASE_OUT_IN_QUAD,
        EASE_IN_CUBIC,
        EASE_OUT_CUBIC,
        EASE_IN_OUT_CUBIC,
        EASE_OUT_IN_CUBIC,
        EASE_IN_QUART,
        EASE_OUT_QUART,
        EASE_IN_OUT_QUART,
        EASE_OUT_IN_QUART,
        EASE_IN_EXPO,
        EASE_OUT_EXPO,
        EASE_IN_OUT_EXPO,
        EASE_OUT_IN_EXPO,
        EASE_IN_QUINT,
        EASE_OUT_QUINT,
        EASE_IN_OUT_QUINT,
        EASE_OUT_IN_QUINT,
        EASE_IN_CIRC,
        EASE_OUT_CIRC,
        EASE_IN_OUT_CIRC,
        EASE_OUT_IN_CIRC,
        EASE_IN_ELASTIC,
        EASE_OUT_ELASTIC,
        EASE_IN_OUT_ELASTIC,
        EASE_OUT_IN_ELASTIC,
        EASE_IN_BACK,
        EASE_OUT_BACK,
        EASE_IN_OUT_BACK,
        EASE_OUT_IN_BACK,
        EASE_IN_BOUNCE,
        EASE_OUT_BOUNCE,
        EASE_IN_OUT_BOUNCE,
        EASE_OUT_IN_BOUNCE
    };

    CGUIEasing() {}
    virtual ~CGUIEasing() {}

    // The entry every user calls: Ease with the same arguments.
    float operator()(EasingType_t eType, float fT, float fB, float fC, float fD);

    // Clamps t to 0..d and evaluates the curve. Never fails: a duration of 0 or less
    // gives b (OutIn Elastic at d = 0 gives b + c/2), EASE_NONE gives b.
    virtual float Ease(EasingType_t eType, float fT, float fB, float fC, float fD);

    // The two curves evaluated outside the switch; they take the clamped time.
    float EaseOutInElastic(float fT, float fB, float fC, float fD);
    float EaseInOutBounce(float fT, float fB, float fC, float fD);

private:
    // The curve at a time already clamped, with d > 0 (OutIn halves call it again
    // with their own arguments).
    float Curve(EasingType_t eType, float fT, float fB, float fC, float fD);
    // The In (bIn) or Out elastic curve; its amplitude is the change itself.
    static float Elastic(bool bIn, float fT, float fB, float fC, float fD);
    // The bounce shape for u from 0 to 1.
    static float Bounce(float fU);
};

#endif
