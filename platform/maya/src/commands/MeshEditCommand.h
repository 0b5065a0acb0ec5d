#pragma once

#include "MeshEdit.h"

#include <standin/ArgParser.h>

#include <maya/MPxCommand.h>

#include <string>
#include <vector>

namespace standin {

// Base of the commands that change mesh geometry in place ("node" or "node.f[a:b]" / "node.vtx[a:b]"
// targets); keeps each mesh before and after. The host keeps no construction history, so -ch is accepted
// and changes nothing.
class MeshEditCommand : public MPxCommand {
public:
    MStatus doIt(const MArgList& arguments) override;
    MStatus undoIt() override;
    MStatus redoIt() override;
    bool isUndoable() const override { return true; }

protected:
    virtual const char* name() const = 0;
    // "f" or "vtx".
    virtual const char* componentKind() const = 0;
    virtual std::vector<FlagSpec> flags() const = 0;
    // Checks the flags before anything changes.
    virtual MStatus readFlags(const ArgParser& parser) = 0;
    virtual void edit(MeshData& mesh, int first, int last) = 0;

private:
    std::vector<MeshEdit> edits_;
};

} // namespace standin
