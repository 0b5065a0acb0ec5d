#pragma once

#include "sdk/CInterface.h"
#include "sdk/CUndo.h"

#include <string>

namespace kiv::mrl {

// Replays a panel event through a tool's callback: undo sends the undo text, redo the redo text.
// Tools use "REALUNDO" and "REALREDO" followed by the element's label.
class CREEventUndo : public CUndo {
public:
    CREEventUndo(CInterface::Callback* callback, const std::string& undoText, const std::string& redoText);

    void undo(bool first) override;
    void redo() override;

private:
    // The tool object to call; not owned.
    CInterface::Callback* callback;
    std::string undoText;
    std::string redoText;
};

} // namespace kiv::mrl
