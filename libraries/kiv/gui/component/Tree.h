#pragma once

#include "kiv/gui/ComponentFactory.h"
#include "kiv/gui/StdComponent.h"
#include "kiv/gui/componentinterface/Tree.h"
#include "kiv/util/xml/Element.h"

#include <string>
#include <vector>

namespace kiv::gui::component::qt {
class Tree;
}

namespace kiv::gui::component {

// The tree's settings as its layout element gives them: drag and drop, and one record per flag
// column with its icon paths (kept as written, keys unresolved), its header state and its default
// state. The nodes, the content and the selection live in the widget.
class Tree : public StdComponent, public componentinterface::Tree {
public:
    // Builds the widget of the kind, so it is defined beside the widget.
    class Factory : public ComponentFactory<qt::Tree> {
    public:
        Factory();
    };

    struct Flag {
        // Indexed by State.
        std::string iconPaths[3];
        State state = Undetermined;
        State defaultState = Undetermined;
    };

    explicit Tree(const util::xml::Element& element);

    std::string getType() const override;
    MessageSpace getReservedMessageSpace() const override;
    util::xml::Element serialize() const override;
    void* _getInterfacePtr() override;

    // New columns get default records; extra ones at the end are dropped.
    void setFlags(int count) override;
    int getFlags() const override;
    State getFlag(int column) const override;
    void setFlag(int column, State state) override;
    State getDefaultState(int column) const override;
    void setDefaultState(int column, State state) override;
    // Stores the paths only; the widget loads the icons.
    void setCustomFlagRepresentation(int column, const std::string& falsePath, const std::string& truePath,
                                     const std::string& undeterminedPath) override;
    std::string getCustomFlagPath(int column, State state) const override;

    bool isDragDropEnabled() const { return dragDrop; }

protected:
    bool isFlagColumn(int column) const;

    bool dragDrop = false;
    std::vector<Flag> flags;
};

} // namespace kiv::gui::component
