#pragma once

#include <QTemporaryDir>

#include <fstream>
#include <string>

#include <sys/stat.h>

namespace kiv::mrl::test {

// A folder that lives as long as the test, with helpers to lay out files in it.
class TemporaryFolder {
public:
    std::string path() const { return folder.path().toStdString(); }

    // Writes a file at the relative path, whose folders must exist.
    std::string write(const std::string& relative, const std::string& content = "x") const {
        const std::string file = path() + "/" + relative;
        std::ofstream(file) << content;
        return file;
    }

    std::string makeFolder(const std::string& relative) const {
        const std::string made = path() + "/" + relative;
        mkdir(made.c_str(), 0755);
        return made;
    }

    static std::string read(const std::string& file) {
        std::ifstream stream(file);
        return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    }

private:
    QTemporaryDir folder;
};

} // namespace kiv::mrl::test
