// The module's entry points and what its factory publishes, as a VST3 host reads them.
#include "WindowsModule.h"

#include "pluginterfaces/base/funknownimpl.h"
#include "pluginterfaces/base/iplugincompatibility.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "public.sdk/source/common/memorystream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>

using namespace Steinberg;

namespace
{
    // The last two words shared by every expected class ID. The first word of the FUID is fixed
    // below, and the second word comes from expectedClasses.
    constexpr uint32 manufacturerCode = 0x4D727762; // Mrwb
    constexpr uint32 pluginCode = 0x546C776D;       // Tlwm

    struct ExpectedClass
    {
        const char* category;
        const char* subCategories;
        uint32 secondWord;
    };

    // Entry i is compared with factory class i, so the order matters. The other tests also rely on
    // the component being index 0 and the compatibility class index 2.
    const ExpectedClass expectedClasses[] = {
        { kVstAudioEffectClass, "Fx", 0x9182FAEB },
        { kVstComponentControllerClass, "Fx", 0x1234ABCD },
        { kPluginCompatibilityClass, "", 0xC0DEF00D },
    };
}

TEST (Factory, EntryPointsReturnTrueAndTheFactoryNamesTheMaker)
{
    auto module = WindowsModule::loadAndEnter();
    ASSERT_NE (module, nullptr);

    auto factory = module->getFactory();
    ASSERT_NE (factory, nullptr);

    PFactoryInfo info;
    ASSERT_EQ (factory->getFactoryInfo (&info), kResultOk);
    EXPECT_STREQ (info.vendor, "Marrowby");
    // The flags must equal kUnicode exactly; any additional flag fails the comparison.
    EXPECT_EQ (info.flags, PFactoryInfo::kUnicode);

    // The factory reference is released before exit, so exit runs while the host holds no factory.
    factory = nullptr;
    EXPECT_TRUE (module->exit());
}

TEST (Factory, PublishesComponentControllerAndCompatibilityClassesInOrder)
{
    auto module = WindowsModule::loadAndEnter();
    ASSERT_NE (module, nullptr);
    auto factory = module->getFactory();
    // U::cast queries for IPluginFactory2, so a factory that offers only the base interface fails
    // here.
    auto factory2 = U::cast<IPluginFactory2> (factory);
    ASSERT_NE (factory2, nullptr);
    ASSERT_EQ (factory->countClasses(), 3);

    for (int32 i = 0; i < 3; ++i)
    {
        SCOPED_TRACE ("class " + std::to_string (i));
        const auto& expected = expectedClasses[i];
        PClassInfo2 info;
        ASSERT_EQ (factory2->getClassInfo2 (i, &info), kResultOk);

        EXPECT_STREQ (info.category, expected.category);
        EXPECT_STREQ (info.name, "Tallowmere");
        EXPECT_STREQ (info.subCategories, expected.subCategories);
        EXPECT_STREQ (info.vendor, "Marrowby");
        EXPECT_STREQ (info.version, "1.3.0");
        EXPECT_STREQ (info.sdkVersion, "VST 3.7.12");
        EXPECT_EQ (info.classFlags, 0u);
        EXPECT_EQ (info.cardinality, PClassInfo::kManyInstances);
        // Comparing through FUID checks the four words whatever their byte layout in the TUID.
        EXPECT_EQ (FUID::fromTUID (info.cid), FUID (0xABCDEF01, expected.secondWord, manufacturerCode, pluginCode));
    }

    PClassInfo component;
    ASSERT_EQ (factory->getClassInfo (0, &component), kResultOk);
    // This also checks the raw bytes of the component ID taken from the base class info, which the
    // word-wise FUID comparison does not pin down.
    const unsigned char componentBytes[] = { 0x01, 0xEF, 0xCD, 0xAB, 0x82, 0x91, 0xEB, 0xFA,
                                             'M', 'r', 'w', 'b', 'T', 'l', 'w', 'm' };
    EXPECT_EQ (std::memcmp (component.cid, componentBytes, sizeof (componentBytes)), 0);
}

TEST (Factory, CompatibilityClassWritesAnEmptyList)
{
    auto module = WindowsModule::loadAndEnter();
    ASSERT_NE (module, nullptr);
    auto factory = module->getFactory();

    PClassInfo info;
    ASSERT_EQ (factory->getClassInfo (2, &info), kResultOk);
    IPluginCompatibility* compatibility = nullptr;
    ASSERT_EQ (factory->createInstance (info.cid, IPluginCompatibility::iid, (void**) &compatibility), kResultOk);
    // owned takes over the reference that createInstance returned and releases it when the test
    // ends.
    auto owner = owned (compatibility);

    MemoryStream json;
    ASSERT_EQ (compatibility->getCompatibilityJSON (&json), kResultOk);
    std::string text (json.getData(), (size_t) json.getSize());
    // Whitespace and NUL bytes are stripped, so neither formatting nor a written terminator
    // affects the comparison with an empty array.
    text.erase (std::remove_if (text.begin(), text.end(), [] (unsigned char c) { return std::isspace (c) || c == 0; }),
                text.end());
    EXPECT_EQ (text, "[]");
}
