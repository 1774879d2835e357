/*
 * Checks the sound wrapper contract through the component registry: a null wrapper installed with
 * SetSndWrap answers false to every sound call for any ID and reports volume 0, yet changes its
 * slot count from 2 to 7, while a subclass that leaves the slot count to the base refuses the
 * change. The first test needs the registry empty when it starts and leaves it empty through
 * CSndWrap::DeleteInstance, so later tests find no wrapper installed.
 */
#include "core/GUIComponentManager.h"
#include "wrappers/SndWrapNull.h"
#include "comps/eC/code/eC_String.h"

#include <gtest/gtest.h>

namespace
{
// A sound wrapper that keeps the base's handling of the slot count.
class BaseSlotsSndWrap : public CSndWrap
{
public:
    // Each override is a stub, so only the base's SetNOFSounds and GetNOFSounds are exercised by
    // this class.
    unsigned char GetVolume() override { return 0; }
    bool PauseSnd(const SoundResource_t&) override { return true; }
    bool PlaySnd(const SoundResource_t&, unsigned int) override { return true; }
    bool ResumeSnd(const SoundResource_t&) override { return true; }
    bool SetVolume(unsigned char) override { return true; }
    bool StopSnd(const SoundResource_t&) override { return true; }
    void LoadSnd(const eC_String&, const SoundResource_t&, unsigned int) override {}
    void UnloadSnd(const SoundResource_t&) override {}
};
}

TEST(SndWrapTest, NullSoundAcceptsEverythingAndPlaysNothing)
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    ASSERT_FALSE(kRegistry.HasSndWrap());
    kRegistry.SetSndWrap(new CSndWrapNull);
    ASSERT_TRUE(kRegistry.HasSndWrap());
    CSndWrap& kSound = kRegistry.GetSndWrap();

    // Negative, zero, small and large IDs alike, since the null wrapper must refuse each call
    // whatever the ID.
    for (SoundResource_t iID : {-3, 0, 1, 2, 99})
    {
        kSound.LoadSnd(eC_String("beep.wav"), iID, 0);
        EXPECT_FALSE(kSound.PlaySnd(iID, 2));
        EXPECT_FALSE(kSound.PauseSnd(iID));
        EXPECT_FALSE(kSound.ResumeSnd(iID));
        EXPECT_FALSE(kSound.StopSnd(iID));
        kSound.UnloadSnd(iID);
    }
    EXPECT_FALSE(kSound.SetVolume(80));
    EXPECT_EQ(0, kSound.GetVolume());

    // A new wrapper starts with 2 slots; the null wrapper accepts a new count where the base
    // refuses one.
    EXPECT_EQ(2u, kSound.GetNOFSounds());
    EXPECT_TRUE(kSound.SetNOFSounds(7));
    EXPECT_EQ(7u, kSound.GetNOFSounds());

    CSndWrap::DeleteInstance();
    EXPECT_FALSE(kRegistry.HasSndWrap());
}

TEST(SndWrapTest, BaseKeepsItsSlotCount)
{
    BaseSlotsSndWrap kSound;
    // The base refuses the change and keeps its starting count of 2.
    EXPECT_FALSE(kSound.SetNOFSounds(7));
    EXPECT_EQ(2u, kSound.GetNOFSounds());
}
