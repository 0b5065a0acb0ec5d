/*
 * Reads expression trees from XML and evaluates them through cached flat programs. Reading
 * recurses: the registry picks a factory by element, and a kind with operands hands its child
 * elements to appendOperands, which goes back to the registry. Evaluation runs through
 * programValue, which builds a node's program at first use and again after an operand at or below
 * the node changed. The factories must be registered before a tree is read.
 */
#include "mathscript/MathScript.h"

#include "mathscript/MathScriptProgram.h"
#include "mathscript/MathScript_Default.h"

#include <cstddef>
#include <memory>
#include <utility>

namespace kiv::mrl::core {

using util::xml::Element;

MathScript::Factory::Factory(const std::string& name) : name(name) {}

std::string MathScript::Factory::getName() const {
    return name;
}

MathScript::MathScript() = default;

MathScript::MathScript(const Leaf& leaf) : leaf(leaf) {}

MathScript::MathScript(Operation operation) : operation(operation) {}

MathScript::~MathScript() = default;

void MathScript::appendOperands(MathScript& node, const Element& element, int wanted) {
    // Operands before this one that could not be built; they count as 0.0 in their own place.
    int unbuilt = 0;
    // Elements tried, built or not, so a failed one uses up its place: with wanted 2, a third
    // element is never read.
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
        // With wanted 2, an unknown element followed by a constant 5 gives a zero and then the 5,
        // which so stays child 1. Failures with no built operand after them add nothing, as absent
        // children read as 0.0.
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

// For kinds with an operation of their own: the program of a computed Call node is a single step
// that asks that same node again.
double MathScript::programValue(const std::vector<double>& parameters) const {
    if (!program) {
        program = std::make_unique<MathScriptProgram>();
    }
    // Checked before every run, because the program holds raw pointers to nodes below. Changed
    // parameters need no rebuild, as they are read during the run.
    if (!program->current) {
        program->build(*this);
    }
    return program->run(parameters);
}

void MathScript::programsChanged() {
    // Programs of ancestors have this node's steps flattened into them, so the walk goes up to the
    // root; those below are unaffected.
    for (MathScript* node = this; node != nullptr; node = node->getParent()) {
        if (node->program) {
            node->program->current = false;
        }
    }
}

double MathScript::operandValue(int index) const {
    const MathScript* operand = getChild(index);
    return operand == nullptr ? 0.0 : operand->getValue();
}

// Writing out the absent operand keeps the count: a "sub" with one child is written with a zero
// second and reads back to the same value.
void MathScript::appendOperandElement(Element& element, int index) const {
    const MathScript* operand = getChild(index);
    // Moved in rather than copied, so writing a deep tree stays linear.
    element.children.push_back(
        std::make_unique<Element>(operand == nullptr ? util::xml::Tag("zero") : operand->serialize()));
}

// The names of the one- and two-operand kinds are also the element names they write, so renaming
// one here changes the XML written as well as the XML understood.
void MathScript::loadDefaultMathScripts() {
    using namespace MathScript_Default;
    util::FactoryManager<MathScript>& registry = *MathScript::instance();
    registry.registerFactory(new Zero::Factory("zero"));
    registry.registerFactory(new Constant::Factory("constant"));
    registry.registerFactory(new BinaryFunction<Operation::Add>::Factory("add"));
    registry.registerFactory(new BinaryFunction<Operation::Sub>::Factory("sub"));
    registry.registerFactory(new BinaryFunction<Operation::Mul>::Factory("mul"));
    registry.registerFactory(new BinaryFunction<Operation::Div>::Factory("div"));
    registry.registerFactory(new BinaryFunction<Operation::Greater>::Factory("greater"));
    registry.registerFactory(new BinaryFunction<Operation::GreaterEqual>::Factory("greater_equal"));
    registry.registerFactory(new BinaryFunction<Operation::Less>::Factory("less"));
    registry.registerFactory(new BinaryFunction<Operation::LessEqual>::Factory("less_equal"));
    registry.registerFactory(new BinaryFunction<Operation::Equals>::Factory("equals"));
    registry.registerFactory(new BinaryFunction<Operation::NotEquals>::Factory("notequals"));
    registry.registerFactory(new BinaryFunction<Operation::Mod>::Factory("mod"));
    registry.registerFactory(new BinaryFunction<Operation::Pow>::Factory("pow"));
    registry.registerFactory(new BinaryFunction<Operation::Atan2>::Factory("atan2"));
    registry.registerFactory(new UnaryFunction<Operation::Atan>::Factory("atan"));
    registry.registerFactory(new UnaryFunction<Operation::Tan>::Factory("tan"));
    registry.registerFactory(new UnaryFunction<Operation::Sin>::Factory("sin"));
    registry.registerFactory(new UnaryFunction<Operation::Cos>::Factory("cos"));
    registry.registerFactory(new UnaryFunction<Operation::Invert>::Factory("inv"));
    registry.registerFactory(new UnaryFunction<Operation::Negate>::Factory("neg"));
    registry.registerFactory(new Sum::Factory("sum"));
    registry.registerFactory(new Parameter::Factory("parameter"));
}

} // namespace kiv::mrl::core
