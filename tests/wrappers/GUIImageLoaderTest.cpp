#include "wrappers/GUIImageLoader.h"

#include "Include/Core/Utils/eC_TSafeIterator.h"
#include "rudo/eimg/eImg_Decoder.h"

#include <gtest/gtest.h>

namespace
{
// A decoder that counts its deletion.
class CountedDecoder : public eImg_Decoder
{
public:
    explicit CountedDecoder(unsigned int& ruiDeleted) : m_ruiDeleted(ruiDeleted) {}
    ~CountedDecoder() override { ++m_ruiDeleted; }
    unsigned int GetWidth() override { return 0; }
    unsigned int GetHeight() override { return 0; }
    unsigned int GetColorBits() override { return 0; }
    bool Load(rUDO_Bitmap*) override { return false; }
    unsigned int GetDecoderType() override { return 0; }

private:
    unsigned int& m_ruiDeleted;
};

// Nothing in the system makes a loader; the test makes one with two decoders.
class TestImageLoader : public CGUIImageLoader
{
public:
    using CGUIImageLoader::AddDecoder;
    using CGUIImageLoader::DecoderEntry_t;
    eC_TListDoubleLinked<DecoderEntry_t*>& List() { return *m_pkDecoders; }
};
}

TEST(GUIImageLoader, DeletingTheServiceDeletesItsDecodersAndDetachesIterators)
{
    unsigned int uiDeleted = 0;
    TestImageLoader* pkLoader = new TestImageLoader();
    ASSERT_TRUE(pkLoader->AddDecoder(new CountedDecoder(uiDeleted)));
    ASSERT_TRUE(pkLoader->AddDecoder(new CountedDecoder(uiDeleted)));
    EXPECT_EQ(2u, pkLoader->GetDecoderCount());
    {
        eC_TSafeIterator<TestImageLoader::DecoderEntry_t*> kIterator = pkLoader->List().GetBeginSafe();
        CGUIImageLoader::DeleteInstance();
        EXPECT_EQ(2u, uiDeleted);
        // The iterator outlives the list it no longer refers to.
    }
    // Nothing is registered any more.
    CGUIImageLoader::DeleteInstance();
    EXPECT_EQ(2u, uiDeleted);
}
