/*
 * Keeps one value slot and one optional change callback per render state; each Set form returns
 * early for a state outside the range or an unchanged value, and otherwise stores it and calls
 * Changed, which runs that state's callback, if any. The constructor wires the texture mode and
 * coefficients to InvalidateTextureMatrix and the pattern scale to SetNewPatternScale, and these
 * callbacks may store further states in turn.
 */
#include "rudo/rUDO_RenderState.h"

rUDO_RenderState::rUDO_RenderState() : m_pkOwner(nullptr)
{
    for (unsigned int i = 0; i < rUDO_RS_COUNT; ++i)
        m_apfnCallbacks[i] = nullptr;
    // States 9 through 18, the mode and its nine coefficients, share one callback.
    for (unsigned int i = rUDO_RS_TEXMODE; i <= rUDO_RS_TEXCOEFF + 8; ++i)
        m_apfnCallbacks[i] = &InvalidateTextureMatrix;
    m_apfnCallbacks[rUDO_RS_PATTERNSCALE] = &SetNewPatternScale;
    // This is the step for a scale of 32 (1/32), stored directly so that no callback runs.
    m_akValues[rUDO_RS_PATTERNSTEP].SetFloat(0.03125f);
}

void rUDO_RenderState::Changed(RenderStates eState)
{
    if (m_apfnCallbacks[eState] != nullptr)
        m_apfnCallbacks[eState](this, eState, m_akValues[eState]);
}

void rUDO_RenderState::Set(RenderStates eState, bool bValue)
{
    if (unsigned(eState) >= rUDO_RS_COUNT)
        return;
    unsigned char ubValue = bValue ? 1 : 0;
    // Only the lowest byte is compared, so a slot whose other bytes differ still counts as
    // unchanged.
    if (m_akValues[eState].GetLowByte() == ubValue)
        return;
    m_akValues[eState].SetLowByte(ubValue);
    Changed(eState);
}

void rUDO_RenderState::Set(RenderStates eState, int iValue)
{
    Set(eState, static_cast<unsigned int>(iValue));
}

void rUDO_RenderState::Set(RenderStates eState, unsigned int uiValue)
{
    if (unsigned(eState) >= rUDO_RS_COUNT || m_akValues[eState].GetWord() == uiValue)
        return;
    m_akValues[eState].SetUInt(uiValue);
    Changed(eState);
}

void rUDO_RenderState::Set(RenderStates eState, void* pValue)
{
    if (unsigned(eState) >= rUDO_RS_COUNT || m_akValues[eState].GetPointer() == pValue)
        return;
    m_akValues[eState].SetPointer(pValue);
    Changed(eState);
}

void rUDO_RenderState::Set(RenderStates eState, const float& rfValue)
{
    if (unsigned(eState) >= rUDO_RS_COUNT || m_akValues[eState].GetFloat() == rfValue)
        return;
    StoreFloat(eState, rfValue);
}

void rUDO_RenderState::StoreFloat(RenderStates eState, float fValue)
{
    m_akValues[eState].SetFloat(fValue);
    Changed(eState);
}

void rUDO_RenderState::InvalidateTextureMatrix(rUDO_RenderState* pkBlock, RenderStates, const eC_MixedType&)
{
    eC_MixedType& rkValid = pkBlock->m_akValues[rUDO_RS_TEXFRAMEVALID];
    // The flag is cleared only while it is set, so a run of coefficient changes reports the
    // invalidation once.
    if (!rkValid.GetBool())
        return;
    rkValid.SetLowByte(0);
    pkBlock->Changed(rUDO_RS_TEXFRAMEVALID);
}

void rUDO_RenderState::SetNewPatternScale(rUDO_RenderState* pkBlock, RenderStates, const eC_MixedType& rkValue)
{
    float fScale = rkValue.GetFloat();
    // A scale of 4 gives a step of 0.25 and a period of 4; a zero scale gives an infinite step.
    float fStep = 1.0f / fScale;
    if (pkBlock->m_akValues[rUDO_RS_PATTERNSTEP].GetFloat() != fStep)
        pkBlock->StoreFloat(rUDO_RS_PATTERNSTEP, fStep);
    if (pkBlock->m_akValues[rUDO_RS_PATTERNPERIOD].GetFloat() != fScale)
        pkBlock->StoreFloat(rUDO_RS_PATTERNPERIOD, fScale);
}
