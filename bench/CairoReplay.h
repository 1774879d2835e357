/*
 * Replays a recorded list of drawing calls through cairo onto an RGB565 image surface, so its time
 * and picture can be set against the library's. Build runs once before any Draw. It opens the
 * surface, loads each image and each font face once per file, and turns each text call into
 * positioned glyphs, storing one Op_t per call. Draw then walks those ops, changing the clip only
 * when it differs, and Surface hands out the result. Ops point into the call list given to Build,
 * so that list must stay unchanged while Draw is used.
 */
#ifndef CAIRO_REPLAY_H
#define CAIRO_REPLAY_H

// A recorded redraw replayed through cairo on an RGB565 image surface of the screen's
// size, as a cairo program would draw the same screen: images loaded from the same PNG
// files, glyph runs of the same FreeType faces at the same pixel sizes, placed the way
// the font wrapper places them.

#include "bench/FrameRecorder.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <map>
#include <string>
#include <vector>

class CairoReplay
{
public:
    // Releases the context before the surface it draws on, then each cached image and each font
    // face.
    ~CairoReplay()
    {
        if (m_pkContext)
            cairo_destroy(m_pkContext);
        if (m_pkSurface)
            cairo_surface_destroy(m_pkSurface);
        for (auto& kImage : m_kImages)
            cairo_surface_destroy(kImage.second);
        // Each FreeType face goes with the last cairo reference to its font face; the
        // FreeType library stays for the program's life, as cairo may cache fonts
        // until the end.
        for (auto& kFace : m_kFaces)
            cairo_font_face_destroy(kFace.second.pkCairo);
    }

    // Loads what the calls use from the staged folder; the error, or empty.
    std::string Build(const std::vector<DrawCall_t>& kCalls, const std::string& kFolder, int iWidth, int iHeight)
    {
        if (FT_Init_FreeType(&m_pkLibrary) != 0)
            return "FreeType cannot start";
        m_pkSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB16_565, iWidth, iHeight);
        m_pkContext = cairo_create(m_pkSurface);
        // A failed surface leaves the context failed as well, so this one check covers both.
        if (cairo_status(m_pkContext) != CAIRO_STATUS_SUCCESS)
            return "no cairo surface";
        for (const DrawCall_t& kCall : kCalls)
        {
            Op_t kOp;
            kOp.pkCall = &kCall;
            if (kCall.eKind == DrawCall_t::BLIT)
            {
                kOp.pkImage = Image(kFolder, kCall.kFile);
                if (!kOp.pkImage)
                    return "cairo cannot read " + kCall.kFile;
            }
            else if (kCall.eKind == DrawCall_t::TEXT)
            {
                // Text calls resolve their face and glyph positions here, so Draw does no FreeType
                // work.
                const std::string kError = Glyphs(kFolder, kCall, kOp);
                if (!kError.empty())
                    return kError;
            }
            // Every call gets an op, in recorded order, so the replay draws in the same order as
            // the recording.
            m_kOps.push_back(kOp);
        }
        return "";
    }

    // Draws the whole list once.
    void Draw()
    {
        cairo_t* pkCr = m_pkContext;
        const int* piClip = nullptr;
        for (const Op_t& kOp : m_kOps)
        {
            const DrawCall_t& kCall = *kOp.pkCall;
            // piClip points at the previous call's clip. Comparing values skips the reset when
            // consecutive calls share a clip, and the first call always sets one.
            if (!piClip || !SameClip(piClip, kCall.aiClip))
            {
                piClip = kCall.aiClip;
                cairo_reset_clip(pkCr);
                // Clip 0, 0, 100, 50 gives a 100 by 50 rectangle from the origin, admitting x from
                // 0 to 99 and y from 0 to 49.
                cairo_rectangle(pkCr, piClip[0], piClip[1], piClip[2] - piClip[0], piClip[3] - piClip[1]);
                cairo_clip(pkCr);
            }
            switch (kCall.eKind)
            {
            case DrawCall_t::FILLED_RECT:
                // For example, corners 3.7, 2.2 to 10.6, 9.9 fill a rectangle at 3, 2 of size 6 by
                // 7.
                SetColor(kCall.uiColor);
                // The wrapper fills whole pixels from the truncated corner.
                cairo_rectangle(pkCr, std::trunc(kCall.afPlace[0]), std::trunc(kCall.afPlace[1]),
                                std::trunc(kCall.afPlace[2] - kCall.afPlace[0]),
                                std::trunc(kCall.afPlace[3] - kCall.afPlace[1]));
                cairo_fill(pkCr);
                break;
            case DrawCall_t::RECT:
                SetColor(kCall.uiColor);
                cairo_set_line_width(pkCr, kCall.fLineWidth);
                // The half-pixel inset puts the outline on pixel centres. Corners 10, 10 to 20, 20
                // give a path at 10.5 and 19.5, so a 1-wide stroke covers columns and rows 10 and
                // 19.
                cairo_rectangle(pkCr, kCall.afPlace[0] + 0.5, kCall.afPlace[1] + 0.5,
                                kCall.afPlace[2] - kCall.afPlace[0] - 1.0, kCall.afPlace[3] - kCall.afPlace[1] - 1.0);
                cairo_stroke(pkCr);
                break;
            case DrawCall_t::LINE:
                SetColor(kCall.uiColor);
                cairo_set_line_width(pkCr, kCall.fLineWidth);
                cairo_move_to(pkCr, kCall.afPlace[0], kCall.afPlace[1]);
                cairo_line_to(pkCr, kCall.afPlace[2], kCall.afPlace[3]);
                cairo_stroke(pkCr);
                break;
            case DrawCall_t::ELLIPSE:
                Ellipse(kCall);
                break;
            case DrawCall_t::BLIT:
                Blit(kCall, kOp.pkImage);
                break;
            case DrawCall_t::TEXT:
                SetColor(kCall.uiColor);
                // The size is set per op because ops sharing a face may need different sizes;
                // glyph positions are already absolute from Build.
                cairo_set_font_face(pkCr, kOp.pkFace);
                cairo_set_font_size(pkCr, kCall.uiFontSize);
                cairo_show_glyphs(pkCr, kOp.kGlyphs.data(), static_cast<int>(kOp.kGlyphs.size()));
                break;
            }
        }
        // Flushes so the surface's pixel data is complete before it is read.
        cairo_surface_flush(m_pkSurface);
    }

    // Owned by this object and valid until it is destroyed.
    cairo_surface_t* Surface() const { return m_pkSurface; }

private:
    struct Op_t
    {
        // Points into the vector passed to Build.
        const DrawCall_t* pkCall = nullptr;
        cairo_surface_t* pkImage = nullptr;
        cairo_font_face_t* pkFace = nullptr;
        std::vector<cairo_glyph_t> kGlyphs;
    };
    struct Face_t
    {
        FT_Face pkFace = nullptr;  // owned by pkCairo once that exists
        cairo_font_face_t* pkCairo = nullptr;
    };

    static bool SameClip(const int* piA, const int* piB)
    {
        return piA[0] == piB[0] && piA[1] == piB[1] && piA[2] == piB[2] && piA[3] == piB[3];
    }

    static std::string PathIn(const std::string& kFolder, const std::string& kFile)
    {
        // A leading "./" is dropped: folder "stage" and file "./img/a.png" give "stage/img/a.png".
        return kFolder + "/" + (kFile.compare(0, 2, "./") == 0 ? kFile.substr(2) : kFile);
    }

    void SetColor(unsigned int uiColor)
    {
        // Splits 0xAARRGGBB into channels of 0 to 1. 0x80C08040 gives red 192/255, green 128/255,
        // blue 64/255 and alpha 128/255.
        cairo_set_source_rgba(m_pkContext, ((uiColor >> 16) & 0xFF) / 255.0, ((uiColor >> 8) & 0xFF) / 255.0,
                              (uiColor & 0xFF) / 255.0, (uiColor >> 24) / 255.0);
    }

    void Ellipse(const DrawCall_t& kCall)
    {
        cairo_t* pkCr = m_pkContext;
        const double dRx = (kCall.afPlace[2] - kCall.afPlace[0]) / 2.0;
        const double dRy = (kCall.afPlace[3] - kCall.afPlace[1]) / 2.0;
        // A box with no width or height draws nothing and leaves the source colour unchanged.
        if (dRx <= 0.0 || dRy <= 0.0)
            return;
        SetColor(kCall.uiColor);
        cairo_save(pkCr);
        cairo_translate(pkCr, kCall.afPlace[0] + dRx, kCall.afPlace[1] + dRy);
        // Under this scale the unit circle becomes the ellipse. Restoring before stroking keeps
        // the line width in unscaled units, since the path stays in device space.
        cairo_scale(pkCr, dRx, dRy);
        cairo_arc(pkCr, 0.0, 0.0, 1.0, 0.0, 2.0 * M_PI);
        cairo_restore(pkCr);
        if (kCall.bFilled)
        {
            cairo_fill(pkCr);
        }
        else
        {
            cairo_set_line_width(pkCr, kCall.fLineWidth);
            cairo_stroke(pkCr);
        }
    }

    // The source rectangle onto the destination: moved when the sizes agree (the
    // wrapper's truncating size test), else scaled bilinearly, turned about the centre
    // when there is an angle.
    void Blit(const DrawCall_t& kCall, cairo_surface_t* pkImage)
    {
        cairo_t* pkCr = m_pkContext;
        const double dSrcW = kCall.auiSource[2];
        const double dSrcH = kCall.auiSource[3];
        const double dX = kCall.afPlace[0];
        const double dY = kCall.afPlace[1];
        // Sizes are compared after truncation, so a destination of 32.9 by 16.0 counts as the same
        // size as a 32 by 16 source.
        const bool bSameSize = static_cast<unsigned int>(kCall.afPlace[2]) == kCall.auiSource[2] &&
                               static_cast<unsigned int>(kCall.afPlace[3]) == kCall.auiSource[3];
        cairo_save(pkCr);
        if (bSameSize && kCall.fAngle == 0.0f)
        {
            // A plain move lands on the truncated corner, so image pixels map one to one onto
            // screen pixels.
            cairo_translate(pkCr, std::trunc(dX), std::trunc(dY));
        }
        else
        {
            // afCenter is a fraction of the destination's size: 0.5, 0.5 with a 64 by 48
            // destination at 10, 10 turns about 42, 34.
            const double dCx = dX + kCall.afPlace[2] * kCall.afCenter[0];
            const double dCy = dY + kCall.afPlace[3] * kCall.afCenter[1];
            cairo_translate(pkCr, dCx, dCy);
            cairo_rotate(pkCr, kCall.fAngle * M_PI / 180.0);
            cairo_translate(pkCr, dX - dCx, dY - dCy);
            // Maps source pixels onto the destination: a 32 by 32 source drawn at 64 by 48 scales
            // by 2 and 1.5.
            cairo_scale(pkCr, kCall.afPlace[2] / dSrcW, kCall.afPlace[3] / dSrcH);
        }
        // Offsetting the image by the source corner brings the source rectangle to the origin,
        // where the rectangle below selects it.
        cairo_set_source_surface(pkCr, pkImage, -double(kCall.auiSource[0]), -double(kCall.auiSource[1]));
        cairo_pattern_set_filter(cairo_get_source(pkCr), CAIRO_FILTER_BILINEAR);
        cairo_rectangle(pkCr, 0.0, 0.0, dSrcW, dSrcH);
        if (kCall.ubAlpha == 255)
        {
            cairo_fill(pkCr);
        }
        else
        {
            // With partial alpha the rectangle becomes a clip and the whole paint is faded evenly;
            // the restore undoes the clip.
            cairo_clip(pkCr);
            cairo_paint_with_alpha(pkCr, kCall.ubAlpha / 255.0);
        }
        cairo_restore(pkCr);
    }

    cairo_surface_t* Image(const std::string& kFolder, const std::string& kFile)
    {
        // Images are cached by file name, so each PNG is read once however many blits use it.
        auto kFound = m_kImages.find(kFile);
        if (kFound != m_kImages.end())
            return kFound->second;
        cairo_surface_t* pkImage = cairo_image_surface_create_from_png(PathIn(kFolder, kFile).c_str());
        if (cairo_surface_status(pkImage) != CAIRO_STATUS_SUCCESS)
        {
            // The error surface cairo returns on failure is released, and null tells Build to
            // fail.
            cairo_surface_destroy(pkImage);
            return nullptr;
        }
        m_kImages[kFile] = pkImage;
        return pkImage;
    }

    // The glyphs of the text on the line box's baseline: advances and kerning rounded
    // to whole pixels as the font wrapper does.
    std::string Glyphs(const std::string& kFolder, const DrawCall_t& kCall, Op_t& kOp)
    {
        // The entry is created on first use. A failed open leaves the face null, so a later call
        // with the same file tries again.
        Face_t& kFace = m_kFaces[kCall.kFile];
        if (!kFace.pkFace)
        {
            if (FT_New_Face(m_pkLibrary, PathIn(kFolder, kCall.kFile).c_str(), 0, &kFace.pkFace) != 0)
            {
                kFace.pkFace = nullptr;
                return "FreeType cannot open " + kCall.kFile;
            }
            kFace.pkCairo = cairo_ft_font_face_create_for_ft_face(kFace.pkFace, FT_LOAD_NO_BITMAP);
            // One key serves every face. The callback ties FT_Done_Face to the destruction of the
            // cairo face that wraps it.
            static cairo_user_data_key_t s_kFaceKey;
            cairo_font_face_set_user_data(kFace.pkCairo, &s_kFaceKey, kFace.pkFace,
                                          [](void* pvFace) { FT_Done_Face(static_cast<FT_Face>(pvFace)); });
        }
        kOp.pkFace = kFace.pkCairo;
        FT_Face pkFace = kFace.pkFace;
        // The face is shared across sizes, so each call sets its own size before the metrics and
        // advances below are read.
        if (FT_Set_Pixel_Sizes(pkFace, kCall.uiFontSize, kCall.uiFontSize) != 0)
            return "FreeType has no size " + std::to_string(kCall.uiFontSize) + " of " + kCall.kFile;
        const double dBaseline =
            kCall.afPlace[1] + double((FT_MulFix(pkFace->ascender, pkFace->size->metrics.y_scale) + 63) >> 6);
        const bool bKerning = kCall.bKerning && FT_HAS_KERNING(pkFace);
        double dPen = 0.0;
        FT_UInt uiPrevious = 0;
        for (unsigned short usUnit : kCall.kUnits)
        {
            const FT_UInt uiGlyph = FT_Get_Char_Index(pkFace, usUnit);
            FT_Vector kKerning = {0, 0};
            // A character the face lacks maps to glyph 0 and gets no kerning with either
            // neighbour.
            if (bKerning && uiPrevious != 0 && uiGlyph != 0 &&
                FT_Get_Kerning(pkFace, uiPrevious, uiGlyph, FT_KERNING_DEFAULT, &kKerning) == 0)
                dPen += double((kKerning.x + 63) >> 6);
            uiPrevious = uiGlyph;
            kOp.kGlyphs.push_back(cairo_glyph_t{uiGlyph, kCall.afPlace[0] + dPen, dBaseline});
            // Loading the glyph fills pkFace->glyph with the advance read below.
            if (FT_Load_Glyph(pkFace, uiGlyph, FT_LOAD_NO_BITMAP) != 0)
                return "FreeType cannot load a glyph of " + kCall.kFile;
            // The advance is rounded to the nearest pixel, then the spacing is added: 600 in 26.6
            // (9.375 pixels) gives 9.
            dPen += double((pkFace->glyph->advance.x + 32) >> 6) + kCall.fSpacing;
        }
        return "";
    }

    // Started by Build and kept for the program's life, as the destructor's comment explains.
    FT_Library m_pkLibrary = nullptr;
    cairo_surface_t* m_pkSurface = nullptr;
    cairo_t* m_pkContext = nullptr;
    std::map<std::string, cairo_surface_t*> m_kImages;
    std::map<std::string, Face_t> m_kFaces;
    std::vector<Op_t> m_kOps;
};

#endif
