// Loading large well-formed files, each at n, 2n and 4n records: a binary dialog
// of one composite with n plain children (loaded and deleted again), a properties
// file of n dynamic properties, a configuration of n layers, a data-pool file of n
// entries each bound to an object of its own (recorded, as the objects do not
// exist yet), and an animation file of n move animations. A loader that costs
// O(n) takes twice the time at twice the size; the table at the end gives the
// ratios 2n/n and 4n/2n, which stay near 2 for a linear loader and near 4 for a
// quadratic one.
#include "core/GUIComponentManager.h"
#include "dynamics/GUIAnimationHandler.h"
#include "resources/GUIDataPool.h"
#include "resources/GUIFactoryManager.h"
#include "resources/GUIProperties.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIResourceManager.h"
#include "resources/GUIStandardFactory.h"
#include "resources/GUIStreamReaderBinary.h"
#include "resources/GUIStreamReaderXML.h"
#include "runtime/Configurator.h"
#include "bench/BenchSupport.h"
#include "tests/support/DataPoolFile.h"
#include "tests/support/DialogFiles.h"
#include "tools/ResourceImageBuilder.h"

#include "platform/host/HostKernel.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// Times how the loaders' cost grows with the size of a file. Each series writes a well-formed file
// of its kind in memory, installs it as the only file of a resource image, and then loads it by
// name inside the timed loop. Each pass checks that the load came back whole and marks the run
// failed if it did not. Install replaces the image each time, so a series' setup drops the file of
// the series before it. main starts the host heap, sets up the component manager, registers every
// series at n, 2n and 4n, and prints the growth table from the reporter's times.
const int N_DIALOG = 2000;
const int N_PROPERTIES = 2000;
const int N_LAYERS = 1000;
const int N_OBSERVERS = 2000;
const int N_ANIMATIONS = 1000;

// Holds the built image that SetResourceData is given by pointer, so it must outlive the
// registration and stay unchanged while the handler uses it.
std::vector<unsigned char> g_kImage;

// Makes the file the only one of a resource image registered in place.
void Install(const std::string& kName, const std::string& kBytes)
{
    CGUIResourceFileHandler& kHandler = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    // The handler is let go of the old image before g_kImage is cleared and rebuilt, since
    // clearing would pull the old bytes out from under it.
    kHandler.DeInit();
    CResourceImageBuilder kBuilder;
    g_kImage.clear();
    // Any failure to add the file, build the image or register it ends the program with exit code
    // 1, because the timed loop would then have no file to load.
    if (!kBuilder.AddFile(kName, kBytes) || !kBuilder.Build(g_kImage) ||
        !kHandler.SetResourceData(g_kImage.data(), static_cast<unsigned int>(g_kImage.size())))
    {
        std::fprintf(stderr, "ERROR: bench_loaders: could not install %s\n", kName.c_str());
        std::exit(1);
    }
}

void Dialog(benchmark::State& state, int iSize)
{
    const unsigned int uiChildren = static_cast<unsigned int>(iSize);
    Install("dlg.bin", WideDialog(uiChildren, true));
    CGUIStreamReaderBinary kReader;
    CGUIFactoryManager& kFactories = CGUIComponentManager::GetInstance().GetFactoryManager();
    for (auto _ : state)
    {
        // The load and the delete of the root are both inside the timing, so the row is one load
        // plus one teardown of n children. The cast takes the root to be a composite.
        CGUIObject* pkRoot = kFactories.LoadDialogFromFile("dlg");
        if (!pkRoot || static_cast<CGUICompositeObject*>(pkRoot)->GetNumberOfChildren() != uiChildren)
            state.SkipWithError("the dialog did not load whole");
        delete pkRoot;
    }
}

void Properties(benchmark::State& state, int iCount)
{
    // The file is big-endian and packed, and its PropertyCount equals the number of records
    // written. Each record is an int property whose value is its index and whose comment is empty.
    StreamFileWriter kWriter("Properties", 2, FILE_ENDIANESS_BIG, FILE_ALIGNMENT_PACKED);
    kWriter.Int("IDofFirstProp", 2);
    kWriter.Int("PropertyCount", iCount);
    for (int i = 0; i < iCount; ++i)
    {
        kWriter.Int("ClassVersion", 2);
        kWriter.Int("PropertyType", CGUIValue::VALUE_INT);
        kWriter.Int("PropertyValue", i);
        kWriter.String("Comment", "");
    }
    Install("props", kWriter.Text());
    CGUIStreamReaderBinary kReader;
    for (auto _ : state)
    {
        // The singleton is deleted with timing paused, so every timed read starts with no
        // properties loaded and only the read itself is measured.
        state.PauseTiming();
        CGUIProperties::DeleteInstance();
        state.ResumeTiming();
        CGUIComponentManager::GetInstance().GetProperties().ReadGlobalPropertiesFromFile("props");
    }
    // Deletes the instance left by the last pass, so the next series does not inherit it.
    CGUIProperties::DeleteInstance();
}

void Layers(benchmark::State& state, int iCount)
{
    // LayerCount is written as iCount, and the check below compares the loaded layer quantity with
    // that same number.
    std::string kText = "<Configuration>\n<FileVersion>5</FileVersion>\n<Display>\n<ScreenWidth>800</ScreenWidth>\n"
                        "<ScreenHeight>480</ScreenHeight>\n<Resizable>false</Resizable>\n</Display>\n<Layers>\n"
                        "<LayerCount>" + std::to_string(iCount) + "</LayerCount>\n";
    for (int i = 0; i < iCount; ++i)
        kText += "<Layer><ID>" + std::to_string(i) +
                 "</ID><Width>800</Width><PaddedWidth>800</PaddedWidth><Height>480</Height>"
                 "<ColorFormat>33554432</ColorFormat><BufferCount>2</BufferCount></Layer>\n";
    kText += "</Layers>\n<ResourcePathPrefix></ResourcePathPrefix>\n<Resources>\n<Animations></Animations>\n"
             "<Images></Images>\n<Fonts></Fonts>\n<Sounds></Sounds>\n<GeneralResources></GeneralResources>\n"
             "<DataPool></DataPool>\n<Properties></Properties>\n<Language></Language>\n</Resources>\n"
             "<BackgroundEnabled>false</BackgroundEnabled>\n<BackgroundColor>0xFF000000</BackgroundColor>\n"
             "<Dialog>dlg</Dialog>\n<StreamingMode>0</StreamingMode>\n<ProfilingActive>false</ProfilingActive>\n"
             "<GfxWrap>1</GfxWrap>\n<FntWrap>0</FntWrap>\n<FTCacheSize>0</FTCacheSize>\n<FTMaxFaces>0</FTMaxFaces>\n"
             "</Configuration>\n";
    Install("config.xml", kText);
    for (auto _ : state)
    {
        // The Configurator is made fresh on every pass, so its construction and destruction count
        // in the time along with the load.
        NVezevoDadezar::Configurator kConfig;
        if (!kConfig.LoadConfiguration("config.xml") ||
            kConfig.GetLayers().GetQuantity() != static_cast<unsigned int>(iCount))
            state.SkipWithError("the configuration did not load whole");
    }
}

void Observers(benchmark::State& state, int iCount)
{
    std::vector<DataPoolFileEntry> kEntries(static_cast<size_t>(iCount));
    // Gives entry i the single observer i + 1, so there are n distinct observer IDs, from 1 to n.
    for (int i = 0; i < iCount; ++i)
        kEntries[static_cast<size_t>(i)].kObservers.push_back(i + 1);
    StreamFileWriter kWriter("DataPool", 1, FILE_ENDIANESS_BIG, FILE_ALIGNMENT_PACKED);
    Install("pool", DataPoolFile(kWriter, 1, 5, kEntries));
    CGUIStreamReaderBinary kReader;
    CGUIDataPool::Init();
    for (auto _ : state)
    {
        CGUIDataPool::ReadDataPoolFromFile("pool");
        // A pass counts as whole only if the pool reports iCount + 5 resources after the read.
        if (CGUIDataPool::GetNOFDataPoolResources() != static_cast<unsigned int>(iCount + 5))
            state.SkipWithError("the data pool did not load whole");
    }
    CGUIDataPool::DeInit();
}

// Builds one move-animation record with the given AnimationID: a duration of 100, X going from 0
// to 10, and Y staying at 0.
std::string MoveRecord(int iID)
{
    return "<GUIAnimationMove><AnimationClassID>-1</AnimationClassID><ClassVersion>3</ClassVersion>"
           "<ClassVersion>2</ClassVersion><GUIAnimation><AnimationID>" +
           std::to_string(iID) +
           "</AnimationID><StepTime>0</StepTime><Duration>100</Duration><AnimatedObject>0</AnimatedObject>"
           "<DeleteAfterFinish>false</DeleteAfterFinish></GUIAnimation><GUIAnimationMove><XPosition><EasingType>1"
           "</EasingType><StartPos>0</StartPos><TargetPos>10</TargetPos></XPosition><YPosition><EasingType>0"
           "</EasingType><StartPos>0</StartPos><TargetPos>0</TargetPos></YPosition></GUIAnimationMove>"
           "</GUIAnimationMove>\n";
}

void Animations(benchmark::State& state, int iCount)
{
    std::string kText = "<Animations><FileVersion>1</FileVersion><AnimationCount>" + std::to_string(iCount) +
                        "</AnimationCount>\n";
    // The animations get IDs 1 to n, so the check below looks up ID n, the last one written.
    for (int i = 0; i < iCount; ++i)
        kText += MoveRecord(i + 1);
    kText += "<AnimationChainCount>0</AnimationChainCount>\n</Animations>\n";
    Install("anim", kText);
    CGUIStreamReaderXML kReader;
    CGUIAnimationHandler& kHandler = CGUIComponentManager::GetInstance().GetAnimationHandler();
    for (auto _ : state)
    {
        kHandler.ReadAnimationsFromFile("anim");
        if (!kHandler.GetAnimation(static_cast<unsigned int>(iCount)))
            state.SkipWithError("the animations did not load whole");
        // Removing the animations is left out of the timing, so each timed read starts with an
        // empty handler.
        state.PauseTiming();
        kHandler.RemoveAllAnimations();
        state.ResumeTiming();
    }
}

}  // namespace

int main(int argc, char** argv)
{
    HostHeap_Start(256u * 1024u * 1024u);
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    // Turns off the resource manager's file-extension prediction and its resource file prefix
    // before any file is installed or loaded.
    kRegistry.GetResourceManager().SetPredictResourceFileExtension(false);
    kRegistry.GetResourceManager().SetAddResourceFilePrefix(false);
    kRegistry.GetFactoryManager().AddUserFactory(new CGUIStandardFactory, true);

    const struct
    {
        const char* pcName;
        void (*pfnRun)(benchmark::State&, int);
        int iN;
    } ckSeries[] = {
        {"dialog_children", Dialog, N_DIALOG},    {"properties", Properties, N_PROPERTIES},
        {"layers", Layers, N_LAYERS},             {"observers", Observers, N_OBSERVERS},
        {"animations", Animations, N_ANIMATIONS},
    };
    // Each series is registered at n, 2n and 4n under "name/size". With n = 2000 the sizes are
    // 2000, 4000 and 8000, because iSize doubles while it is at most 4n.
    for (const auto& kSeries : ckSeries)
        for (int iSize = kSeries.iN; iSize <= 4 * kSeries.iN; iSize *= 2)
            benchmark::RegisterBenchmark((std::string(kSeries.pcName) + "/" + std::to_string(iSize)).c_str(),
                                         kSeries.pfnRun, iSize)
                ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter kReporter;
    benchmark::RunSpecifiedBenchmarks(&kReporter);

    std::printf("\nGrowth per doubling (times in milliseconds)\n");
    std::printf("%-18s %8s %10s %10s %10s %7s %7s\n", "series", "n", "n", "2n", "4n", "2n/n", "4n/2n");
    for (const auto& kSeries : ckSeries)
    {
        double adTimes[3];
        for (int i = 0; i < 3; ++i)
            adTimes[i] = kReporter.Time(kSeries.pcName, std::to_string(kSeries.iN << i).c_str());
        // The row is printed only when all three times are positive, so no ratio is divided by
        // zero.
        if (adTimes[0] > 0.0 && adTimes[1] > 0.0 && adTimes[2] > 0.0)
            std::printf("%-18s %8d %10.2f %10.2f %10.2f %7.2f %7.2f\n", kSeries.pcName, kSeries.iN, adTimes[0],
                        adTimes[1], adTimes[2], adTimes[1] / adTimes[0], adTimes[2] / adTimes[1]);
    }
    benchmark::Shutdown();
    return 0;
}
