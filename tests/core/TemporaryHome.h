#pragma once

#include <QTemporaryDir>

#include <cstdlib>
#include <optional>
#include <string>

namespace kiv::mrl::core::test {

// Points HOME at an empty folder that lives as long as the object, with KIVPATH unset, and puts
// both back afterwards, so the core's per-user files land in a place of the test's own.
class TemporaryHome {
public:
    TemporaryHome() : home(saved("HOME")), kivPath(saved("KIVPATH")) {
        setenv("HOME", path().c_str(), 1);
        unsetenv("KIVPATH");
    }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;
    ~TemporaryHome() {
        restore("HOME", home);
        restore("KIVPATH", kivPath);
    }

    std::string path() const { return folder.path().toStdString(); }
    // The per-user folder of the core below this home.
    std::string personalPath() const { return path() + "/Pondrel/marlune"; }

private:
    static std::optional<std::string> saved(const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }

    static void restore(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    QTemporaryDir folder;
    std::optional<std::string> home;
    std::optional<std::string> kivPath;
};

} // namespace kiv::mrl::core::test
