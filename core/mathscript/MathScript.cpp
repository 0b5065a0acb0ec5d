#include "mathscript/MathScript.h"

#include "mathscript/MathScript_Default.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

namespace kiv::mrl::core {

using util::xml::Element;

MathScript::Factory::Factory(const std::string& name) : name(name) {}

std::string MathScript::Factory::getName() const {
    return name;
}

void MathScript::appendOperands(MathScript& node, const Element& element, int wanted) {
    // Operands before this one that could not be built; they count as 0.0 in their own place.
    int unbuilt = 0;
    int taken = 0;
    for (const std::unique_ptr<Element>& child : element.children) {
        if (wanted >= 0 && taken >= wanted) {
            break;
        }
        if (child->kind != Element::TagKind) {
            continue;
        }
        ++taken;
        MathScript* operand = MathScript::instance()->create(*child);
        if (operand == nullptr) {
            unbuilt += wanted >= 0 ? 1 : 0;
            continue;
        }
        for (; unbuilt > 0; --unbuilt) {
            node.insertAt(new MathScript_Default::Zero, -1);
        }
        node.insertAt(operand, -1);
    }
}

void MathScript::parentIsDestroyed() {
    destroyMe();
}

double MathScript::getParameter(int index) const {
    return parameterIn(treeParameters(), index);
}

double MathScript::valueIn(const std::vector<double>&) const {
    return getValue();
}

double MathScript::operandValue(int index) const {
    const MathScript* operand = getChild(index);
    return operand == nullptr ? 0.0 : operand->getValue();
}

void MathScript::appendOperandElement(Element& element, int index) const {
    const MathScript* operand = getChild(index);
    // Moved in rather than copied, so writing a deep tree stays linear.
    element.children.push_back(
        std::make_unique<Element>(operand == nullptr ? util::xml::Tag("zero") : operand->serialize()));
}

void MathScript::loadDefaultMathScripts() {
    using namespace MathScript_Default;
    util::FactoryManager<MathScript>& registry = *MathScript::instance();
    registry.registerFactory(new Zero::Factory("zero"));
    registry.registerFactory(new Constant::Factory("constant"));
    registry.registerFactory(new BinaryFunction<std::plus<double>>::Factory("add"));
    registry.registerFactory(new BinaryFunction<std::minus<double>>::Factory("sub"));
    registry.registerFactory(new BinaryFunction<std::multiplies<double>>::Factory("mul"));
    registry.registerFactory(new BinaryFunction<std::divides<double>>::Factory("div"));
    registry.registerFactory(new BinaryFunction<std::greater<double>>::Factory("greater"));
    registry.registerFactory(new BinaryFunction<std::greater_equal<double>>::Factory("greater_equal"));
    registry.registerFactory(new BinaryFunction<std::less<double>>::Factory("less"));
    registry.registerFactory(new BinaryFunction<std::less_equal<double>>::Factory("less_equal"));
    registry.registerFactory(new BinaryFunction<std::equal_to<double>>::Factory("equals"));
    registry.registerFactory(new BinaryFunction<std::not_equal_to<double>>::Factory("notequals"));
    registry.registerFactory(new BinaryFunction<Fmod>::Factory("mod"));
    registry.registerFactory(new BinaryFunction<Pow>::Factory("pow"));
    registry.registerFactory(new BinaryFunction<Atan2>::Factory("atan2"));
    registry.registerFactory(new UnaryFunction<Atan>::Factory("atan"));
    registry.registerFactory(new UnaryFunction<Tan>::Factory("tan"));
    registry.registerFactory(new UnaryFunction<Sin>::Factory("sin"));
    registry.registerFactory(new UnaryFunction<Cos>::Factory("cos"));
    registry.registerFactory(new UnaryFunction<Invert>::Factory("inv"));
    registry.registerFactory(new UnaryFunction<std::negate<double>>::Factory("neg"));
    registry.registerFactory(new Sum::Factory("sum"));
    registry.registerFactory(new Parameter::Factory("parameter"));
}

} // namespace kiv::mrl::core
