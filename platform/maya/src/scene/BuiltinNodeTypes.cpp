/*
 * Builds the descriptions of the host's own node types. Small helpers make attributes and set
 * their flags, makeType fills in what the creatable types have in common, and one function per
 * type or family adds the attributes; builtinNodeTypes gathers the results. Types and attributes
 * are made anew on each call, so transform and joint own separate attribute objects though one
 * function builds both lists. The world type stands apart: it is made once, shared, and not in the
 * list.
 */
#include "BuiltinNodeTypes.h"

namespace standin {

namespace {

using AttributePtr = std::shared_ptr<AttributeDefinition>;

// Marks the attribute and its direct children, so a triple is keyable as a whole and by channel;
// deeper levels are not reached. The same object is returned, which lets calls be nested.
AttributePtr keyable(AttributePtr attribute) {
    attribute->keyable = true;
    for (auto& child : attribute->children)
        child->keyable = true;
    return attribute;
}

// Marks a result of the node: with computed set, holdsValue() is false whatever the kind.
AttributePtr output(AttributePtr attribute) {
    attribute->computed = true;
    attribute->storable = false;
    attribute->writable = false;
    return attribute;
}

AttributePtr message(const std::string& longName, const std::string& shortName) {
    auto attribute = std::make_shared<AttributeDefinition>(longName, shortName, AttributeKind::Message);
    attribute->storable = false;
    return attribute;
}

// A compound of three numbers: "translate"/"t" gets "translateX"/"tx" and so on.
AttributePtr triple(const std::string& longName, const std::string& shortName, const char* const suffixes[3],
                    AttributeKind kind, double defaultValue) {
    std::vector<AttributePtr> children;
    for (int i = 0; i < 3; ++i) {
        const std::string suffix = suffixes[i];
        // The short suffix is the first letter in lower case, so a suffix has to start with an
        // ASCII capital: 'X' - 'A' + 'a' is 'x', which makes "tx".
        const std::string shortSuffix(1, static_cast<char>(suffix[0] - 'A' + 'a'));
        children.push_back(
            AttributeDefinition::number(longName + suffix, shortName + shortSuffix, kind, defaultValue));
    }
    return AttributeDefinition::compound(longName, shortName, std::move(children));
}

AttributePtr visibility() {
    return keyable(AttributeDefinition::number("visibility", "v", AttributeKind::Bool, 1.0));
}

// typeNames run from the type's own name to the most general one. kDependencyNode is added to the
// function sets here, so callers leave it out.
std::shared_ptr<NodeType> makeType(const std::string& name, unsigned int typeId, MFn::Type apiType,
                                   std::vector<MFn::Type> functionSets, std::vector<std::string> typeNames) {
    auto type = std::make_shared<NodeType>();
    type->name = name;
    type->typeId = typeId;
    type->apiType = apiType;
    type->functionSets = std::move(functionSets);
    type->functionSets.push_back(MFn::kDependencyNode);
    type->typeNames = std::move(typeNames);
    return type;
}

// Scale defaults to 1 and the other triples to 0, so the default transform is the identity. Both
// matrices are computed and hold no value.
std::vector<AttributePtr> transformAttributes() {
    static const char* const axes[3] = {"X", "Y", "Z"};
    return {keyable(triple("translate", "t", axes, AttributeKind::Distance, 0.0)),
            keyable(triple("rotate", "r", axes, AttributeKind::Angle, 0.0)),
            keyable(triple("scale", "s", axes, AttributeKind::Double, 1.0)),
            AttributeDefinition::number("rotateOrder", "ro", AttributeKind::Int, 0.0),
            AttributeDefinition::number("rotationInterpolation", "roi", AttributeKind::Int, 1.0),
            output(std::make_shared<AttributeDefinition>("matrix", "m", AttributeKind::Matrix)),
            output(std::make_shared<AttributeDefinition>("worldMatrix", "wm", AttributeKind::Matrix)),
            visibility()};
}

std::shared_ptr<NodeType> transform() {
    auto type = makeType("transform", 0x53540001, MFn::kTransform, {MFn::kDagNode, MFn::kTransform},
                         {"transform", "dagNode"});
    type->dag = true;
    type->attributes = transformAttributes();
    return type;
}

// Listing kTransform and "transform" makes a joint count as a transform by function set and by
// type name.
std::shared_ptr<NodeType> joint() {
    auto type = makeType("joint", 0x53540002, MFn::kJoint, {MFn::kDagNode, MFn::kTransform},
                         {"joint", "transform", "dagNode"});
    type->dag = true;
    type->attributes = transformAttributes();
    return type;
}

// Common base of camera, mesh and the NURBS types. The API type goes in as a function set too, and
// visibility is the first attribute; camera and mesh append theirs after it.
std::shared_ptr<NodeType> shape(const std::string& name, unsigned int typeId, MFn::Type apiType) {
    auto type =
        makeType(name, typeId, apiType, {MFn::kDagNode, MFn::kShape, apiType}, {name, "shape", "dagNode"});
    type->dag = true;
    type->shape = true;
    type->attributes.push_back(visibility());
    return type;
}

std::shared_ptr<NodeType> camera() {
    auto type = shape("camera", 0x53540003, MFn::kCamera);
    type->attributes.push_back(
        keyable(AttributeDefinition::number("focalLength", "fl", AttributeKind::Double, 35.0)));
    type->attributes.push_back(
        AttributeDefinition::number("horizontalFilmAperture", "hfa", AttributeKind::Double, 1.41732));
    type->attributes.push_back(
        AttributeDefinition::number("verticalFilmAperture", "vfa", AttributeKind::Double, 0.94488));
    type->attributes.push_back(AttributeDefinition::number("nearClipPlane", "ncp", AttributeKind::Distance, 0.1));
    type->attributes.push_back(
        AttributeDefinition::number("farClipPlane", "fcp", AttributeKind::Distance, 10000.0));
    type->attributes.push_back(
        keyable(AttributeDefinition::number("focusDistance", "fd", AttributeKind::Distance, 5.0)));
    type->attributes.push_back(AttributeDefinition::number("orthographic", "o", AttributeKind::Bool, 0.0));
    return type;
}

std::shared_ptr<NodeType> mesh() {
    auto type = shape("mesh", 0x53540004, MFn::kMesh);
    // All of these are switches that start on, so one loop adds them.
    const char* const flags[][2] = {
        {"castsShadows", "csh"},         {"receiveShadows", "rcsh"}, {"motionBlur", "mb"},
        {"primaryVisibility", "vis"},    {"smoothShading", "smo"},   {"visibleInReflections", "vir"},
        {"visibleInRefractions", "vif"}, {"doubleSided", "ds"}};
    for (const auto& flag : flags)
        type->attributes.push_back(AttributeDefinition::number(flag[0], flag[1], AttributeKind::Bool, 1.0));
    return type;
}

std::shared_ptr<NodeType> lambert() {
    static const char* const channels[3] = {"R", "G", "B"};
    auto type = makeType("lambert", 0x53540006, MFn::kLambert, {MFn::kLambert}, {"lambert"});
    type->attributes.push_back(keyable(triple("color", "c", channels, AttributeKind::Float, 0.5)));
    type->attributes.push_back(message("outColor", "oc"));
    return type;
}

std::shared_ptr<NodeType> objectSet() {
    return makeType("objectSet", 0x53540008, MFn::kSet, {MFn::kSet}, {"objectSet"});
}

std::shared_ptr<NodeType> shadingEngine() {
    // Listing kSet and "objectSet" as well makes a shading group count as a set.
    auto type = makeType("shadingEngine", 0x53540007, MFn::kShadingEngine, {MFn::kSet, MFn::kShadingEngine},
                         {"shadingEngine", "objectSet"});
    type->attributes.push_back(message("surfaceShader", "ss"));
    return type;
}

// kind serves as the API type and, beside kAnimCurve, as a function set, so a curve can be asked
// for in general or by its exact kind.
std::shared_ptr<NodeType> animCurve(const std::string& name, unsigned int typeId, MFn::Type kind) {
    auto type = makeType(name, typeId, kind, {MFn::kAnimCurve, kind}, {name, "animCurve"});
    type->attributes.push_back(output(AttributeDefinition::number("output", "o", AttributeKind::Double)));
    return type;
}

} // namespace

// The ids are all different but do not follow the list's order, so look through the whole list
// before giving one to a new type.
std::vector<std::shared_ptr<NodeType>> builtinNodeTypes() {
    return {transform(),
            joint(),
            camera(),
            mesh(),
            shape("nurbsCurve", 0x53540005, MFn::kNurbsCurve),
            shape("nurbsSurface", 0x53540009, MFn::kNurbsSurface),
            lambert(),
            shadingEngine(),
            objectSet(),
            animCurve("animCurveTA", 0x53540010, MFn::kAnimCurveTimeToAngular),
            animCurve("animCurveTL", 0x53540011, MFn::kAnimCurveTimeToDistance),
            animCurve("animCurveTT", 0x53540012, MFn::kAnimCurveTimeToTime),
            animCurve("animCurveTU", 0x53540013, MFn::kAnimCurveTimeToUnitless)};
}

// The static is initialised once, on the first call, even with several threads. It is built
// without makeType, so it is given no kDependencyNode function set, type names or attributes.
std::shared_ptr<const NodeType> worldNodeType() {
    static const std::shared_ptr<const NodeType> world = [] {
        auto type = std::make_shared<NodeType>();
        type->name = "world";
        type->apiType = MFn::kWorld;
        type->functionSets = {MFn::kDagNode, MFn::kWorld};
        type->dag = true;
        return type;
    }();
    return world;
}

} // namespace standin
