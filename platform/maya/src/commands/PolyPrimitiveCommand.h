#pragma once

#include <standin/ArgParser.h>
#include <standin/Node.h>
#include <standin/NodeRemoval.h>

#include <maya/MPxCommand.h>

#include <vector>

namespace standin {

// Base of the commands that make a primitive shape (a mesh, or a surface) under a new transform; the
// result is the transform's and the shape's names.
class PolyPrimitiveCommand : public MPxCommand {
public:
    MStatus doIt(const MArgList& arguments) override;
    MStatus undoIt() override;
    MStatus redoIt() override;
    bool isUndoable() const override { return true; }

protected:
    virtual const char* name() const = 0;
    // The default transform name's stem ("pPlane", "pCube").
    virtual const char* stem() const = 0;
    virtual std::vector<FlagSpec> flags() const = 0;
    // The shape's node type.
    virtual const char* shapeType() const { return "mesh"; }
    // Reads the flags into the geometry of the new shape, which is not in the scene yet.
    virtual MStatus makeShape(const ArgParser& parser, Node& shape) const = 0;

    // A size flag's value (at least a tiny positive length) or its default.
    static MStatus size(const ArgParser& parser, const char* flag, double fallback, double& value);
    // A length flag's value, or its default, given in the scene's linear unit, in centimetres.
    static MStatus length(const ArgParser& parser, const char* flag, double fallback, double& value);
    // A subdivision count from 1 to 1000, or its default.
    static MStatus subdivisions(const ArgParser& parser, const char* flag, int fallback, int& value);

private:
    NodePtr transform_;
    NodeRemoval removal_;
};

} // namespace standin
