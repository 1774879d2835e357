/*
 * Draws a button whose state image fades in over the previous one whenever the image chosen for
 * its state changes. DoDraw notices the change, restarts the blend and registers with the timer.
 * DoAnimate then advances m_fElapsed each step and requests a redraw until the duration is
 * reached. Blend draws both images, in the button's blit mode, with the alphas that DoDraw
 * computed. With cross-fading the previous image also fades out; without it the previous image
 * stays opaque underneath.
 */
#include "Include/Core/Control/GUIBlendButton.h"

#include "core/GUIComponentManager.h"
#include "core/GUITimer.h"
#include "dynamics/GUIEasing.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/GfxWrap.h"

// An image ID of 0 means none; by default the blend lasts 250 time units and cross-fades.
CGUIBlendButton::CGUIBlendButton()
    : m_ePrevious(0), m_eCurrent(0), m_fElapsed(0.0f), m_uiBlendDuration(250), m_bCrossFade(true)
{
    SetXMLTag("GUIBlendButton");
}

bool CGUIBlendButton::DoDraw()
{
    const ImageResource_t eImage = GetImages().For(*this);
    // The change is only seen when the button is drawn, so a blend starts at the first redraw
    // after a state change.
    if (eImage != m_eCurrent)
    {
        m_ePrevious = m_eCurrent;
        CGUITimer& kTimer = CGUIComponentManager::GetInstance().GetTimer();
        // Removing the callback first makes a change during a running blend restart it from zero.
        kTimer.RemoveAnimationCallback(this);
        m_fElapsed = 0.0f;
        // With a duration of 0 no callback is added, and the new image shows at once.
        if (m_uiBlendDuration > 0)
            kTimer.AddAnimationCallback(BLEND_STEP, this);
    }
    m_eCurrent = eImage;
    // An image replaced since (by SetImages or a record) is released: it is drawn no more.
    if (!GetImages().Holds(m_ePrevious))
        m_ePrevious = 0;

    // The new image's alpha rises linearly from 0 to 255 over the duration. For example, 125
    // elapsed of 250 gives 127.5, truncated to 127; with cross-fade the previous image gets 255 -
    // 127 = 128.
    unsigned char ubAlpha = 255;
    if (m_ePrevious != 0 && m_uiBlendDuration > 0)
    {
        CGUIEasing kEasing;
        ubAlpha = static_cast<unsigned char>(static_cast<int>(kEasing(
            CGUIEasing::EASE_LINEAR, m_fElapsed, 0.0f, 255.0f, static_cast<float>(m_uiBlendDuration))));
    }
    Blend(eImage, m_bCrossFade ? static_cast<unsigned char>(255 - ubAlpha) : 255, ubAlpha);
    PrintLabel();
    return true;
}

void CGUIBlendButton::Blend(ImageResource_t eImage, unsigned char ubPrevious, unsigned char ubAlpha)
{
    CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    // At full alpha the previous image is no longer drawn, although m_ePrevious still holds it.
    const ImageResource_t ePrevious = ubAlpha == 255 ? 0 : m_ePrevious;
    const float fX = GetAbsXPos();
    const float fY = GetAbsYPos();
    const float fW = GetWidth();
    const float fH = GetHeight();
    const float fIW = static_cast<float>(kGfx.GetImgWidth(eImage));
    const float fIH = static_cast<float>(kGfx.GetImgHeight(eImage));
    switch (GetBlitType())
    {
    case BLIT_CENTERED:
    {
        // The previous image goes into the new one's rectangle.
        const CGUIRect kRect(CGUIPoint(fX + (fW - fIW) * 0.5f, fY + (fH - fIH) * 0.5f), fIW, fIH);
        if (ePrevious != 0)
            kGfx.BlitImgExt(ePrevious, kRect, false, ubPrevious);
        kGfx.BlitImgExt(eImage, kRect, false, ubAlpha);
        break;
    }
    case BLIT_NINEPATCH_LAYOUT:
    case BLIT_NINEPATCH:
    {
        CGUIRect kRect(fX, fY, fX + fW, fY + fH);
        if (GetBlitType() == BLIT_NINEPATCH_LAYOUT)
        {
            // The manual layout is relative to the button and is moved to the button's absolute
            // position.
            kRect = GetManualLayout();
            kRect.Move(fX, fY);
        }
        if (ePrevious != 0)
            kGfx.BlitImgNinePatch(ePrevious, kRect, GetNinePatch(), ubPrevious);
        kGfx.BlitImgNinePatch(eImage, kRect, GetNinePatch(), ubAlpha);
        break;
    }
    case BLIT_TILED:
        // A zero-sized image would keep the tile loops from ever advancing.
        if (fIW <= 0 || fIH <= 0)
            break;
        for (float fTileY = fY; fTileY < fY + fH; fTileY += fIH)
            for (float fTileX = fX; fTileX < fX + fW; fTileX += fIW)
            {
                if (ePrevious != 0)
                    kGfx.BlitImgExt(ePrevious, fTileX, fTileY, fIW, fIH, false, ubPrevious);
                kGfx.BlitImgExt(eImage, fTileX, fTileY, fIW, fIH, false, ubAlpha);
            }
        break;
    default:
        break;
    }
}

void CGUIBlendButton::DoAnimate(const float& fIntervals)
{
    // fIntervals counts steps of BLEND_STEP time units each.
    m_fElapsed += fIntervals * static_cast<float>(BLEND_STEP);
    if (m_fElapsed >= static_cast<float>(m_uiBlendDuration))
    {
        // The value is clamped so that the last draw uses full alpha, and the callback is then
        // removed to end the blend.
        m_fElapsed = static_cast<float>(m_uiBlendDuration);
        CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
    }
    InvalidateArea();
}

void CGUIBlendButton::ReadFromStream()
{
    const unsigned int uiVersion =
        ReadStreamingHeader(BLENDBUTTON_CLASS_VERSION, BLENDBUTTON_OLDEST_CLASS_VERSION);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    // From version 2 the base button comes first and the own fields sit between comment tags;
    // older records store the own fields before the base.
    if (uiVersion >= 2)
    {
        CGUIButton::ReadFromStream();
        kReader.DeleteCommentTag("GUIBlendButton");
    }
    // A negative duration would be a blend of some four billion milliseconds.
    const int iDuration = kReader.ReadInt("BlendDuration");
    // Zero or negative durations become 0, which turns blending off.
    m_uiBlendDuration = iDuration > 0 ? static_cast<unsigned int>(iDuration) : 0;
    m_bCrossFade = kReader.ReadBool("CrossFade");
    if (uiVersion >= 2)
        kReader.DeleteCommentTag("/GUIBlendButton");
    else
        CGUIButton::ReadFromStream();
}

void CGUIBlendButton::WriteToStream(const bool bWriteClassID)
{
    // Always writes the layout that is read for version 2 and later.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, BLENDBUTTON_CLASS_VERSION);
    CGUIButton::WriteToStream(false);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteCommentTag("GUIBlendButton");
    kWriter.WriteInt(static_cast<int>(m_uiBlendDuration), "BlendDuration");
    kWriter.WriteBool(m_bCrossFade, "CrossFade");
    kWriter.WriteCommentTag("/GUIBlendButton");
    WriteStreamingFooter(bWriteClassID);
}
