#pragma once

#include <string>

namespace kiv::gui {
class Component;
}

namespace kiv::gui::commoncontrol {

// The bits of messageBox's flags: buttons to offer and one icon. The result of a box is the bit
// of the chosen button.
struct MessageBoxFlag {
    enum : int {
        Ok = 0x1,
        Cancel = 0x2,
        Close = 0x4,
        Help = 0x8,
        Yes = 0x10,
        No = 0x20,
        Abort = 0x40,
        Retry = 0x80,
        Ignore = 0x100,
        YesToAll = 0x200,
        NoToAll = 0x400,
        Apply = 0x800,
        Discard = 0x1000,
        Reset = 0x2000,
        Save = 0x4000,
        // Icons; when several are set the last one listed here wins.
        Question = 0x20000,
        Information = 0x40000,
        Warning = 0x80000,
        Critical = 0x100000
    };
};

// Shows a modal message box over the parent component's widget (none when null) and returns the
// bit of the button that ended it, 0 for any other end. In silent mode a box that is not forced
// is not shown: it answers with the first of Ok, Yes, Save, Abort and Apply that it offers, else
// with No, offered or not.
int messageBox(const Component* parent, const std::string& text, const std::string& title, int flags,
               bool force);

// Qt's about box for Qt, titled "Vexlo Marlune".
void aboutBox(const Component* parent);

} // namespace kiv::gui::commoncontrol
