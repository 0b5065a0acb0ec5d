/*
 * Turns text such as "ball.tx" or "ball.f[2:5]" into nodes, plugs and component ranges. Node names
 * go to the scene's lookup through resolveNode, which the other resolvers build on. Failures come
 * back as a status whose message says which part did not fit.
 */
#include <standin/PlugPath.h>

#include <standin/ArgParser.h>
#include <standin/Scene.h>

namespace standin {

namespace {

bool parseIndex(const std::string& text, int& index) {
    double number = 0.0;
    // The round trip through int rejects fractions: 2.5 becomes 2 and no longer matches.
    if (!ArgParser::toNumber(text, number) || number < 0.0 || number != static_cast<int>(number))
        return false;
    index = static_cast<int>(number);
    return true;
}

} // namespace

MStatus PlugPath::resolveNode(const std::string& text, NodePtr& node) {
    node = Scene::instance().find(text);
    if (!node)
        return MStatus(MStatus::kNotFound, "no node named '" + text + "'");
    return MStatus::kSuccess;
}

// Appends to the list and stops at the first failure, leaving the nodes found before it in place.
MStatus PlugPath::resolveNodes(const std::vector<std::string>& texts, std::vector<NodePtr>& nodes) {
    for (const auto& text : texts) {
        NodePtr node;
        const MStatus status = resolveNode(text, node);
        if (!status)
            return status;
        nodes.push_back(node);
    }
    return MStatus::kSuccess;
}

MStatus PlugPath::resolvePlug(const std::string& text, PlugRef& plug) {
    // The last dot splits the text, so an earlier one stays in the node part. "ball.tx" splits at
    // 4, while a dot at either end would leave one part empty and is refused.
    const auto dot = text.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == text.size())
        return MStatus(MStatus::kInvalidParameter, "'" + text + "' is not of the form node.attribute");
    NodePtr node;
    MStatus status = resolveNode(text.substr(0, dot), node);
    if (!status)
        return status;
    const std::string attributeName = text.substr(dot + 1);
    auto attribute = node->findAttribute(attributeName);
    if (!attribute)
        return MStatus(MStatus::kNotFound, "'" + node->name() + "' has no attribute '" + attributeName + "'");
    plug = {node, attribute};
    return MStatus::kSuccess;
}

MStatus PlugPath::resolveComponent(const std::string& text, const std::string& kind, NodePtr& node,
                                   int& first, int& last) {
    const auto dot = text.rfind('.');
    const std::string nodeText = dot == std::string::npos ? text : text.substr(0, dot);
    MStatus status = resolveNode(nodeText, node);
    if (!status)
        return status;
    // A transform stands for the first mesh shape below it.
    for (const auto& child : node->children())
        if (node->hasFn(MFn::kTransform) && child->hasFn(MFn::kMesh)) {
            // The loop must end here, as node no longer names the object whose children it walks.
            node = child;
            break;
        }
    if (!node->hasFn(MFn::kMesh))
        return MStatus(MStatus::kInvalidParameter, "'" + nodeText + "' is not a mesh");
    // A kind other than "f" is counted in vertices.
    const int count = kind == "f" ? node->mesh().numPolygons() : node->mesh().numVertices();
    // A bare node name means the whole mesh: with 8 components the range is 0 to 7.
    if (dot == std::string::npos) {
        first = 0;
        last = count - 1;
        return MStatus::kSuccess;
    }
    const std::string component = text.substr(dot + 1);
    const auto open = component.find('[');
    const auto close = component.find(']');
    if (component.substr(0, open) != kind || open == std::string::npos || close != component.size() - 1)
        return MStatus(MStatus::kInvalidParameter,
                       "'" + text + "' is not of the form node." + kind + "[first:last]");
    // In "f[2:5]" the brackets sit at 1 and 5, which leaves the three characters "2:5". The test
    // above makes sure that both exist and that nothing follows the closing one.
    const std::string range = component.substr(open + 1, close - open - 1);
    const auto colon = range.find(':');
    // A single index fills both ends, so "f[4]" gives 4 to 4. When the second part fails to parse,
    // first has already been changed.
    const bool parsed = colon == std::string::npos ? parseIndex(range, first) && parseIndex(range, last)
                                                   : parseIndex(range.substr(0, colon), first) &&
                                                         parseIndex(range.substr(colon + 1), last);
    if (!parsed || first > last)
        return MStatus(MStatus::kInvalidParameter, "'" + text + "' has no valid index range");
    // The range includes its last index, so with 8 components 7 is the highest allowed.
    if (last >= count)
        return MStatus(MStatus::kInvalidParameter,
                       "'" + text + "' goes beyond the mesh's " + std::to_string(count) + " components");
    return MStatus::kSuccess;
}

} // namespace standin
