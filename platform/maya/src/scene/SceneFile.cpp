#include <standin/SceneFile.h>

#include <standin/LinearUnits.h>
#include <standin/NameRules.h>
#include <standin/NodeTypeRegistry.h>
#include <standin/Scene.h>
#include <standin/TimeState.h>
#include <standin/UnknownPluginNodes.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <set>

namespace standin {

namespace {

using nlohmann::json;

constexpr const char* formatName = "standin-maya-scene";
constexpr int formatVersion = 1;

const std::map<AttributeKind, std::string>& kindNames() {
    static const std::map<AttributeKind, std::string> names = {
        {AttributeKind::Bool, "bool"},         {AttributeKind::Int, "int"},
        {AttributeKind::Float, "float"},       {AttributeKind::Double, "double"},
        {AttributeKind::Distance, "distance"}, {AttributeKind::Angle, "angle"},
        {AttributeKind::String, "string"},     {AttributeKind::StringArray, "stringArray"}};
    return names;
}

// Thrown inside this file only, for a file whose content makes no scene.
struct InvalidScene {
    std::string reason;
};

// The file keeps numbers as JSON numbers, which have no NaN or infinity: such a value would come
// back as null and the whole scene could not be opened again, so it is refused before anything
// is written.
double finiteNumber(double value, const std::string& what) {
    if (!std::isfinite(value))
        throw InvalidScene{what + " holds " + std::to_string(value) + ", which a scene file cannot keep"};
    return value;
}

json valueToJson(const Value& value, const std::string& what) {
    if (std::holds_alternative<double>(value))
        return finiteNumber(std::get<double>(value), what);
    if (std::holds_alternative<std::string>(value))
        return std::get<std::string>(value);
    return std::get<std::vector<std::string>>(value);
}

json pointsToJson(const std::vector<Point3>& points) {
    json array = json::array();
    for (const auto& point : points)
        array.push_back({point[0], point[1], point[2]});
    return array;
}

json dynamicAttributeToJson(const AttributeDefinition& attribute) {
    return {{"longName", attribute.longName},
            {"shortName", attribute.shortName},
            {"kind", kindNames().at(attribute.kind)},
            {"default", valueToJson(attribute.defaultValue, attribute.longName + " default")},
            {"storable", attribute.storable},
            {"hidden", attribute.hidden},
            {"keyable", attribute.keyable}};
}

json nodeToJson(const Node& node, const std::map<const Node*, int>& indices) {
    json entry = {{"name", node.name()}, {"type", node.type().name}};
    if (node.type().pluginId != 0 || node.type().unknownPluginType)
        entry["plugin"] = true;
    const auto parent = node.parent();
    entry["parent"] = parent && indices.count(parent.get()) ? indices.at(parent.get()) : -1;
    json attributes = json::object();
    for (const auto& attribute : node.valueAttributes())
        if (attribute->storable)
            attributes[attribute->longName] =
                valueToJson(node.value(*attribute), node.name() + "." + attribute->longName);
    entry["attributes"] = attributes;
    if (!node.dynamicAttributes().empty()) {
        json dynamic = json::array();
        for (const auto& attribute : node.dynamicAttributes())
            dynamic.push_back(dynamicAttributeToJson(*attribute));
        entry["dynamicAttributes"] = dynamic;
    }
    if (node.hasFn(MFn::kAnimCurve)) {
        json keys = json::array();
        for (const auto& key : node.curve().keys()) {
            const std::string what = "the key of " + node.name() + " at " + std::to_string(key.time);
            keys.push_back({finiteNumber(key.time, what), finiteNumber(key.value, what),
                            finiteNumber(key.inTangent, what), finiteNumber(key.outTangent, what)});
        }
        entry["keys"] = keys;
    }
    if (node.hasFn(MFn::kMesh)) {
        const MeshData& mesh = node.mesh();
        entry["mesh"] = {{"points", pointsToJson(mesh.points())},
                         {"faceCounts", mesh.faceCounts()},
                         {"faceConnects", mesh.faceConnects()},
                         {"hardFaces", mesh.hardFaces()}};
    }
    if (node.hasFn(MFn::kNurbsCurve))
        entry["curve"] = {{"points", pointsToJson(node.polyline().points())}};
    if (node.hasFn(MFn::kNurbsSurface)) {
        const SurfaceData& surface = node.surface();
        entry["surface"] = {{"countU", surface.countU()},
                            {"countV", surface.countV()},
                            {"points", pointsToJson(surface.points())}};
    }
    if (node.hasFn(MFn::kSet)) {
        json members = json::array();
        for (const auto& member : node.members())
            members.push_back(indices.at(member.get()));
        entry["members"] = members;
    }
    return entry;
}

json sceneToJson() {
    const Scene& scene = Scene::instance();
    const TimeState& time = TimeState::instance();
    std::map<const Node*, int> indices;
    for (const auto& [key, node] : scene.nodes())
        indices.emplace(node.get(), static_cast<int>(indices.size()));
    json nodes = json::array();
    for (const auto& [key, node] : scene.nodes())
        nodes.push_back(nodeToJson(*node, indices));
    json connections = json::array();
    for (const auto& [key, connection] : scene.connections())
        connections.push_back(
            {{"source", {indices.at(connection.source.node.get()), connection.source.attribute->longName}},
             {"destination",
              {indices.at(connection.destination.node.get()), connection.destination.attribute->longName}}});
    return {{"format", formatName},
            {"version", formatVersion},
            {"upAxis", scene.yAxisUp() ? "y" : "z"},
            {"linearUnit", linearUnitName(MDistance::uiUnit())},
            {"time",
             {{"unit", TimeState::unitName(time.uiUnit())},
              {"current", time.currentSeconds()},
              {"min", time.minSeconds()},
              {"max", time.maxSeconds()}}},
            {"nodes", nodes},
            {"connections", connections}};
}

void require(bool condition, const std::string& reason) {
    if (!condition)
        throw InvalidScene{reason};
}

// A whole number within the range of an int. The JSON library's own conversion would cut a larger
// integer down to its low bits and leave the value of a larger or fractional number undefined.
int intFrom(const json& value, const std::string& what) {
    require(value.is_number(), what + " must be a number");
    constexpr auto lowest = std::numeric_limits<int>::min();
    constexpr auto highest = std::numeric_limits<int>::max();
    bool fits = false;
    if (value.is_number_unsigned()) {
        fits = value.get<std::uint64_t>() <= static_cast<std::uint64_t>(highest);
    } else if (value.is_number_integer()) {
        const std::int64_t number = value.get<std::int64_t>();
        fits = number >= lowest && number <= highest;
    } else {
        const double number = value.get<double>();
        fits = number >= lowest && number <= highest && number == std::trunc(number);
    }
    require(fits, what + " " + value.dump() + " is not a whole number within the range of an int");
    return static_cast<int>(value.get<double>());
}

std::vector<int> intsFrom(const json& array, const std::string& what) {
    require(array.is_array(), what + " must be an array of numbers");
    std::vector<int> numbers;
    for (const auto& value : array)
        numbers.push_back(intFrom(value, what + " entry"));
    return numbers;
}

std::vector<Point3> pointsFromJson(const json& array) {
    std::vector<Point3> points;
    for (const auto& point : array.get<std::vector<std::vector<double>>>()) {
        require(point.size() == 3, "a point needs three coordinates");
        points.push_back({point[0], point[1], point[2]});
    }
    return points;
}

Value valueFromJson(const json& value, const AttributeDefinition& attribute, const std::string& where) {
    if (attribute.kind == AttributeKind::Int)
        return static_cast<double>(intFrom(value, where));
    if (attribute.isNumeric()) {
        require(value.is_number(), where + " needs a number");
        return value.get<double>();
    }
    if (attribute.kind == AttributeKind::String) {
        require(value.is_string(), where + " needs a string");
        return value.get<std::string>();
    }
    require(value.is_array(), where + " needs an array of strings");
    return value.get<std::vector<std::string>>();
}

std::shared_ptr<AttributeDefinition> dynamicAttributeFromJson(const json& entry) {
    const std::string kindName = entry.at("kind").get<std::string>();
    AttributeKind kind = AttributeKind::Message;
    for (const auto& [candidate, name] : kindNames())
        if (name == kindName)
            kind = candidate;
    require(kind != AttributeKind::Message, "unknown attribute kind '" + kindName + "'");
    auto attribute = std::make_shared<AttributeDefinition>(entry.at("longName").get<std::string>(),
                                                     entry.at("shortName").get<std::string>(), kind);
    attribute->defaultValue =
        valueFromJson(entry.at("default"), *attribute, "the default of " + attribute->longName);
    attribute->storable = entry.at("storable").get<bool>();
    attribute->hidden = entry.at("hidden").get<bool>();
    attribute->keyable = entry.at("keyable").get<bool>();
    return attribute;
}

// A node of a plug-in type no loaded plug-in registers keeps its attributes, typed by their values.
NodePtr unknownPluginNodeFromJson(const std::string& typeName, const std::string& name, const json& entry,
                                  const std::string& where) {
    std::vector<std::pair<std::string, AttributeKind>> attributes;
    for (const auto& [attributeName, value] : entry.at("attributes").items()) {
        require(value.is_number() || value.is_string() || value.is_array(),
                where + "." + attributeName + " holds no value of an attribute");
        attributes.emplace_back(attributeName, value.is_number()   ? AttributeKind::Double
                                               : value.is_string() ? AttributeKind::String
                                                                   : AttributeKind::StringArray);
    }
    return UnknownPluginNodes::build(typeName, name, attributes);
}

NodePtr nodeFromJson(const json& entry, size_t index) {
    const std::string name = entry.at("name").get<std::string>();
    const std::string where = "node " + std::to_string(index) + " (" + name + ")";
    require(NameRules::isValid(name), where + " has an invalid name");
    std::string error;
    const std::string typeName = entry.at("type").get<std::string>();
    const NodePtr node = entry.value("plugin", false) && !NodeTypeRegistry::instance().find(typeName)
                             ? unknownPluginNodeFromJson(typeName, name, entry, where)
                             : Scene::instance().build(typeName, name, &error);
    require(node != nullptr, where + ": " + error);
    if (entry.contains("dynamicAttributes"))
        for (const auto& attribute : entry.at("dynamicAttributes"))
            require(node->addDynamicAttribute(dynamicAttributeFromJson(attribute)),
                    where + " declares an attribute twice");
    for (const auto& [attributeName, value] : entry.at("attributes").items()) {
        const auto attribute = node->findAttribute(attributeName);
        require(attribute && attribute->holdsValue(),
                where + " has no attribute " + attributeName + " to set");
        node->setValue(*attribute, valueFromJson(value, *attribute, where + "." + attributeName));
    }
    if (node->hasFn(MFn::kAnimCurve) && entry.contains("keys")) {
        std::vector<AnimKey> keys;
        for (const auto& key : entry.at("keys")) {
            require(key.is_array() && key.size() == 4,
                    where + " has a key that is not [time, value, in, out]");
            keys.push_back({key[0].get<double>(), key[1].get<double>(),
                            intFrom(key[2], where + ": the in-tangent of a key"),
                            intFrom(key[3], where + ": the out-tangent of a key")});
        }
        for (size_t i = 1; i < keys.size(); ++i)
            require(keys[i - 1].time < keys[i].time, where + " has keys out of time order");
        node->curve().setKeys(std::move(keys));
    }
    if (node->hasFn(MFn::kMesh) && entry.contains("mesh")) {
        const json& mesh = entry.at("mesh");
        node->mesh() = MeshData(pointsFromJson(mesh.at("points")),
                                intsFrom(mesh.at("faceCounts"), where + ": the face counts"),
                                intsFrom(mesh.at("faceConnects"), where + ": the face connects"));
        node->mesh().setHardFaces(intsFrom(mesh.at("hardFaces"), where + ": the hard faces"));
        std::string meshError;
        const bool meshValid = node->mesh().isValid(&meshError);
        require(meshValid, where + ": " + meshError);
    }
    if (node->hasFn(MFn::kNurbsCurve) && entry.contains("curve"))
        node->polyline() = PolylineData(pointsFromJson(entry.at("curve").at("points")));
    if (node->hasFn(MFn::kNurbsSurface) && entry.contains("surface")) {
        const json& surface = entry.at("surface");
        node->surface() = SurfaceData(surface.at("countU").get<int>(), surface.at("countV").get<int>(),
                                      pointsFromJson(surface.at("points")));
        std::string surfaceError;
        const bool valid = node->surface().isValid(&surfaceError);
        require(valid, where + ": " + surfaceError);
    }
    return node;
}

void readParents(const json& nodes, SceneDocument& document) {
    const int count = static_cast<int>(document.nodes.size());
    for (int i = 0; i < count; ++i) {
        const NodePtr& node = document.nodes[static_cast<size_t>(i)];
        const std::string where = "node " + std::to_string(i) + " (" + node->name() + ")";
        const int parent = intFrom(nodes[static_cast<size_t>(i)].at("parent"), where + ": the parent index");
        require(parent >= -1 && parent < count && parent != i, where + " has a parent index out of range");
        require(node->type().dag || parent == -1, where + " is not a DAG node and cannot have a parent");
        require(parent == -1 || document.nodes[static_cast<size_t>(parent)]->hasFn(MFn::kTransform),
                where + " has a parent that is not a transform");
        require(!node->type().shape || parent != -1, where + " is a shape without a transform above it");
        document.parents.push_back(parent);
    }
    for (int i = 0; i < count; ++i) {
        int steps = 0;
        for (int walk = document.parents[static_cast<size_t>(i)]; walk != -1;
             walk = document.parents[static_cast<size_t>(walk)])
            require(++steps <= count, "the parents of node " + std::to_string(i) + " form a cycle");
    }
}

void readConnections(const json& connections, SceneDocument& document) {
    const int count = static_cast<int>(document.nodes.size());
    std::set<std::pair<int, std::string>> destinations;
    for (const auto& connection : connections) {
        const json& source = connection.at("source");
        const json& destination = connection.at("destination");
        SceneDocument::Link link{intFrom(source.at(0), "the source node index of a connection"),
                                 source.at(1).get<std::string>(),
                                 intFrom(destination.at(0), "the destination node index of a connection"),
                                 destination.at(1).get<std::string>()};
        require(link.sourceNode >= 0 && link.sourceNode < count && link.destinationNode >= 0 &&
                    link.destinationNode < count,
                "a connection names a node index out of range");
        const auto& from = document.nodes[static_cast<size_t>(link.sourceNode)];
        const auto& to = document.nodes[static_cast<size_t>(link.destinationNode)];
        require(from->findAttribute(link.sourceAttribute) != nullptr,
                "a connection names the missing attribute " + from->name() + "." + link.sourceAttribute);
        const auto destinationAttribute = to->findAttribute(link.destinationAttribute);
        require(destinationAttribute && destinationAttribute->writable,
                "a connection cannot end at " + to->name() + "." + link.destinationAttribute);
        require(destinations.insert({link.destinationNode, destinationAttribute->longName}).second,
                to->name() + "." + link.destinationAttribute + " has two incoming connections");
        document.connections.push_back(link);
    }
}

void readSets(const json& nodes, SceneDocument& document) {
    const int count = static_cast<int>(document.nodes.size());
    for (int i = 0; i < count; ++i) {
        const json& entry = nodes[static_cast<size_t>(i)];
        if (!document.nodes[static_cast<size_t>(i)]->hasFn(MFn::kSet) || !entry.contains("members"))
            continue;
        const auto members = intsFrom(entry.at("members"), "the members of set " + std::to_string(i));
        for (int member : members)
            require(member >= 0 && member < count && member != i,
                    "set " + std::to_string(i) + " has a member out of range");
        document.setMembers.emplace_back(i, members);
    }
}

void readSettings(const json& root, SceneDocument& document) {
    const std::string axis = root.at("upAxis").get<std::string>();
    require(axis == "y" || axis == "z", "the up axis must be y or z");
    document.yAxisUp = axis == "y";
    const json& time = root.at("time");
    document.timeUnit = time.at("unit").get<std::string>();
    MTime::Unit unit;
    require(TimeState::unitFromName(document.timeUnit, unit),
            "unknown time unit '" + document.timeUnit + "'");
    document.currentTime = time.at("current").get<double>();
    document.minTime = time.at("min").get<double>();
    document.maxTime = time.at("max").get<double>();
    document.hasTime = true;
    if (root.contains("linearUnit")) {
        const std::string linear = root.at("linearUnit").get<std::string>();
        require(linearUnitFromName(linear, document.linearUnit), "unknown linear unit '" + linear + "'");
    }
}

void readDocument(const json& root, SceneDocument& document) {
    require(root.is_object() && root.value("format", std::string()) == formatName,
            "not a scene file of this host");
    require(intFrom(root.at("version"), "the version") == formatVersion,
            "scene file version " + root.at("version").dump() + " is not supported");
    readSettings(root, document);
    const json& nodes = root.at("nodes");
    require(nodes.is_array(), "\"nodes\" must be an array");
    std::set<std::string> names;
    for (size_t i = 0; i < nodes.size(); ++i) {
        document.nodes.push_back(nodeFromJson(nodes[i], i));
        require(names.insert(document.nodes.back()->name()).second,
                "the name " + document.nodes.back()->name() + " is used twice");
    }
    readParents(nodes, document);
    readSets(nodes, document);
    readConnections(root.at("connections"), document);
}

} // namespace

MStatus SceneFile::write(const std::string& path) {
    std::string text;
    try {
        text = sceneToJson().dump(2) + "\n";
    } catch (const InvalidScene& error) {
        return MStatus(MStatus::kFailure, "cannot write " + path + ": " + error.reason);
    }
    const std::string temporary = path + ".tmp";
    {
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        if (!stream || !(stream << text) || !stream.flush())
            return MStatus(MStatus::kFailure, "cannot write " + path + ": " + std::strerror(errno));
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string reason = std::strerror(errno);
        std::remove(temporary.c_str());
        return MStatus(MStatus::kFailure, "cannot write " + path + ": " + reason);
    }
    return MStatus::kSuccess;
}

MStatus SceneFile::read(const std::string& path, SceneDocument& document) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        return MStatus(MStatus::kNotFound, "cannot read " + path + ": " + std::strerror(errno));
    document = SceneDocument();
    try {
        const json root = json::parse(stream);
        readDocument(root, document);
    } catch (const json::exception& error) {
        document = SceneDocument();
        return MStatus(MStatus::kFailure, path + " is not a valid scene file: " + error.what());
    } catch (const InvalidScene& error) {
        document = SceneDocument();
        return MStatus(MStatus::kFailure, path + " is not a valid scene file: " + error.reason);
    }
    return MStatus::kSuccess;
}

MStatus SceneFile::apply(SceneDocument& document, const std::string& nameSpace, bool takeSettings) {
    const std::string prefix = nameSpace.empty() ? std::string() : NameRules::sanitize(nameSpace) + ":";
    if (!prefix.empty())
        for (const auto& node : document.nodes) {
            const auto colon = node->name().find(':');
            node->setName(prefix +
                          (colon == std::string::npos ? node->name() : node->name().substr(colon + 1)));
        }
    for (const auto& [set, members] : document.setMembers)
        for (int member : members)
            document.nodes[static_cast<size_t>(set)]->addMember(document.nodes[static_cast<size_t>(member)]);
    std::vector<std::pair<NodePtr, NodePtr>> nodesAndParents;
    for (size_t i = 0; i < document.nodes.size(); ++i) {
        const int parent = document.parents[i];
        nodesAndParents.emplace_back(document.nodes[i],
                                     parent < 0 ? nullptr : document.nodes[static_cast<size_t>(parent)]);
    }
    Scene& scene = Scene::instance();
    scene.insertAll(nodesAndParents);
    for (const auto& link : document.connections) {
        const NodePtr& from = document.nodes[static_cast<size_t>(link.sourceNode)];
        const NodePtr& to = document.nodes[static_cast<size_t>(link.destinationNode)];
        scene.connect({from, from->findAttribute(link.sourceAttribute)},
                      {to, to->findAttribute(link.destinationAttribute)});
    }
    if (takeSettings && document.hasTime) {
        TimeState& time = TimeState::instance();
        MTime::Unit unit;
        TimeState::unitFromName(document.timeUnit, unit);
        time.setUiUnit(unit);
        time.setMinSeconds(document.minTime);
        time.setMaxSeconds(document.maxTime);
        time.setCurrentSeconds(document.currentTime);
        scene.setYAxisUp(document.yAxisUp);
        MDistance::setUIUnit(document.linearUnit);
    }
    return MStatus::kSuccess;
}

} // namespace standin
