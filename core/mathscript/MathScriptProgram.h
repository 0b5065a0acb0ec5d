#pragma once

#include "mathscript/MathScript.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kiv::mrl::core {

// An expression subtree flattened in post order: each inner node becomes one step that computes
// its own slot from its operands, so that an evaluation is a single loop rather than a call per
// node. An operand is read through a pointer: to a slot (0.0 for an absent operand, a constant's
// number, an earlier step's result) or straight to the tree's parameter in the parameter list.
// Built from the subtree as it stands; its owner rebuilds it after any change below.
class MathScriptProgram {
public:
    // Replaces the program with that of the subtree under the node.
    void build(const MathScript& top);
    // The subtree's value for the tree's parameters; allocates nothing.
    double run(const std::vector<double>& parameters) {
        if (parameters.data() != boundData || parameters.size() != boundSize) {
            bind(parameters);
        }
        return runSteps(parameters);
    }

    // False after a change below the node the program was built from.
    bool current = false;

private:
    using Slot = std::uint32_t;
    struct Step {
        const double* first;
        // The first again for operations of one operand.
        const double* second;
        double* result;
        MathScript::Operation operation;
        // For Call steps, the node asked.
        std::uint32_t called;
    };
    // An operand of a step that reads the tree's parameter of an index.
    struct ParameterOperand {
        std::size_t step;
        bool second;
        int index;
    };
    // An operand while building: a slot, or the tree's parameter of an index.
    struct Operand {
        bool isParameter;
        Slot slot;
        int index;
    };
    struct BuiltStep {
        MathScript::Operation operation;
        Operand first;
        Operand second;
        Slot result;
        std::uint32_t called;
    };

    Operand operandOf(const MathScript* node, std::vector<BuiltStep>& built);
    Slot newSlot(double value);
    // Points the parameter operands into the list, or at the zero slot for indexes it does not hold.
    void bind(const std::vector<double>& parameters);
    double runSteps(const std::vector<double>& parameters) const;

    // Slot 0 always holds 0.0; constants keep their slots' values from the build, results are
    // written at each run.
    std::vector<double> values;
    std::vector<Step> steps;
    std::vector<ParameterOperand> parameterOperands;
    // The nodes of kinds the program cannot compute, asked through valueIn.
    std::vector<const MathScript*> called;
    // Where the value is found after the steps ran.
    const double* result = nullptr;
    Operand resultOperand{};
    // The parameter list the parameter operands point into.
    const double* boundData = nullptr;
    std::size_t boundSize = 0;
};

} // namespace kiv::mrl::core
