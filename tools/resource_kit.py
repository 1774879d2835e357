"""Drawing and dialog-record helpers shared by the resource generators (the coffee
machine's tools/coffee-resources.py and the control gallery's tools/gallery/).

The drawing helpers make flat RGBA artwork with Debian's python3-pil and the DejaVu
faces; the record helpers write the XML records the standard factory streams.
Keyword arguments with defaults only widen a helper: left at their defaults, every
helper writes what it always wrote, so the generated folders stay byte for byte the
same.
"""
from PIL import Image, ImageDraw, ImageFont

FONT_DIR = "/usr/share/fonts/truetype/dejavu/"

EASE_LINEAR = 1


# ---------------------------------------------------------------- drawing
def font(size, bold=False):
    return ImageFont.truetype(FONT_DIR + ("DejaVuSans-Bold.ttf" if bold else "DejaVuSans.ttf"), size)


def canvas(w, h, colour=(0, 0, 0, 0)):
    img = Image.new("RGBA", (w, h), colour)
    return img, ImageDraw.Draw(img)


def rounded(w, h, fill, outline=None, radius=14, width=3):
    img, d = canvas(w, h)
    d.rounded_rectangle((0, 0, w - 1, h - 1), radius=radius, fill=fill, outline=outline, width=width)
    return img


def centred_text(img, text, size, colour, bold=True):
    d = ImageDraw.Draw(img)
    f = font(size, bold)
    box = d.textbbox((0, 0), text, font=f)
    d.text(((img.width - (box[2] - box[0])) / 2 - box[0], (img.height - (box[3] - box[1])) / 2 - box[1]),
           text, font=f, fill=colour)
    return img


# ---------------------------------------------------------------- streamed records
def tag(name, value):
    return "<%s>%s</%s>\n" % (name, value, name)


def b(value):
    return "true" if value else "false"


def command(cls, body, more=()):
    """A command record: class ID, its own fields, the chained commands."""
    x = "<GUICommand>\n" + tag("CommandClassID", cls) + body + tag("ClassVersion", 1)
    x += tag("AdditionalCmdCount", len(more))
    for c in more:
        x += tag("RemoveAfterExecution", "false") + c
    return x + "</GUICommand>\n"


def no_command():
    return "<GUICommand>\n" + tag("CommandClassID", 0) + "</GUICommand>\n"


def go(dialog, source, ttype, more=(), time=500):
    """A screen change: the current screen's root is the source the transition removes."""
    body = (tag("ClassVersion", 2) + tag("DestDialogFileName", dialog) + tag("SourceObjectID", source) +
            tag("TransitionType", ttype) + tag("EasingType", EASE_LINEAR) + tag("TransitionTime", time))
    return command(-4, body, more)


def click(cmd):
    return ("<GUIBehaviour>\n" + tag("BehaviourClassID", -2) + tag("ClassVersion", 1) + tag("BehaviourType", 0) +
            cmd + "</GUIBehaviour>\n")


def no_behaviour():
    return "<GUIBehaviour>\n" + tag("BehaviourClassID", 0) + "</GUIBehaviour>\n"


def no_layouter():
    return "<GUILayouter>\n" + tag("LayouterClassID", 0) + "</GUILayouter>\n"


def obj_block(x, y, w, h, oid, invisible=False, grayed=False, behaviour=None, through=False, focussable=False,
              alpha=255, layouter=None):
    return ("<GUIObject>\n" + tag("XPos", "%.1f" % x) + tag("YPos", "%.1f" % y) + tag("Width", "%.1f" % w) +
            tag("Height", "%.1f" % h) + tag("ObjectID", oid) + tag("Focussable", b(focussable)) +
            tag("Invisible", b(invisible)) + tag("GrayedOut", b(grayed)) + tag("Disabled", "false") +
            tag("ClickThrough", b(through)) + tag("Alpha", alpha) + tag("OverriddenNeighbors", "false") +
            (behaviour or no_behaviour()) + (layouter or no_layouter()) + "</GUIObject>\n")


def nine_patch(top=0, bottom=0, left=0, right=0):
    return ("<NinePatchBorders>\n" + tag("Top", top) + tag("Bottom", bottom) + tag("Left", left) +
            tag("Right", right) + "</NinePatchBorders>\n")


def text(w, h, text_id=-1, literal="", size_font=1, colour=0xFF3A2418, halign=1, valign=1, grayed=0xFF969696,
         single=False, rotation=0, pressed=None, highlighted=None, inset=0):
    """A text record whose box is w x h less the inset on the left and the right."""
    x = ("<GUIText>\n" + tag("TextTypeID", -2) + tag("ClassVersion", 7) +
         tag("TextColorStandard", "0x%08X" % colour) +
         tag("TextColorHighlighted", "0x%08X" % (colour if highlighted is None else highlighted)) +
         tag("TextColorGrayedOut", "0x%08X" % grayed) +
         tag("TextColorPressed", "0x%08X" % (colour if pressed is None else pressed)) +
         tag("TextFontID", size_font) + tag("TextFontSpacing", "0.0") + tag("LineSpacing", "1.0") +
         tag("SingleLine", b(single)) + tag("VerticalAlignment", valign) + tag("HorizontalAlignment", halign) +
         tag("TextXPos", "%.1f" % inset) + tag("TextYPos", "0.0") + tag("TextWidth", "%.1f" % (w - 2 * inset)) +
         tag("TextHeight", "%.1f" % h) + tag("AutoSize", "false") + tag("Rotation", rotation) +
         tag("TextID", text_id))
    if text_id == -1:
        x += tag("Text", literal)
    return x + "</GUIText>\n"


def _text_body(record):
    """A plain text record's fields, from its class version on."""
    return record[len("<GUIText>\n" + tag("TextTypeID", -2)):-len("</GUIText>\n")]


def scrolling_text(record, condition=0, vertical=False, interval=30, step=1):
    """A scrolling text's record (version 2) around a plain text record."""
    return ("<GUIText>\n" + tag("TextTypeID", -3) + tag("ClassVersion", 2) + _text_body(record) +
            "<GUIScrollingText>\n" + tag("ScrollingCondition", condition) + tag("ScrollVertical", b(vertical)) +
            tag("AnimationInterval", interval) + tag("AnimationStepSize", step) + "</GUIScrollingText>\n</GUIText>\n")


def rich_text(record, bold=0, italic=0, bold_italic=0):
    """A rich text's record (version 3) around a plain text record, with the default tags."""
    tags = [("TagBold", "b"), ("TagItalic", "i"), ("TagUnderlined", "u"), ("TagColor", "color"),
            ("TagNoBreak", "nobr"), ("TagLineBreak", "br"), ("TagOrderedList", "ol"), ("TagUnorderedList", "ul"),
            ("TagListItem", "li"), ("TagOpening", "&lt;"), ("TagClosing", "&gt;"), ("TagFinished", "/")]
    return ("<GUIText>\n" + tag("TextTypeID", -4) + tag("ClassVersion", 3) + _text_body(record) + "<GUIRichText>\n" +
            tag("BoldFontID", bold) + tag("ItalicFontID", italic) + tag("Bold-ItalicFontID", bold_italic) +
            "".join(tag(k, v) for k, v in tags) + "</GUIRichText>\n</GUIText>\n")


def no_text():
    return "<GUIText>\n" + tag("TextTypeID", 0) + "</GUIText>\n"


def text_field(x, y, w, h, oid=0, text_id=-1, literal="", font_id=1, colour=0xFF3A2418, halign=1,
               invisible=False, label=None, background=0, background_image=0, cls=-43, layouter=None):
    """A text field (or, with cls -47, a scrolling one); label replaces the plain text record."""
    body = (tag("ClassVersion", 2) + tag("ClassVersion", 5) + tag("ClassVersion", 6) +
            obj_block(x, y, w, h, oid, invisible, layouter=layouter) +
            (label or text(w, h, text_id, literal, font_id, colour, halign)) + "<GUIBaseTextField>\n" +
            tag("BackgroundColor", "0x%08X" % background) + "</GUIBaseTextField>\n<GUITextField>\n" +
            tag("BackgroundImage", background_image) + nine_patch() + "</GUITextField>\n")
    if cls == -47:
        return ("<GUIScrollingTextField>\n" + tag("ControlClassID", -47) + tag("ClassVersion", 4) + body +
                "</GUIScrollingTextField>\n")
    return "<GUITextField>\n" + tag("ControlClassID", -43) + body + "</GUITextField>\n"


def image(x, y, w, h, oid, image_id, invisible=False, through=False, blit=0, alpha=255, borders=(0, 0, 0, 0)):
    return ("<GUIImage>\n" + tag("ControlClassID", -18) + tag("ClassVersion", 4) + tag("ClassVersion", 6) +
            obj_block(x, y, w, h, oid, invisible, through=through, alpha=alpha) + "<GUIImage>\n" +
            tag("ImageID", image_id) + tag("BlitType", blit) + nine_patch(*borders) + "</GUIImage>\n</GUIImage>\n")


def image_stack(x, y, w, h, oid, images, invisible=False):
    x_ = ("<GUIImageStack>\n" + tag("ControlClassID", -46) + tag("ClassVersion", 3) + tag("ClassVersion", 6) +
          obj_block(x, y, w, h, oid, invisible) + "<GUIImageStack>\n<Images>\n" +
          tag("NumberOfImages", len(images)))
    for i in images:
        x_ += tag("ImageID", i)
    return x_ + ("</Images>\n" + tag("FrameDelay", 0) + tag("MaxScale", "1.0") + tag("MinScale", "1.0") +
                 tag("StaticScale", "1.0") + "</GUIImageStack>\n</GUIImageStack>\n")


def button_body(x, y, w, h, oid, label, images, behaviour, grayed=False, invisible=False, focussable=False,
                focused=None):
    return (tag("ClassVersion", 4) + tag("ClassVersion", 2) + tag("ClassVersion", 6) +
            obj_block(x, y, w, h, oid, invisible, grayed, behaviour, focussable=focussable) + no_command() + label +
            "<GUIButton>\n" + tag("ImageIDNormal", images[0]) + tag("ImageIDHighlighted", images[0]) +
            tag("ImageIDPressed", images[1]) + tag("ImageIDGrayedOut", images[2]) +
            tag("ImageIDFocused", images[0] if focused is None else focused) + nine_patch() +
            tag("ButtonBlitType", 0) + "<ManualLayout>\n" + tag("X", "0.0") + tag("Y", "0.0") +
            tag("Width", "%.1f" % w) + tag("Height", "%.1f" % h) + "</ManualLayout>\n</GUIButton>\n")


def children_block(children):
    return "<Children>\n" + tag("ChildCount", len(children)) + "".join(children) + "</Children>\n"


def composite(x, y, w, h, oid, children, behaviour=None, layouter=None, invisible=False):
    return ("<GUICompositeObject>\n" + tag("ControlClassID", -21) + tag("ClassVersion", 1) + tag("ClassVersion", 6) +
            obj_block(x, y, w, h, oid, invisible=invisible, behaviour=behaviour, layouter=layouter) +
            children_block(children) + "</GUICompositeObject>\n")


def screen(oid, children, behaviour=None):
    return composite(0, 0, 800, 480, oid, children, behaviour)


def configuration(lists, background, start, general=""):
    """The runtime's configuration: 800 x 480, the resource lists named lists (and the
    general resources' list, when named), English first, the background colour and the
    start dialog."""
    return """<Configuration>
<FileVersion>5</FileVersion>
<Display>
<ScreenWidth>800</ScreenWidth>
<ScreenHeight>480</ScreenHeight>
<Resizable>false</Resizable>
</Display>
<Layers>
<LayerCount>0</LayerCount>
</Layers>
<ResourcePathPrefix></ResourcePathPrefix>
<Resources>
<Animations></Animations>
<Images>%s</Images>
<Fonts>%s</Fonts>
<Sounds></Sounds>
<GeneralResources>%s</GeneralResources>
<DataPool>%s</DataPool>
<Properties>%s</Properties>
<Language>English.lng</Language>
</Resources>
<BackgroundEnabled>true</BackgroundEnabled>
<BackgroundColor>0x%08X</BackgroundColor>
<Dialog>%s</Dialog>
<StreamingMode>0</StreamingMode>
<ProfilingActive>false</ProfilingActive>
<GfxWrap>1</GfxWrap>
<FntWrap>0</FntWrap>
<FTCacheSize>65536</FTCacheSize>
<FTMaxFaces>10</FTMaxFaces>
</Configuration>
""" % (lists, lists, general, lists, lists, background, start)
