/*
 * Resolves one plug, evaluates it at the chosen time and writes to the dispatcher's current result
 * in a form that depends on the attribute's kind. Matrices and compounds append several numbers,
 * message attributes fail, and other kinds give a number, a text or a list of texts.
 */
#include "GetAttrCommand.h"

#include <standin/ArgParser.h>
#include <standin/Dispatcher.h>
#include <standin/Evaluator.h>
#include <standin/PlugPath.h>

namespace standin {

MStatus GetAttrCommand::doIt(const MArgList& arguments) {
    ArgParser parser("getAttr", {{"t", "time", 1}});
    MStatus status = parser.parse(arguments, 1, 1, "NODE.ATTR");
    if (!status)
        return status;
    double seconds = Evaluator::currentSeconds();
    if (parser.isSet("time")) {
        status = parser.flagNumber("time", seconds);
        if (!status)
            return status;
    }
    PlugRef plug;
    status = PlugPath::resolvePlug(parser.positional()[0], plug);
    if (!status)
        return parser.fail(status.errorString().str());
    const AttributeDefinition& attribute = *plug.attribute;
    CommandResult& result = Dispatcher::instance().currentResult();
    if (attribute.kind == AttributeKind::Matrix) {
        const MMatrix matrix = Evaluator::outputMatrix(*plug.node, attribute, seconds);
        // Sixteen numbers go out row by row. In Maya's row-vector layout the translation of a
        // transform matrix is therefore the 13th to 15th.
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                result.appendNumber(
                    matrix(static_cast<unsigned int>(row), static_cast<unsigned int>(column)));
    } else if (attribute.kind == AttributeKind::Compound) {
        // Each child converts with its own definition, so children with different units each come
        // out in their own.
        for (const auto& child : attribute.children)
            result.appendNumber(child->inUserUnit(Evaluator::number(*plug.node, *child, seconds)));
    } else if (attribute.kind == AttributeKind::Message) {
        return parser.fail(parser.positional()[0] + " holds no value");
    } else {
        const Value value = Evaluator::value(*plug.node, attribute, seconds);
        // Only numbers go through the unit conversion. The last branch takes the value to be a
        // list of texts, and an empty list appends nothing.
        if (std::holds_alternative<double>(value))
            result.setNumber(attribute.inUserUnit(std::get<double>(value)));
        else if (std::holds_alternative<std::string>(value))
            result.setText(std::get<std::string>(value));
        else
            for (const auto& text : std::get<std::vector<std::string>>(value))
                result.appendText(text);
    }
    return MStatus::kSuccess;
}

} // namespace standin
