/*
 * Checks how the store turns its saved XML into option values and back again. The fixture clears
 * the file around each test and works out its path, which the helpers for writing and reading
 * share and the store's own answer is compared with. The largest test walks a table: put a file in
 * place, load, compare the values, save, compare the whole text. The rest cover a store without a
 * path, lookup by kind against lookup by item id, and settings the tests add by address. The
 * toolkit's silent mode is static, so it outlives each store and is reset after each test.
 */
#include "WindowsFixture.h"

#include "runtime/AdaptorManager.h"
#include "runtime/MainConfigSettings.h"
#include "sdk/Common.h"

#include "kiv/gui/commoncontrol/Modes.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace kiv::mrl::core::test {
namespace {

using Store = MainConfigSettings;
using gui::commoncontrol::Modes;

// A text setting added by other code.
class TextSetting : public Store::AdditionalSettingBase {
public:
    TextSetting(std::int32_t id, std::string value) : AdditionalSettingBase(id), value(std::move(value)) {}

    // The pointer is untyped, so whoever sets this id must pass the address of a std::string.
    bool storeValue(const void* newValue) override {
        value = *static_cast<const std::string*>(newValue);
        return true;
    }
    // The target must be a live std::string, because it is assigned to and not constructed.
    bool fetchValue(void* out) override {
        *static_cast<std::string*>(out) = value;
        return true;
    }
    std::string toText() override { return value; }
    // Character references are already resolved when the text gets here: the last test's file
    // holds a reference to character 60 and the value ends up with a plain less-than sign.
    void fromText(const std::string& text) override { value = text; }

    std::string value;
};

// The table below fills this by position. The update check has no field here, so only the saved
// text shows it.
struct Values {
    std::int32_t integerOption;
    bool silentMode, alwaysOnTop, flag105, updateViewport;

    friend bool operator==(const Values& a, const Values& b) {
        return a.integerOption == b.integerOption && a.silentMode == b.silentMode &&
               a.alwaysOnTop == b.alwaysOnTop && a.flag105 == b.flag105 &&
               a.updateViewport == b.updateViewport;
    }
};

// The options as the store hands them out by kind.
Values valuesOf(const Store& store) {
    // Zeroed first, so a kind the store refuses is compared as 0 or false and not as an
    // indeterminate value. The checks are EXPECT because the fatal ones need a function returning
    // void.
    Values values{};
    EXPECT_TRUE(store.getAdditionalSetting(Store::IntegerOptionKind, &values.integerOption));
    EXPECT_TRUE(store.getAdditionalSetting(Store::SilentModeKind, &values.silentMode));
    EXPECT_TRUE(store.getAdditionalSetting(Store::AlwaysOnTopKind, &values.alwaysOnTop));
    EXPECT_TRUE(store.getAdditionalSetting(Store::Flag105Kind, &values.flag105));
    EXPECT_TRUE(store.getAdditionalSetting(Store::UpdateViewportKind, &values.updateViewport));
    return values;
}

// Saved text is compared exactly: a line break follows the declaration and the opening root
// element, but none follows the closing one.
std::string savedFile(const std::string& items) {
    return "<?xml version=\"1.0\"?>\n<MRLConfig>\n" + items + "</MRLConfig>";
}

// The text goes in unescaped, so pass only text that needs no escaping in XML.
std::string itemLines(const std::vector<std::pair<int, std::string>>& items) {
    std::string lines;
    for (const auto& [id, text] : items) {
        lines += "\t<item id=\"" + std::to_string(id) + "\">" + text + "</item>\n";
    }
    return lines;
}

// The ids run 100, 102, 103, 122, 105, 112. This is the order a save writes, not ascending order,
// and the comparison depends on it. The update flag comes before flag105 in the parameters too.
std::string builtInItems(const std::string& integer, bool silent, bool onTop, bool updates, bool flag105,
                         bool viewport) {
    auto digit = [](bool flag) { return std::string(flag ? "1" : "0"); };
    return itemLines({{100, integer},
                      {102, digit(silent)},
                      {103, digit(onTop)},
                      {122, digit(updates)},
                      {105, digit(flag105)},
                      {112, digit(viewport)}});
}

// The store of the scripted host: settings.xml in its data folder below the test's home.
class MainConfigSettingsTest : public testing::Test {
protected:
    void SetUp() override { QFile::remove(QString::fromStdString(path())); }
    void TearDown() override {
        QFile::remove(QString::fromStdString(path()));
        Modes::silentmode = false;
    }

    // The file name comes from the fixture's adaptor pointer and not from AdaptorManager's, so a
    // test can still write the file while the manager's pointer is null.
    static std::string path() {
        return Common::getPersonalPath() + "/data/" + AttachedWindowsCore::adaptor->getFileName() +
               "/settings.xml";
    }
    // The temporary stream is closed at the end of the statement, so a load that follows sees the
    // full content. Earlier content is replaced.
    static void write(const std::string& content) { std::ofstream(path(), std::ios::binary) << content; }
    // A missing file gives nullopt, which keeps it distinct from an empty one.
    static std::optional<std::string> read() {
        std::ifstream file(path(), std::ios::binary);
        if (!file.is_open()) {
            return std::nullopt;
        }
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
};

// A case without file text runs with the file removed, not with an empty one.
struct Case {
    const char* name;
    std::optional<std::string> file;
    Values values;
    // The items after the declaration, as a save right after the load writes them.
    std::string saved;
};

// Has no line breaks, unlike savedFile, so a file that a save left untouched can be told from one
// it rewrote.
std::string document(const std::string& items) {
    return "<?xml version=\"1.0\"?><MRLConfig>" + items + "</MRLConfig>";
}

// Flags are read as numbers, with anything but 0 counting as true: 5 is saved as 1, " 1abc" reads
// as 1, while "yes" and an empty text turn off flags that default to on. The integer differs:
// empty text keeps the default 2, but letters give 0. The root element's name does not matter.
TEST_F(MainConfigSettingsTest, LoadingThenSavingTheFile) {
    const std::string defaults = builtInItems("2", false, true, true, true, false);
    const std::vector<Case> cases = {
        {"no file", std::nullopt, {2, false, true, true, false}, defaults},
        {"a silent mode of 5",
         document(R"(<item id="102">5</item>)"),
         {2, true, true, true, false},
         builtInItems("2", true, true, true, true, false)},
        {"a flag of letters only",
         document(R"(<item id="103">yes</item>)"),
         {2, false, false, true, false},
         builtInItems("2", false, false, true, true, false)},
        {"an empty flag",
         document(R"(<item id="105"></item>)"),
         {2, false, true, false, false},
         builtInItems("2", false, true, true, false, false)},
        {"a flag with letters after its number",
         document(R"(<item id="112"> 1abc</item>)"),
         {2, false, true, true, true},
         builtInItems("2", false, true, true, true, true)},
        {"check for updates off",
         document(R"(<item id="122">0</item>)"),
         {2, false, true, true, false},
         builtInItems("2", false, true, false, true, false)},
        {"an integer option of 7",
         document(R"(<item id="100">7</item>)"),
         {7, false, true, true, false},
         builtInItems("7", false, true, true, true, false)},
        {"an empty integer option",
         document(R"(<item id="100"></item>)"),
         {2, false, true, true, false},
         defaults},
        {"an integer option of letters",
         document(R"(<item id="100">many</item>)"),
         {0, false, true, true, false},
         builtInItems("0", false, true, true, true, false)},
        {"the later of two items wins",
         document(R"(<item id="103">1</item><item id="103">0</item>)"),
         {2, false, false, true, false},
         builtInItems("2", false, false, true, true, false)},
        {"items without an id, unclaimed ids and other elements are ignored",
         document(R"(<item>1</item><item id="999">1</item><option id="102">1</option>)"),
         {2, false, true, true, false},
         defaults},
        {"another root",
         "<Other><item id=\"102\">1</item></Other>",
         {2, true, true, true, false},
         builtInItems("2", true, true, true, true, false)},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        if (testCase.file) {
            write(*testCase.file);
        } else {
            // The previous case's save may have left a file behind.
            QFile::remove(QString::fromStdString(path()));
        }
        // Starts as the opposite of the expected value, so the check below passes only if the load
        // really set it.
        Modes::silentmode = !testCase.values.silentMode;
        Store store;
        store.load();

        EXPECT_EQ(valuesOf(store), testCase.values);
        EXPECT_EQ(Modes::silentmode, testCase.values.silentMode) << "the toolkit follows the silent mode";
        std::string storedPath;
        EXPECT_TRUE(store.getAdditionalSetting(Store::FilePathKind, &storedPath));
        EXPECT_EQ(storedPath, path());

        store.save();
        EXPECT_EQ(read(), savedFile(testCase.saved));
    }
}

TEST_F(MainConfigSettingsTest, NothingIsWrittenBeforeALoadFoundAPath) {
    Store store;
    // Differs from the default, so the later load must bring it back to true.
    store.setAlwaysOnTop(false);
    store.save();
    EXPECT_EQ(read(), std::nullopt);

    AdaptorInterface* bound = AdaptorManager::adaptorInterface;
    AdaptorManager::adaptorInterface = nullptr;
    write(document(R"(<item id="102">1</item>)"));
    Modes::silentmode = true;
    store.load();
    // Put back before the checks, so the null pointer is in place only for the write and the load.
    AdaptorManager::adaptorInterface = bound;

    EXPECT_EQ(valuesOf(store), (Values{2, false, true, true, false})) << "no adaptor, no file: the defaults";
    EXPECT_FALSE(Modes::silentmode);
    // Starts non-empty to show that the store overwrites it with an empty path.
    std::string storedPath = "unchanged";
    store.getAdditionalSetting(Store::FilePathKind, &storedPath);
    EXPECT_EQ(storedPath, "");
    store.save();
    // Still the single-line text written above, so the save did not touch the file.
    EXPECT_EQ(read(), document(R"(<item id="102">1</item>)"));
}

TEST_F(MainConfigSettingsTest, BuiltInKindsAnswerWhileOtherKindsNeedAnAddedSetting) {
    Store store;
    store.load();
    // Starts at 5 so that the 0 must come from the store.
    std::int32_t zero = 5;
    EXPECT_TRUE(store.getAdditionalSetting(Store::ZeroKind, &zero));
    EXPECT_EQ(zero, 0);
    std::string untouched = "untouched";
    EXPECT_FALSE(store.getAdditionalSetting(7, &untouched));
    EXPECT_EQ(untouched, "untouched");

    const bool on = true;
    EXPECT_FALSE(store.setAdditionalSetting(Store::SilentModeItem, &on));
    EXPECT_FALSE(valuesOf(store).silentMode) << "built-in options are not set by their item ids";
}

TEST_F(MainConfigSettingsTest, AddedSettingsAreSavedInOrderAndFoundByTheirFirstId) {
    // Declared before the store, which works on these very objects, so they are destroyed after
    // it.
    TextSetting first(300, "first");
    TextSetting second(300, "second");
    TextSetting other(7, "seven");
    Store store;
    store.addSetting(&first);
    store.addSetting(&second);
    store.addSetting(&other);
    store.load();
    store.save();
    // Added settings follow the built-in items in the order they were added, not by id: 7 comes
    // last and both 300s are kept. The load found no file and left their values alone.
    EXPECT_EQ(read(), savedFile(builtInItems("2", false, true, true, true, false) +
                                itemLines({{300, "first"}, {300, "second"}, {7, "seven"}})));

    const std::string changed = "changed";
    EXPECT_TRUE(store.setAdditionalSetting(300, &changed));
    EXPECT_EQ(first.value, "changed");
    EXPECT_EQ(second.value, "second");
    std::string fetched;
    EXPECT_TRUE(store.getAdditionalSetting(7, &fetched));
    EXPECT_EQ(fetched, "seven");

    // With a shared id, the file's item also reaches only the setting added first.
    write(document(R"(<item id="300">from file</item><item id="7">a &#60; b</item>)"));
    store.load();
    EXPECT_EQ(first.value, "from file");
    EXPECT_EQ(second.value, "second");
    EXPECT_EQ(other.value, "a < b");
}

} // namespace
} // namespace kiv::mrl::core::test
