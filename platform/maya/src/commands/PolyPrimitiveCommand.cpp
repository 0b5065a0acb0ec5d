/*
 * Carries out what the primitive commands share: parsing, making the nodes, naming, and undo.
 * doIt() prepares a transform and shape outside the scene, lets the subclass fill the shape
 * through makeShape(), and inserts them only if that worked. The static readers give makeShape()
 * checked flag values or defaults.
 */
#include "PolyPrimitiveCommand.h"

#include <standin/NodeFactory.h>

#include <maya/MDistance.h>

namespace standin {

namespace {

constexpr int maximumSubdivisions = 1000;

} // namespace

MStatus PolyPrimitiveCommand::size(const ArgParser& parser, const char* flag, double fallback,
                                   double& value) {
    // The default is set first and is not range-checked; only a given value must be above zero.
    value = fallback;
    if (!parser.isSet(flag))
        return MStatus::kSuccess;
    const MStatus status = parser.flagNumber(flag, value);
    if (status && value <= 0.0)
        return parser.fail(std::string("-") + flag + " must be positive");
    return status;
}

MStatus PolyPrimitiveCommand::length(const ArgParser& parser, const char* flag, double fallback,
                                     double& value) {
    const MStatus status = size(parser, flag, fallback, value);
    // The default is converted too: 1.0 in a scene set to metres becomes 100 centimetres. This
    // also runs after a failure, so callers must test the status before using the value.
    value = MDistance::uiToInternal(value);
    return status;
}

MStatus PolyPrimitiveCommand::subdivisions(const ArgParser& parser, const char* flag, int fallback,
                                           int& value) {
    value = fallback;
    if (!parser.isSet(flag))
        return MStatus::kSuccess;
    const MStatus status = parser.flagInt(flag, value);
    if (status && (value < 1 || value > maximumSubdivisions))
        return parser.fail(std::string("-") + flag + " must be from 1 to " +
                           std::to_string(maximumSubdivisions));
    return status;
}

MStatus PolyPrimitiveCommand::doIt(const MArgList& arguments) {
    std::vector<FlagSpec> specs = flags();
    // Added here so that a subclass lists only its own flags.
    specs.push_back({"n", "name", 1});
    specs.push_back({"ch", "constructionHistory", 1});
    ArgParser parser(name(), specs);
    MStatus status = parser.parse(arguments, 0, 0, "flags only");
    if (!status)
        return status;
    const std::string requested = parser.isSet("name") ? parser.flagText("name") : std::string(stem()) + "1";
    CreatedNodes created;
    status = NodeFactory::prepare(shapeType(), requested, nullptr, created);
    if (!status)
        return parser.fail(status.errorString().str());
    // Nothing is in the scene yet, so returning on a bad flag leaves the scene as it was.
    status = makeShape(parser, *created.node);
    if (!status)
        return status;
    // Without -name a cube's transform is requested as "pCube1" and its shape as "pCubeShape1".
    if (!parser.isSet("name"))
        created.node->setName(std::string(stem()) + "Shape1");
    NodeFactory::insert(created);
    transform_ = created.result;
    appendToResult(MString(transform_->name()));
    appendToResult(MString(created.node->name()));
    return MStatus::kSuccess;
}

MStatus PolyPrimitiveCommand::undoIt() {
    // Each undo starts with a fresh record, so redoIt() restores just what this undo removed.
    removal_ = NodeRemoval();
    removal_.remove({transform_});
    return MStatus::kSuccess;
}

MStatus PolyPrimitiveCommand::redoIt() {
    removal_.restore();
    return MStatus::kSuccess;
}

} // namespace standin
