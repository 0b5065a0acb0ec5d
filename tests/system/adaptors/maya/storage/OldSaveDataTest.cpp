// Tools stored the earlier way, one node each, from a fixture scene: what the conversion reads of
// each, and the tools the load makes of them.
#include "StorageFixture.h"

#include "adaptors/maya/UtilityManager.h"

#include <string>

namespace kiv::mrl::adaptor::maya::test {
namespace {

using OldSaveDataTest = StorageFixture;

TEST_F(OldSaveDataTest, EachStoredToolBecomesASavedToolOfVersion25) {
    struct Case {
        const char* node;
        std::string converted;
    };
    // The whole serialized text is compared, so the order of the elements counts, and so do the
    // empty ones. The tooLong and oddData rows expect a complete tool whose savedata, nodeinfo and
    // inputprofile are all empty, not a failed conversion.
    const Case cases[] = {
        {"twoPaths",
         "<VXK_Plugin "
         "version=\"2.5\"><type>Probe</type><name>Old_01</name><savedata>c2F2ZWQgYnl0ZXM=</savedata>"
         "<nodeinfo><node "
         "name=\"marker\"><UID>|holder|second</UID></node></nodeinfo><inputprofile/></VXK_Plugin>"},
        {"zeroEnded",
         "<VXK_Plugin version=\"2.5\"><type>Probe</type><name>Old_02</name><savedata/><nodeinfo/>"
         "<inputprofile><profile name=\"pad\"/></inputprofile></VXK_Plugin>"},
        {"tooLong",
         "<VXK_Plugin "
         "version=\"2.5\"><type>Probe</type><name>Old_03</name><savedata/><nodeinfo/><inputprofile/>"
         "</VXK_Plugin>"},
        {"oddData",
         "<VXK_Plugin "
         "version=\"2.5\"><type>Probe</type><name>Old_04</name><savedata/><nodeinfo/><inputprofile/>"
         "</VXK_Plugin>"},
    };
    // Opened without loading, because a load deletes the old nodes that are to be converted here.
    ASSERT_TRUE(MFileIO::open(MString(fixture("old_tools.json").c_str()), nullptr, true));
    for (const Case& row : cases) {
        EXPECT_EQ(UtilityManager::instance()->convertOldSaveData(nodeNamed(row.node)).serialize("", "", ""),
                  row.converted)
            << row.node;
    }
}

TEST_F(OldSaveDataTest, LoadingMakesTheToolsBindsTheirNodesByPathAndDeletesTheOldNodes) {
    openAndLoad(fixture("old_tools.json"));

    // All four tools are made, although only Old_01 names a node. Its marker is bound through the
    // stored path |holder|second, as these nodes carry no tag, and no warning is shown.
    EXPECT_EQ(toolTree(), "Old_01,Old_02,Old_03,Old_04");
    EXPECT_EQ(bindings(), std::vector<std::string>{"Old_01 marker |holder|second"});
    EXPECT_TRUE(warnings.empty());
    // The type name is matched exactly, so this asks for the old "CStorageNode" only and says
    // nothing about nodes of type "StorageNode".
    EXPECT_TRUE(nodesOfType("CStorageNode").empty());
}

} // namespace
} // namespace kiv::mrl::adaptor::maya::test
