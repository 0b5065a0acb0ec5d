#include "ProbeRegistry.h"

#include "runtime/Instance.h"
#include "runtime/InstanceReference.h"
#include "runtime/LibraryManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::mrl::core::test {
namespace {

// A template tool: the registry lists it only when asked for templates.
class ProbeTemplate : public Tool {
public:
    ProbeTemplate(Library* library, const std::string& name) : Tool(library), name(name) {}

    gui::Component* getPopoutProduct() override { return nullptr; }
    std::string getAboutText() const override { return {}; }
    bool isVisible() const override { return true; }
    int getType() const override { return 2; }
    const std::string& getName() const override { return name; }
    std::string getFilename() const override { return name; }
    std::vector<std::string> getNames() const override { return {name}; }
    std::vector<std::string> getCategory() const override { return {}; }
    std::string getDataPath() const override { return {}; }
    std::string getSharedDataPath() const override { return {}; }
    std::string getDocPath() const override { return {}; }
    InstanceReference* createInstance(const std::string&) override { return nullptr; }
    Instance* createUninitializedInstance(const std::string&) override { return nullptr; }
    util::xml::Element getInstanciationData(const std::string&) override { return {}; }

private:
    std::string name;
};

LibraryManager& manager() {
    return *LibraryManager::instance();
}

std::vector<std::string> namesOf(const std::vector<Tool*>& tools) {
    std::vector<std::string> names;
    for (const Tool* tool : tools) {
        names.push_back(tool->getName());
    }
    return names;
}

class LibraryManagerTest : public CoreFixture {
protected:
    // An instance of the tool bearing name, standing in the tree unless detached.
    Instance* makeInstance(Tool& tool, const std::string& name, bool inTree = true) {
        Instance* instance = tool.createUninitializedInstance(name);
        if (inTree) {
            new InstanceReference(instance);
        }
        return instance;
    }
};

TEST_F(LibraryManagerTest, ToolsAreFoundByNameAliasAndIndexAcrossLibraries) {
    Plugin* car = registry->addTool("Car", [](ProbeToolPlugin& tool) { tool.aliases = {"Auto", "Wagen"}; });
    Plugin* camera = registry->addTool("Camera");
    ProbeRegistry later("Later");
    Plugin* shadowed = later.addTool("Auto");
    const int first = manager().getTools() - 3;

    EXPECT_EQ(manager().getTool("Car"), car);
    EXPECT_EQ(manager().getTool("Wagen"), car);
    EXPECT_EQ(manager().getTool("Auto"), car);
    EXPECT_EQ(manager().getTool("car"), nullptr);
    EXPECT_EQ(manager().getTool(first), car);
    EXPECT_EQ(manager().getTool(first + 1), camera);
    EXPECT_EQ(manager().getTool(first + 2), shadowed);
    EXPECT_EQ(manager().getTool(-1), nullptr);
    EXPECT_EQ(manager().getTool(manager().getTools()), nullptr);
    EXPECT_EQ(manager().getLibrary("Later"), later.library);
}

TEST_F(LibraryManagerTest, ToolListsSortByteByByteAndLeaveTemplatesOutUnlessAsked) {
    registry->addTool("beta");
    new ProbeTemplate(registry->library, "Template");
    registry->addTool("Zeta");
    registry->addTool("Alpha");
    std::vector<Tool*> unsorted;
    for (Tool* tool : manager().getToolList(false, true)) {
        if (tool->getLibrary() == registry->library) {
            unsorted.push_back(tool);
        }
    }
    std::vector<Tool*> sorted;
    for (Tool* tool : manager().getToolList(true, false)) {
        if (tool->getLibrary() == registry->library) {
            sorted.push_back(tool);
        }
    }

    EXPECT_EQ(namesOf(unsorted), (std::vector<std::string>{"beta", "Template", "Zeta", "Alpha"}));
    EXPECT_EQ(namesOf(sorted), (std::vector<std::string>{"Alpha", "Zeta", "beta"}));
}

TEST_F(LibraryManagerTest, LibraryOperationsReportTheirStatus) {
    EXPECT_EQ(manager().addLibrary(registry->library), LibraryManager::AlreadyRegistered);
    EXPECT_EQ(manager().loadLibrary("Probes"), LibraryManager::AlreadyRegistered);
    const int tools = manager().getTools();
    EXPECT_EQ(manager().loadLibrary(home.path() + "/libtool.so"), LibraryManager::Done);
    EXPECT_EQ(manager().loadLibraries(), LibraryManager::Done);
    EXPECT_EQ(manager().getTools(), tools);

    Library* stray = new Library(nullptr, "Stray");
    manager().removeLibrary(stray);
    EXPECT_EQ(manager().unloadLibrary(stray), LibraryManager::NotRegistered);
    manager().addLibrary(stray);
    EXPECT_EQ(manager().unloadLibrary(stray), LibraryManager::Done);
    EXPECT_EQ(manager().getLibrary("Stray"), nullptr);
}

TEST_F(LibraryManagerTest, InstancesAreCountedAndDestroyedOverEveryTool) {
    Plugin* car = registry->addTool("Car");
    Plugin* boat = registry->addTool("Boat");
    const int before = manager().getInstances();
    Instance* first = makeInstance(*car, "A");
    makeInstance(*boat, "B", false);
    makeInstance(*car, "C");

    EXPECT_EQ(manager().getInstances(), before + 3);
    EXPECT_EQ(manager().getInstance("C")->getTool(), car);
    EXPECT_EQ(manager().getInstance("c"), nullptr);
    EXPECT_EQ(car->getInstance(0), first);

    manager().destroyAllInstances();

    EXPECT_EQ(manager().getInstances(), 0);
    EXPECT_EQ(registry->log->live, 0);
    EXPECT_EQ(registry->log->made, 3);
}

struct UniqueNameCase {
    std::string requested;
    std::vector<std::string> taken;
    std::string expected;
};

std::vector<std::string> carsUpTo(int last) {
    std::vector<std::string> names{"Car"};
    for (int number = 1; number <= last; ++number) {
        names.push_back(number < 10 ? "Car_0" + std::to_string(number) : "Car_" + std::to_string(number));
    }
    return names;
}

TEST_F(LibraryManagerTest, UniqueNamesCountUpFromTrailingDigits) {
    const std::string wide = "Car123456789012345678901234567890";
    const std::vector<UniqueNameCase> cases = {
        {"", {"_01"}, ""},
        {"Car", {}, "Car"},
        {"Car", {"Car"}, "Car_01"},
        {"Car", carsUpTo(98), "Car_99"},
        {"Car", carsUpTo(99), "Car_100"},
        {"Car_", {"Car_"}, "Car_01"},
        {"Car7", {"Car7"}, "Car8"},
        {"Car_01", {"Car_01"}, "Car_02"},
        {"Car_007", {"Car_007"}, "Car_008"},
        {"12", {"12"}, "13"},
        {"Car9", {"Car9"}, "Car10"},
        {"Car_99", {"Car_99", "Car_100"}, "Car_101"},
        {wide, {wide}, "Car123456789012345678901234567891"},
        {"Car99999999999999999999", {"Car99999999999999999999"}, "Car100000000000000000000"},
    };
    Plugin* tool = registry->addTool("Probe");
    for (const UniqueNameCase& testCase : cases) {
        for (const std::string& name : testCase.taken) {
            makeInstance(*tool, name);
        }
        EXPECT_EQ(manager().getUniqueName(testCase.requested, nullptr), testCase.expected)
            << testCase.requested;
        manager().destroyAllInstances();
    }
}

TEST_F(LibraryManagerTest, OnlyOtherInstancesInTheTreeReserveTheirNames) {
    Plugin* tool = registry->addTool("Probe");
    Instance* self = makeInstance(*tool, "Car");
    makeInstance(*tool, "Boat", false);

    EXPECT_EQ(manager().getUniqueName("Car", self), "Car");
    EXPECT_EQ(manager().getUniqueName("Car", nullptr), "Car_01");
    EXPECT_EQ(manager().getUniqueName("Boat", nullptr), "Boat");
}

} // namespace
} // namespace kiv::mrl::core::test
