#pragma once

#include <string>

namespace standin {

// Qt wants a private runtime folder and warns on every start when the session gives none. When
// XDG_RUNTIME_DIR is unset, this makes a fresh folder only the user can enter, points the variable at it
// for the process's lifetime, and removes it again. Create it before the QApplication.
class RuntimeFolder {
public:
    RuntimeFolder();
    ~RuntimeFolder();
    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;

private:
    std::string path_;
};

} // namespace standin
