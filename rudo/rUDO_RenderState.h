#ifndef RUDO_RENDERSTATE_H
#define RUDO_RENDERSTATE_H

#include "rudo/eC_MixedType.h"

#include <cstdint>

class rUDO_Screen;

// The drawing parameters that are not passed with each call, one block per screen.
// Every writer goes through Set, which stores a value only when it changes and then
// runs the state's change callback, so that derived values follow automatically.
class rUDO_RenderState
{
public:
    enum RenderStates
    {
        rUDO_RS_COLOR = 0,          // colour word of the screen's bitmaps
        rUDO_RS_ALPHA = 2,          // 0..255, global alpha of polygons and primitives
        rUDO_RS_BLENDING = 3,       // bool: the global alpha applies only when set
        rUDO_RS_LINEWIDTH = 4,      // float
        rUDO_RS_DOTRADIUS = 5,      // float
        rUDO_RS_VIEWSCALE = 6,      // float, horizontal projection scale of the view
        rUDO_RS_CULLING = 7,        // 0 none, 1 or 2 keep one orientation
        rUDO_RS_TEXTURING = 8,      // bool
        rUDO_RS_TEXMODE = 9,        // texture mapping mode
        rUDO_RS_TEXCOEFF = 10,      // floats, states 10 to 18: texture mapping coefficients
        rUDO_RS_TEXTURE = 19,       // rUDO_Texture*
        rUDO_RS_TEXWRITEBACK = 20,  // write-back mode of textured spans
        rUDO_RS_PATTERN = 21,       // rUDO_Pattern*
        rUDO_RS_LINEPATTERN = 22,   // bool: primitive lines are patterned
        rUDO_RS_PATTERNSCALE = 23,  // float s; keeps states 32 and 33
        rUDO_RS_PATTERNPHASE = 24,  // float
        rUDO_RS_OPTIMIZEDBLIT = 29, // the optimised loops are used when exactly 1
        rUDO_RS_TEXFRAMEVALID = 30, // bool: the cached texture frame is up to date
        rUDO_RS_TEXFRAME = 31,      // the screen's texture-frame block
        rUDO_RS_PATTERNSTEP = 32,   // float 1/s
        rUDO_RS_PATTERNPERIOD = 33, // float s
        rUDO_RS_COUNT = 34
    };

    typedef void (*Callback_t)(rUDO_RenderState* pkBlock, RenderStates eState, const eC_MixedType& rkValue);

    rUDO_RenderState();

    // Each form stores the value and runs the state's callback only when the value
    // changed: the bool form compares and writes the lowest byte, the integer and
    // pointer forms the whole slot, the float form compares as floats (0.0 equals -0.0,
    // a NaN always differs). States outside 0..33 are ignored.
    void Set(RenderStates eState, bool bValue);
    void Set(RenderStates eState, int iValue);
    void Set(RenderStates eState, unsigned int uiValue);
    void Set(RenderStates eState, void* pValue);
    void Set(RenderStates eState, const float& rfValue);

    // The value slot of a state, or null for a state outside 0..33.
    const eC_MixedType* GetValue(unsigned int uiState) const
    {
        return uiState < rUDO_RS_COUNT ? &m_akValues[uiState] : nullptr;
    }
    bool GetBool(RenderStates eState) const { return m_akValues[eState].GetBool(); }
    int32_t GetInt(RenderStates eState) const { return m_akValues[eState].GetInt(); }
    float GetFloat(RenderStates eState) const { return m_akValues[eState].GetFloat(); }
    void* GetPointer(RenderStates eState) const { return m_akValues[eState].GetPointer(); }

    rUDO_Screen* GetOwner() const { return m_pkOwner; }
    void SetOwner(rUDO_Screen* pkOwner) { m_pkOwner = pkOwner; }

    // Change callback of the texture mapping mode and coefficients: the textured
    // rasteriser must rebuild its cached frame.
    static void InvalidateTextureMatrix(rUDO_RenderState* pkBlock, RenderStates eState, const eC_MixedType& rkValue);
    // Change callback of the pattern scale: keeps its reciprocal (state 32) and a copy (33).
    static void SetNewPatternScale(rUDO_RenderState* pkBlock, RenderStates eState, const eC_MixedType& rkValue);

private:
    void Changed(RenderStates eState);
    // Stores a float without the change test and runs the callback: used where the
    // caller has compared already.
    void StoreFloat(RenderStates eState, float fValue);

    rUDO_Screen* m_pkOwner;
    eC_MixedType m_akValues[rUDO_RS_COUNT];
    Callback_t m_apfnCallbacks[rUDO_RS_COUNT];
};

#endif
