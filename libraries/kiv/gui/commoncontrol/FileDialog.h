#pragma once

#include "kiv/util/ReturnValue.h"

#include <string>

namespace kiv::gui {
class Component;
}

namespace kiv::gui::commoncontrol {

// Qt's modal open-file dialog over the parent component's widget. The filter uses Qt's syntax,
// such as "Vexlo Input Profiles (*.vip);;All files (*.*)". The chosen file goes into path and the
// result is true; on cancel path becomes "" and the result is false.
bool openLoadDlg(Component* parent, const std::string& filter, const util::ReturnValue<std::string>& path,
                 const std::string& folder, const std::string& title);

// The same with Qt's save-file dialog, which asks before overwriting a file. A name typed without
// an extension gets the one of the filter's first pattern.
bool openSaveDlg(Component* parent, const std::string& filter, const util::ReturnValue<std::string>& path,
                 const std::string& folder, const std::string& title);

} // namespace kiv::gui::commoncontrol
