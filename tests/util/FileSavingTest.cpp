/*
 * Checks that three ways of writing a file either replace it completely or leave the old one as it
 * was. Both tests run once per writer in the table, through a parameterized fixture that puts a
 * small file named profile into a folder of its own. One test lowers the process's file size limit
 * around the write to make it fail half-way; the other writes with room to spare. Both then read
 * the file back and list the folder, so a leftover temporary file fails them too.
 */
#include "kiv/util/FileSaving.h"
#include "kiv/util/HuffCode.h"
#include "kiv/util/xml/Element.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>

namespace kiv::util {
namespace {

// Far beyond the file size limit the tests set, so every writer runs out of room half-way.
const std::string payload(64 * 1024, 'p');

struct Writer {
    const char* name;
    std::function<bool(const std::string& path)> write;
};

void PrintTo(const Writer& writer, std::ostream* out) {
    *out << writer.name;
}

const Writer writers[] = {
    {"saveFile", [](const std::string& path) { return saveFile(path, payload); }},
    {"Element", [](const std::string& path) { return xml::TagWithData("profile", payload).save(path); }},
    {"HuffCode", [](const std::string& path) { return HuffCode(payload.data(), payload.size()).save(path); }},
};

// A file size limit stands in for a full disk: a write beyond it fails with EFBIG, also for root.
class FileSizeLimit {
public:
    // SIGXFSZ ends the process by default, so it is ignored before the limit drops; the write then
    // returns an error instead. Just the soft limit changes, because a lowered hard limit could
    // not be raised again without privileges.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved{};
    void (*previousHandler)(int) = nullptr;
};

class FileSavingTest : public testing::TestWithParam<Writer> {
protected:
    void SetUp() override {
        // CTest runs each case as a process of its own, side by side: the folder is the process's.
        folder = std::filesystem::temp_directory_path() /
                 ("kiv_file_saving_" + std::to_string(getpid()) + "_" + GetParam().name);
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "profile") << "the user's profile";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string content() const {
        std::ifstream file(folder / "profile", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    std::vector<std::string> fileNames() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    std::filesystem::path folder;
};

TEST_P(FileSavingTest, AWriteCutShortIsReportedAndLeavesTheOldFileWhole) {
    bool written = true;
    {
        // The limit holds for the whole process, so the inner block ends it before the checks read
        // files or print. With 4096 bytes allowed, the 65536-byte payload cannot fit.
        const FileSizeLimit fullDisk(4096);
        written = GetParam().write((folder / "profile").string());
    }

    EXPECT_FALSE(written);
    EXPECT_EQ(content(), "the user's profile");
    EXPECT_EQ(fileNames(), std::vector<std::string>{"profile"});
}

TEST_P(FileSavingTest, AWholeWriteReplacesTheFileAndLeavesNothingBeside) {
    ASSERT_TRUE(GetParam().write((folder / "profile").string()));

    // A piece of the payload is searched for instead of comparing the whole content, as a writer
    // may put markup around the payload.
    EXPECT_NE(content().find(payload.substr(0, 1024)), std::string::npos);
    EXPECT_EQ(fileNames(), std::vector<std::string>{"profile"});
}

INSTANTIATE_TEST_SUITE_P(Writers, FileSavingTest, testing::ValuesIn(writers),
                         [](const testing::TestParamInfo<Writer>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace kiv::util
