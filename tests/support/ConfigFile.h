/*
 * Builds the stream runtime's configuration file as XML text from public fields with test defaults
 * (800x480, dialog "dlg", opaque black background). Text writes the tags in one fixed order, and
 * iVersion decides which appear: version 2 on adds Resizable, version 3 on adds Animations, and
 * only version 5 wraps groups in Display, Layers and Resources blocks and adds the profiling and
 * wrapper settings. The private Tag helper puts each element on its own line.
 */
#ifndef CONFIG_FILE_H
#define CONFIG_FILE_H

#include <cstdio>
#include <string>

// The stream runtime's configuration file as XML, with the keys of its version.
struct ConfigFile
{
    int iVersion = 5;
    int iWidth = 800;
    int iHeight = 480;
    std::string kPrefix;
    std::string kAnimations;
    std::string kImages;
    std::string kFonts;
    std::string kDataPool;
    bool bBackground = true;
    unsigned int uiBackground = 0xFF000000u;
    std::string kDialog = "dlg";
    int iMode = 0;
    bool bProfiling = false;
    unsigned int uiLayers = 0;

    std::string Text() const
    {
        // Only version 5 groups tags into blocks; version 4, for example, gives a flat list that
        // still has Resizable and Animations but no layers.
        const bool bBlocks = iVersion == 5;
        std::string k = "<Configuration>\n" + Tag("FileVersion", std::to_string(iVersion));
        if (bBlocks)
            k += "<Display>\n";
        k += Tag("ScreenWidth", std::to_string(iWidth)) + Tag("ScreenHeight", std::to_string(iHeight));
        if (iVersion >= 2)
            k += Tag("Resizable", "false");
        if (bBlocks)
        {
            k += "</Display>\n<Layers>\n" + Tag("LayerCount", std::to_string(uiLayers));
            // Every layer gets the same fixed 800x480 size and two buffers; with uiLayers 0 the
            // block holds only LayerCount 0.
            for (unsigned int i = 0; i < uiLayers; ++i)
                k += "<Layer>\n" + Tag("ID", std::to_string(i)) + Tag("Width", "800") + Tag("PaddedWidth", "800") +
                     Tag("Height", "480") + Tag("ColorFormat", "33554432") + Tag("BufferCount", "2") + "</Layer>\n";
            k += "</Layers>\n";
        }
        k += Tag("ResourcePathPrefix", kPrefix);
        if (bBlocks)
            k += "<Resources>\n";
        if (iVersion >= 3)
            k += Tag("Animations", kAnimations);
        k += Tag("Images", kImages) + Tag("Fonts", kFonts) + Tag("Sounds", "") + Tag("GeneralResources", "") +
             Tag("DataPool", kDataPool) + Tag("Properties", "") + Tag("Language", "");
        if (bBlocks)
            k += "</Resources>\n";
        char acColor[16];
        // The default 0xFF000000u becomes "0xFF000000", ten characters plus the terminator, which
        // fit the 16-byte buffer.
        std::snprintf(acColor, sizeof(acColor), "0x%08X", uiBackground);
        k += Tag("BackgroundEnabled", bBackground ? "true" : "false") + Tag("BackgroundColor", acColor) +
             Tag("Dialog", kDialog) + Tag("StreamingMode", std::to_string(iMode));
        if (bBlocks)
        {
            k += Tag("ProfilingActive", bProfiling ? "true" : "false");
            // The memory limits appear only when profiling is on, after ProfilingActive true.
            if (bProfiling)
                k += "<Profiling>\n" + Tag("MemoryAvailable", "6144000") + Tag("MemoryUsageWarning", "4000000") +
                     Tag("MemoryUsageAlert", "5000000") + "</Profiling>\n";
            k += Tag("GfxWrap", "1") + Tag("FntWrap", "0") + Tag("FTCacheSize", "16384") + Tag("FTMaxFaces", "10");
        }
        return k + "</Configuration>\n";
    }

private:
    static std::string Tag(const std::string& kTag, const std::string& kValue)
    {
        // Values go in exactly as given, so an empty string yields an element with no content.
        return "<" + kTag + ">" + kValue + "</" + kTag + ">\n";
    }
};

#endif
