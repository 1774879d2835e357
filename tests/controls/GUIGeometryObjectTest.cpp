/*
 * Tests a primitive shape control through the recording graphics of the image control fixture. It
 * checks which calls and colours a redraw produces for each shape, thickness and fill, and the
 * default outline of an object left unconfigured. It also checks the error logged at each redraw
 * for an out of range shape, and which fields each stream record version restores. Drawn turns the
 * recorded calls into text so that a whole redraw compares as one list.
 */
#include "Include/Core/Control/GUIGeometryObject.h"

#include "tests/support/ImageControlFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
typedef std::vector<std::string> Strings;
typedef CGUIGeometryObject Geo;

class GUIGeometryObjects : public ImageControlFixture
{
protected:
    // The recorded drawing calls as "What x1,y1,x2,y2" ("invalid" marks lines that
    // run up or are vertical, as rectangles they have no area).
    Strings Drawn() const
    {
        Strings kResult;
        for (const RecordingGfxWrap::Call& kCall : m_pkGfx->m_kCalls)
            kResult.push_back(kCall.kWhat + " " + RectText(kCall.kRect));
        return kResult;
    }
};
}  // namespace

TEST_F(GUIGeometryObjects, ShapesByThicknessAndFill)
{
    const struct
    {
        Geo::PrimitiveShape_t eShape;
        float fThickness;
        bool bFilled;
        float fWidth;
        Strings kDrawn;
        std::vector<unsigned int> kColors;
    } ckCases[] = {
        {Geo::PS_RECTANGLE, 5, false, 100, {"Rect 2,2,98,48"}, {0xFF0000FFu, 0xFF000000u}},
        {Geo::PS_RECTANGLE, 5, true, 100, {"FilledRect 0,0,100,50", "Rect 2,2,98,48"}, {0xFF0000FFu, 0xFF000000u}},
        {Geo::PS_LINE_TOPLEFT_BOTTOMRIGHT, 3, false, 100, {"Line 1,1,99,49"}, {0xFF0000FFu}},
        {Geo::PS_LINE_BOTTOMLEFT_TOPRIGHT, 3, false, 100, {"Line 1,49,99,1 invalid"}, {0xFF0000FFu}},
        {Geo::PS_LINE_VERTICAL, 3, false, 11, {"Line 5,0,5,50 invalid"}, {0xFF0000FFu}},
        {Geo::PS_LINE_HORIZONTAL, 3, false, 11, {"Line 0,24.5,11,24.5 invalid"}, {0xFF0000FFu}},
        {Geo::PS_ELLIPSE, 1, true, 100, {"Ellipse 0,0,100,50", "Ellipse 0,0,100,50"}, {0xFF0000FFu, 0xFF000000u}},
        {Geo::PS_ARC, 0, true, 100, {"Arc 0,0,100,50"}, {0xFF0000FFu}},
        // Thickness 0: only the fill, in the fill colour.
        {Geo::PS_RING, 0, true, 100, {"Ring 0,0,100,50"}, {0xFF0000FFu}},
        {Geo::PS_RING, 0, false, 100, {}, {0xFF0000FFu}},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(std::to_string(kCase.eShape) + " thickness " + std::to_string(kCase.fThickness));
        // The constructor takes the parent and attaches the object to it, so the case has to
        // remove it again before deleting it.
        Geo* pkGeo = new Geo(m_pkRoot, 0, 0, kCase.fWidth, 50, 0xFF0000FFu, kCase.eShape, kCase.fThickness,
                             kCase.bFilled);
        Redraw();
        EXPECT_EQ(kCase.kDrawn, Drawn());
        EXPECT_EQ(kCase.kColors, m_pkGfx->m_kColors);
        m_pkRoot->RemoveObject(pkGeo);
        delete pkGeo;
    }
}

TEST_F(GUIGeometryObjects, DefaultOutlineAndIllegalShapeAtEachRedraw)
{
    Geo* pkGeo = new Geo;
    m_pkRoot->AddObject(pkGeo);
    pkGeo->SetWidth(100);
    pkGeo->SetHeight(50);
    EXPECT_FALSE(pkGeo->GetFocussable());
    Redraw();
    // An unconfigured object draws one outline over its whole 100 x 50 area.
    EXPECT_EQ(Strings{"Rect 0,0,100,50"}, Drawn());
    EXPECT_EQ((std::vector<unsigned int>{0xFF000000u, 0xFF000000u}), m_pkGfx->m_kColors);

    m_pkRoot->RemoveObject(pkGeo);
    delete pkGeo;
    // The value 8 lies past the listed shapes, and the object stays attached to the root for the
    // loop.
    new Geo(m_pkRoot, 0, 0, 10, 10, 0xFF0000FFu, static_cast<Geo::PrimitiveShape_t>(8), 1, true);
    // The error is logged again at every redraw, not only at the first.
    for (int iRedraw = 0; iRedraw < 2; ++iRedraw)
        EXPECT_EQ("ERROR: CGUIGeometryObject::DoDraw: Illegal shape. \n", LogOf([this]() { Redraw(); }));
}

TEST_F(GUIGeometryObjects, RecordsOfEveryVersion)
{
    // "FillColor" "-5" in records of version 3 and up refers to this global property, so the fill
    // colour reads back as 0xFF555555.
    CGUIComponentManager::GetInstance().GetProperties().SetGlobalColorProperty(-5, 0xFF555555u);
    for (int iVersion = 0; iVersion <= 5; ++iVersion)
    {
        SCOPED_TRACE(iVersion);
        MemoryStreamReader kReader;
        kReader.Add("ClassVersion", iVersion);
        // Versions 0 and 1 hold untagged fields before the control record, with one colour.
        // Version 2 is tagged and still has one colour, which also becomes the border. Version 3
        // splits border and fill, version 4 adds the angles, and version 5 adds the ring width.
        if (iVersion <= 1)
        {
            kReader.Add("Color", "0xFF112233").Add("PrimitiveShape", 6).Add("Thickness", 5.0).Add("Filled", true);
            AddControlObjectRecord(kReader, CGUIRect(1, 2, 41, 22));
        }
        else
        {
            AddControlObjectRecord(kReader, CGUIRect(1, 2, 41, 22));
            kReader.AddTag("GUIGeometryObject");
            if (iVersion == 2)
                kReader.Add("Color", "0xFF112233").Add("PrimitiveShape", 6).Add("Thickness", 5.0).Add("Filled", true);
            else
            {
                kReader.Add("PrimitiveShape", 6).Add("Thickness", 5.0).Add("BorderColor", "0xFF445566");
                kReader.Add("FillColor", "-5").Add("Filled", true);
                if (iVersion >= 4)
                    kReader.Add("StartAngle", 10.0).Add("EndAngle", 20.0).Add("RotationAngle", 30.0);
                if (iVersion == 5)
                    kReader.Add("RingWidth", 7.0);
            }
            kReader.AddTag("/GUIGeometryObject");
        }
        Geo kGeo;
        kGeo.SetColorProperty(Geo::INDEX_BORDERCOLOR, 0xFF999999u);
        kGeo.ReadFromStream();
        EXPECT_EQ(0u, kReader.GetRemaining());
        // PrimitiveShape 6 reads back as PS_ARC.
        EXPECT_EQ(Geo::PS_ARC, kGeo.GetShape());
        EXPECT_EQ(5.0f, kGeo.GetThickness());
        EXPECT_TRUE(kGeo.IsFilled());
        EXPECT_EQ(iVersion >= 3 ? 0xFF555555u : 0xFF112233u, kGeo.GetColorValue(Geo::INDEX_COLOR));
        // Versions 0 and 1 carry no border colour, so the value preset before reading survives.
        const unsigned int uiBorder = iVersion <= 1 ? 0xFF999999u : iVersion == 2 ? 0xFF112233u : 0xFF445566u;
        EXPECT_EQ(uiBorder, kGeo.GetColorValue(Geo::INDEX_BORDERCOLOR));
        EXPECT_EQ(iVersion >= 4 ? 10.0f : 0.0f, kGeo.GetStartAngle());
        // A record without angles or ring width leaves the defaults: start 0, end 90 and ring
        // width 20.
        EXPECT_EQ(iVersion >= 4 ? 20.0f : 90.0f, kGeo.GetEndAngle());
        EXPECT_EQ(iVersion == 5 ? 7.0f : 20.0f, kGeo.GetRingWidth());
        if (iVersion == 3)
        {
            // A direct colour replaces the property reference.
            kGeo.SetColor(0xFF010203u);
            CGUIComponentManager::GetInstance().GetProperties().SetGlobalColorProperty(-5, 0xFF666666u);
            EXPECT_EQ(0xFF010203u, kGeo.GetColorValue(Geo::INDEX_COLOR));
            // Later versions still expect the property at 0xFF555555, so it is put back.
            CGUIComponentManager::GetInstance().GetProperties().SetGlobalColorProperty(-5, 0xFF555555u);
        }
    }
}
