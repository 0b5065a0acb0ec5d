/*
 * Reads, writes and evaluates the leaf kinds and the sum. A leaf's number or index is fixed at
 * construction, which lets a program copy it while building and never ask the node again. The sum
 * takes its value from its program, so only its XML form is handled here.
 */
#include "mathscript/MathScript_Default.h"

#include "kiv/util/xml/DataInterface.h"

namespace kiv::mrl::core::MathScript_Default {

using util::xml::Element;

MathScript* Zero::read(const std::string&, const Element&) {
    return new Zero;
}

Element Zero::serialize() const {
    return util::xml::Tag("zero");
}

double Zero::getValue() const {
    return 0.0;
}

double Zero::valueIn(const std::vector<double>&) const {
    return 0.0;
}

MathScript* Constant::read(const std::string&, const Element& element) {
    // Stays the constant's number if the extraction stores nothing.
    double value = 0.0;
    util::xml::extractValue(element[0].value, value);
    return new Constant(value);
}

Element Constant::serialize() const {
    return util::xml::TagWithData("constant", leafOf().number);
}

double Constant::getValue() const {
    return leafOf().number;
}

double Constant::valueIn(const std::vector<double>&) const {
    return leafOf().number;
}

MathScript* Parameter::read(const std::string&, const Element& element) {
    int index = 0;
    util::xml::extractValue(element[0].value, index);
    return new Parameter(index);
}

Element Parameter::serialize() const {
    return util::xml::TagWithData("parameter", leafOf().index);
}

double Parameter::getValue() const {
    // Climbs to the root for the list on each call, whereas valueIn uses the list it is handed.
    return getParameter(leafOf().index);
}

double Parameter::valueIn(const std::vector<double>& parameters) const {
    return parameterIn(parameters, leafOf().index);
}

MathScript* Sum::read(const std::string&, const Element& element) {
    auto* node = new Sum;
    // No limit on the operands, so an element that cannot be built is dropped without a zero,
    // which leaves the total unchanged.
    appendOperands(*node, element, -1);
    return node;
}

Element Sum::serialize() const {
    Element element = util::xml::Tag("sum");
    for (int index = 0; index < getChildCount(); ++index) {
        appendOperandElement(element, index);
    }
    return element;
}

} // namespace kiv::mrl::core::MathScript_Default
