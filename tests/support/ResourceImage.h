#ifndef RESOURCE_IMAGE_H
#define RESOURCE_IMAGE_H

#include "core/GUIComponentManager.h"
#include "resources/GUIResourceFileHandler.h"
#include "tools/ResourceImageBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// Files packed into a resource image in memory with the packer's library and
// registered with the resource file handler, as the start-up registers the
// flashed image; the handler forgets the image when this goes.
class InstalledResourceImage
{
public:
    typedef std::vector<std::pair<std::string, std::string>> Files_t;

    InstalledResourceImage() {}
    explicit InstalledResourceImage(const Files_t& kFiles) { Install(kFiles); }
    ~InstalledResourceImage() { CGUIComponentManager::GetInstance().GetResourceFileHandler().DeInit(); }

    void Install(const Files_t& kFiles)
    {
        CGUIResourceFileHandler& kHandler = CGUIComponentManager::GetInstance().GetResourceFileHandler();
        kHandler.DeInit();
        CResourceImageBuilder kBuilder;
        for (const auto& kFile : kFiles)
            ASSERT_TRUE(kBuilder.AddFile(kFile.first, kFile.second)) << kBuilder.GetError();
        ASSERT_TRUE(kBuilder.Build(m_kImage)) << kBuilder.GetError();
        ASSERT_TRUE(kHandler.SetResourceData(m_kImage.data(), static_cast<unsigned int>(m_kImage.size())));
    }

    InstalledResourceImage(const InstalledResourceImage&) = delete;
    InstalledResourceImage& operator=(const InstalledResourceImage&) = delete;

private:
    std::vector<unsigned char> m_kImage;
};

#endif
