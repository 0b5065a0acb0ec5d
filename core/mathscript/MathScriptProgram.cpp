/*
 * Compiles an expression subtree into a list of steps over an array of slots and executes it.
 * Building has two phases: operandOf walks the tree and describes operands by slot number, then
 * build turns the numbers into pointers once the array has its final size. Parameters are resolved
 * later, by bind, when a run brings a list other than the one last bound. The steps then run in
 * the order built, so operands are computed before the step that reads them.
 */
#include "mathscript/MathScriptProgram.h"

#include <cmath>

namespace kiv::mrl::core {

// For a "sub" of parameter 0 and constant 3, the slots become 0.0, 3.0 and 0.0: the shared zero,
// the constant and the result. The one step reads the parameter and slot 1 and writes slot 2, so a
// list holding 5 gives 2.
void MathScriptProgram::build(const MathScript& top) {
    values.assign(1, 0.0);
    called.clear();
    std::vector<BuiltStep> built;
    resultOperand = operandOf(&top, built);

    // The slots are all made now, so pointers into them stay valid; parameter operands point at
    // the zero slot until they are bound to a list.
    steps.clear();
    parameterOperands.clear();
    const auto slotPointer = [this](const Operand& operand) {
        return &values[operand.isParameter ? 0 : operand.slot];
    };
    for (const BuiltStep& step : built) {
        if (step.first.isParameter) {
            parameterOperands.push_back({steps.size(), false, step.first.index});
        }
        if (step.second.isParameter) {
            parameterOperands.push_back({steps.size(), true, step.second.index});
        }
        steps.push_back({slotPointer(step.first), slotPointer(step.second), &values[step.result],
                         step.operation, step.called});
    }
    result = slotPointer(resultOperand);
    // Forgetting the list makes the next run bind the new steps. An empty list without storage
    // matches these values and skips bind, which is still right, as parameter operands already
    // point at the zero slot.
    boundData = nullptr;
    boundSize = 0;
    current = true;
}

// May move the array, so callers keep the slot number and never a pointer while building.
MathScriptProgram::Slot MathScriptProgram::newSlot(double value) {
    values.push_back(value);
    return static_cast<Slot>(values.size() - 1);
}

// Appends the steps of the node's subtree, operands first, and returns where its value will be
// found. Leaves add no step.
MathScriptProgram::Operand MathScriptProgram::operandOf(const MathScript* node,
                                                        std::vector<BuiltStep>& built) {
    using Operation = MathScript::Operation;
    if (node == nullptr) {
        return {false, 0, 0};
    }
    switch (node->leaf.kind) {
    case MathScript::Leaf::Number:
        return {false, newSlot(node->leaf.number), 0};
    case MathScript::Leaf::Parameter:
        return {true, 0, node->leaf.index};
    case MathScript::Leaf::Computed:
        break;
    }
    const Operand zero{false, 0, 0};
    switch (node->operation) {
    case Operation::Call: {
        const Slot slot = newSlot(0.0);
        // The children of such a node are not visited; it computes them itself when asked.
        built.push_back({Operation::Call, zero, zero, slot, static_cast<std::uint32_t>(called.size())});
        called.push_back(node);
        return {false, slot, 0};
    }
    case Operation::Sum: {
        // Added in the children's order onto 0.0, as one running sum.
        Operand sum = zero;
        for (int index = 0; index < node->getChildCount(); ++index) {
            const Operand operand = operandOf(node->getChild(index), built);
            // Only the first child gets a new slot, because writing into slot 0 would spoil the
            // shared zero. Later steps add onto the same slot, so three children take three steps
            // and one result slot. Without children the sum is slot 0 itself.
            const Slot next = index == 0 ? newSlot(0.0) : sum.slot;
            built.push_back({Operation::Add, sum, operand, next, 0});
            sum = {false, next, 0};
        }
        return sum;
    }
    case Operation::Atan:
    case Operation::Tan:
    case Operation::Sin:
    case Operation::Cos:
    case Operation::Invert:
    case Operation::Negate: {
        const Operand operand = operandOf(node->getChild(0), built);
        const Slot slot = newSlot(0.0);
        built.push_back({node->operation, operand, operand, slot, 0});
        return {false, slot, 0};
    }
    // All remaining operations take two operands. A new operation of one operand needs its case
    // above, or it would be built as one of two.
    default: {
        const Operand first = operandOf(node->getChild(0), built);
        const Operand second = operandOf(node->getChild(1), built);
        const Slot slot = newSlot(0.0);
        built.push_back({node->operation, first, second, slot, 0});
        return {false, slot, 0};
    }
    }
}

// Works from the stored indexes rather than the old pointers, so an operand that pointed at the
// zero slot finds its entry once the list has grown. Values changed in place need no new binding.
void MathScriptProgram::bind(const std::vector<double>& parameters) {
    const auto pointerTo = [this, &parameters](int index) {
        // A negative index turns into one far past the end.
        const auto position = static_cast<std::size_t>(index);
        // With two entries, index 1 points at the second entry, while 2 and -1 both point at the
        // zero slot.
        return position < parameters.size() ? parameters.data() + position : &values[0];
    };
    for (const ParameterOperand& operand : parameterOperands) {
        Step& step = steps[operand.step];
        (operand.second ? step.second : step.first) = pointerTo(operand.index);
    }
    // Only the case when the program was built from a parameter node itself, which has no steps to
    // bind.
    if (resultOperand.isParameter) {
        result = pointerTo(resultOperand.index);
    }
    boundData = parameters.data();
    boundSize = parameters.size();
}

double MathScriptProgram::runSteps(const std::vector<double>& parameters) const {
    using Operation = MathScript::Operation;
    for (const Step& step : steps) {
        // Both operands are copied before the result is written, since a running sum reads and
        // writes the same slot.
        const double a = *step.first;
        const double b = *step.second;
        double& out = *step.result;
        switch (step.operation) {
        case Operation::Call:
            out = called[step.called]->valueIn(parameters);
            break;
        case Operation::Sum:
        case Operation::Add:
            out = a + b;
            break;
        case Operation::Sub:
            out = a - b;
            break;
        case Operation::Mul:
            out = a * b;
            break;
        case Operation::Div:
            out = a / b;
            break;
        case Operation::Greater:
            out = a > b ? 1.0 : 0.0;
            break;
        case Operation::GreaterEqual:
            out = a >= b ? 1.0 : 0.0;
            break;
        case Operation::Less:
            out = a < b ? 1.0 : 0.0;
            break;
        case Operation::LessEqual:
            out = a <= b ? 1.0 : 0.0;
            break;
        case Operation::Equals:
            out = a == b ? 1.0 : 0.0;
            break;
        case Operation::NotEquals:
            out = a != b ? 1.0 : 0.0;
            break;
        case Operation::Mod:
            // The result takes the sign of the first operand: -7 and 3 give -1, not 2.
            out = std::fmod(a, b);
            break;
        case Operation::Pow:
            out = std::pow(a, b);
            break;
        case Operation::Atan2:
            out = std::atan2(a, b);
            break;
        case Operation::Atan:
            out = std::atan(a);
            break;
        case Operation::Tan:
            out = std::tan(a);
            break;
        case Operation::Sin:
            out = std::sin(a);
            break;
        case Operation::Cos:
            out = std::cos(a);
            break;
        case Operation::Invert:
            out = 1.0 / a;
            break;
        case Operation::Negate:
            out = -a;
            break;
        default:
            // Every operation is listed, so the dispatch needs no range check.
            __builtin_unreachable();
        }
    }
    // Read after the loop, through a pointer to the last result, a constant, the zero slot or a
    // parameter.
    return *result;
}

} // namespace kiv::mrl::core
