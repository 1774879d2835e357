#ifndef GUIGAUGE_H
#define GUIGAUGE_H

#include "core/GUIColorPropertyObserver.h"
#include "core/GUIIDTypes.h"
#include "core/GUIRect.h"
#include "Include/Core/Control/GUIAbstractBar.h"

#include <cstdint>

// The range's value as a needle turning about the control's centre over a
// background image: a line with a shadow and a hub, or a turned needle image. A
// change of value redraws only the old and the new needle's area. In simulation
// the value follows a cosine curve by itself, for demonstrations.
//
// The needle's angle is in degrees: 0 points left, 90 up, 180 right.
class CGUIGauge : public CGUIAbstractBar, public CGUIColorPropertyObserver
{
public:
    static constexpr int CONTROL_CLASS_ID = -12;
    static constexpr unsigned int GAUGE_CLASS_VERSION = 4;
    static constexpr unsigned int INDEX_COLOR_NEEDLE = 0;
    static constexpr unsigned int INDEX_COLOR_SHADOW = 1;
    // The simulation's step interval in milliseconds.
    static constexpr unsigned int SIMULATION_INTERVAL = 20;

    CGUIGauge();
    virtual ~CGUIGauge();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual bool DoDraw();
    virtual bool IsHighlightable() const { return false; }
    // Invalidates the old and the new needle's area only.
    virtual bool OnValueChange();
    // A simulation step in simulation, the bar's animation step otherwise.
    virtual void DoAnimate(const float& fStepFactor);
    virtual void DrawGauge();
    virtual void DrawNeedle();

    void Init(int iMinimum, int iMaximum, float fMinAngle, float fMaxAngle, ImageResource_t eGaugeImage);
    // The needle's angle and offset from the value; an empty range leaves them.
    void UpdateNeedleAngle();
    // Invalidates the needle's area at its current angle.
    void SmartInvalidation();
    // The needle's absolute area at its current angle, before it is cut to the control.
    CGUIRect NeedleArea() const;

    // Each changed ID replaces the held one (released, the new one requested).
    void SetImages(ImageResource_t eGaugeImage, ImageResource_t eNeedleImage);
    // Starts or stops the simulation's timer registration.
    void SetSimulate(bool bSimulate);
    // The next simulation step of any gauge starts the shared curve again.
    static void RestartSimulation();

    float GetNeedleAngle() const { return m_fNeedleAngle; }
    float GetNeedleOffsetX() const { return m_fNeedleOffsetX; }
    float GetNeedleOffsetY() const { return m_fNeedleOffsetY; }
    float GetMinAngle() const { return m_fMinAngle; }
    float GetMaxAngle() const { return m_fMaxAngle; }
    float GetNeedleLength() const { return m_fNeedleLength; }
    float GetNeedleWidth() const { return m_fNeedleWidth; }
    void SetNeedle(float fLength, float fWidth);
    ImageResource_t GetGaugeImage() const { return m_eGaugeImage; }
    ImageResource_t GetNeedleImage() const { return m_eNeedleImage; }
    bool IsSimulating() const { return m_bSimulate; }

private:
    void SimulationStep();

    float m_fMinAngle;
    float m_fMaxAngle;
    float m_fNeedleAngle;
    float m_fNeedleOffsetX;
    float m_fNeedleOffsetY;
    float m_fNeedleLength;
    float m_fNeedleWidth;
    ImageResource_t m_eGaugeImage;
    ImageResource_t m_eNeedleImage;
    bool m_bSimulate;

    // One start time for every gauge's simulation, taken at the first step.
    static bool ms_bSimulationStarted;
    static uint32_t ms_uiSimulationStart;
};

#endif
