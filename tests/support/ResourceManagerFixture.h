#ifndef RESOURCE_MANAGER_FIXTURE_H
#define RESOURCE_MANAGER_FIXTURE_H

#include "core/GUIComponentManager.h"
#include "resources/GUIGeneralResourceManager.h"
#include "resources/GUIResourceManager.h"
#include "tests/support/RecordingFntWrap.h"
#include "tests/support/RecordingGfxWrap.h"
#include "tests/support/RecordingSndWrap.h"

#include <gtest/gtest.h>

#include <string>

// The resource manager with recording graphics, font and sound wrappers around
// it; everything is deleted again at the end of the test.
class ResourceManagerFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pkGfx = new RecordingGfxWrap();
        m_pkFnt = new RecordingFntWrap();
        m_pkSnd = new RecordingSndWrap();
    }
    void TearDown() override
    {
        CGUIResourceManager::DeleteInstance();
        CGUIGeneralResourceManager::DeleteInstance();
        CSndWrap::DeleteInstance();
        CFntWrap::DeleteInstance();
        CGfxWrap::DeleteInstance();
    }

    static CGUIResourceManager& Manager() { return CGUIComponentManager::GetInstance().GetResourceManager(); }

    // The log lines the call writes.
    template <typename Call_t>
    static std::string LogOf(Call_t fnCall)
    {
        testing::internal::CaptureStdout();
        fnCall();
        return testing::internal::GetCapturedStdout();
    }

    RecordingGfxWrap* m_pkGfx;
    RecordingFntWrap* m_pkFnt;
    RecordingSndWrap* m_pkSnd;
};

#endif
