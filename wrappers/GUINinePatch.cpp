/*
 * Serialises the four borders through the shared stream reader and writer singletons. The read
 * order mirrors the write order field for field, so a change to one must be made in the other, or
 * borders load into the wrong fields.
 */
#include "wrappers/GUINinePatch.h"

#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

void CGUINinePatch::ReadFromStream()
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    kReader.DeleteCommentTag("NinePatchBorders");
    m_uiTop = kReader.ReadUInt("Top");
    m_uiBottom = kReader.ReadUInt("Bottom");
    m_uiLeft = kReader.ReadUInt("Left");
    m_uiRight = kReader.ReadUInt("Right");
    kReader.DeleteCommentTag("/NinePatchBorders");
}

void CGUINinePatch::WriteToStream(const bool)
{
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteCommentTag("NinePatchBorders");
    kWriter.WriteUInt(m_uiTop, "Top");
    kWriter.WriteUInt(m_uiBottom, "Bottom");
    kWriter.WriteUInt(m_uiLeft, "Left");
    kWriter.WriteUInt(m_uiRight, "Right");
    kWriter.WriteCommentTag("/NinePatchBorders");
}
