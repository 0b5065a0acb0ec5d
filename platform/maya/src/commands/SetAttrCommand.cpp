/*
 * Checks a plug and its values, turns them into a list of changes, and applies that list through
 * redoIt(). A compound attribute is split into one change per child, while strings and string
 * arrays make a single change. Nothing is written to a node until every value has passed, so a bad
 * value leaves the scene as it was. Undo and redo write the stored before and after values.
 */
#include "SetAttrCommand.h"

#include "ChannelNumber.h"

#include <standin/ArgParser.h>
#include <standin/PlugPath.h>
#include <standin/Scene.h>

namespace standin {

namespace {

// Refuses attributes that are read-only, computed or messages, and plugs with an incoming
// connection. The name is passed in so that an error on a child still shows the plug as the user
// typed it.
MStatus checkSettable(const ArgParser& parser, const std::string& name, const PlugRef& plug) {
    if (!plug.attribute->writable || plug.attribute->computed ||
        plug.attribute->kind == AttributeKind::Message)
        return parser.fail(name + " cannot be set");
    if (Scene::instance().incoming(*plug.node, *plug.attribute))
        return parser.fail(name + " is connected and cannot be set");
    return MStatus::kSuccess;
}

} // namespace

MStatus SetAttrCommand::doIt(const MArgList& arguments) {
    ArgParser parser("setAttr", {{"typ", "type", 1}});
    MStatus status = parser.parse(arguments);
    if (!status)
        return status;
    const auto& words = parser.positional();
    if (words.empty())
        return parser.fail("missing NODE.ATTR");
    PlugRef plug;
    status = PlugPath::resolvePlug(words[0], plug);
    if (!status)
        return parser.fail(status.errorString().str());
    const std::string name = words[0];
    status = checkSettable(parser, name, plug);
    if (!status)
        return status;
    const std::vector<std::string> values(words.begin() + 1, words.end());
    const std::string type = parser.flagText("type");
    const AttributeDefinition& attribute = *plug.attribute;
    if (attribute.kind == AttributeKind::String) {
        if (type != "string")
            return parser.fail(name + " is a string; give -type string");
        if (values.size() != 1)
            return parser.fail(name + " takes one string");
        changes_.push_back({plug, plug.node->value(attribute), values[0]});
    } else if (attribute.kind == AttributeKind::StringArray) {
        double count = 0.0;
        if (type != "stringArray")
            return parser.fail(name + " is a string array; give -type stringArray");
        // The first word is the count: "2 a b" is three words and 3 - 1 matches 2. A lone "0" sets
        // an empty array.
        if (values.empty() || !ArgParser::toNumber(values[0], count) ||
            count != static_cast<double>(values.size() - 1))
            return parser.fail(name + " takes a count followed by that many strings");
        changes_.push_back(
            {plug, plug.node->value(attribute), std::vector<std::string>(values.begin() + 1, values.end())});
    } else {
        if (!type.empty())
            return parser.fail(name + " is numeric; -type " + type + " does not fit");
        // A plain numeric attribute is treated as a list of one, so the loop below serves both
        // cases.
        std::vector<std::shared_ptr<AttributeDefinition>> leaves =
            attribute.kind == AttributeKind::Compound
                ? attribute.children
                : std::vector<std::shared_ptr<AttributeDefinition>>{plug.attribute};
        // For a compound with three children, "1 2" is refused with "takes 3 values".
        if (values.size() != leaves.size())
            return parser.fail(name + " takes " + std::to_string(leaves.size()) +
                               (leaves.size() == 1 ? " value" : " values"));
        for (size_t i = 0; i < leaves.size(); ++i) {
            const PlugRef leaf{plug.node, leaves[i]};
            // Checked per child because one child can be connected or locked to writing while the
            // compound itself passed.
            status = checkSettable(parser, name, leaf);
            double number = 0.0;
            if (status)
                status = channelNumber(parser, *leaves[i], values[i], number);
            if (!status) {
                // Drops the changes gathered for earlier children, so none of them is left
                // recorded after a failure.
                changes_.clear();
                return status;
            }
            // The present value is read here, before redoIt() overwrites it.
            changes_.push_back({leaf, plug.node->value(*leaves[i]), number});
        }
    }
    return redoIt();
}

MStatus SetAttrCommand::undoIt() {
    // Undone in the reverse of the order in which redoIt() applies them.
    for (auto it = changes_.rbegin(); it != changes_.rend(); ++it)
        it->plug.node->setValue(*it->plug.attribute, it->before);
    return MStatus::kSuccess;
}

MStatus SetAttrCommand::redoIt() {
    for (const auto& change : changes_)
        change.plug.node->setValue(*change.plug.attribute, change.after);
    return MStatus::kSuccess;
}

} // namespace standin
