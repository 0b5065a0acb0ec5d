#pragma once

#include "kiv/util/Composite_Dynamic.h"
#include "kiv/util/DynamicObject.h"
#include "kiv/util/FactoryManager.h"
#include "kiv/util/xml/Element.h"

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::core {

class MathScriptProgram;

// A node of an arithmetic expression tree. The tree's numbered parameters live on its root, so
// whoever holds the root sets them and every parameter node below reads them. Trees are read from
// XML through the process-wide registry, MathScript::instance(), and written back with serialize;
// the registry list each node inherits is never used.
class MathScript : public util::DynamicObject,
                   public util::Composite_Dynamic<MathScript>,
                   public util::FactoryManager<MathScript> {
public:
    // A factory that answers to the name it was made with.
    class Factory : public util::FactoryManager<MathScript>::Factory {
    public:
        explicit Factory(const std::string& name);
        std::string getName() const override;

    private:
        std::string name;
    };

    // Destroys this node through destroyMe; each child hears it when its parent is destroyed.
    void parentIsDestroyed() override;
    // The node and its subtree in their XML form.
    virtual util::xml::Element serialize() const = 0;
    // Computed afresh from the subtree. The default kinds allocate only at the first evaluation
    // after their subtree changed, when they build its program.
    virtual double getValue() const = 0;
    // getValue with the tree's parameter list already in hand, which a program hands the kinds it
    // does not compute itself. A kind that computes its value in getValue alone is asked through it.
    virtual double valueIn(const std::vector<double>& parameters) const;

    // The tree's parameter of that index; 0.0 for a negative index or one the root does not hold.
    double getParameter(int index) const;
    // Stores the tree's parameter, lengthening the root's list with zeros as needed; a negative
    // index is ignored. Inline, as the logic sets each parameter before every evaluation.
    void setParameter(int index, double value) {
        if (index < 0) {
            return;
        }
        std::vector<double>& list = root().parameters;
        const std::size_t position = static_cast<std::size_t>(index);
        if (list.size() <= position) {
            list.resize(position + 1, 0.0);
        }
        list[position] = value;
    }

    // Registers the factories of every node kind with the process-wide registry; a name that is
    // registered already keeps its factory.
    static void loadDefaultMathScripts();

    // A change of the operands makes the programs of this node and every node above it stale.
    void onChildPostAttach(MathScript*, int) override { programsChanged(); }
    void onChildPostDetach(MathScript*, int) override { programsChanged(); }

    // What the default inner kinds compute, so that a program computes them in one loop without
    // a call per node. Every other kind is Call: the program asks it through valueIn.
    enum class Operation : unsigned char {
        Call,
        Sum,
        Add,
        Sub,
        Mul,
        Div,
        Greater,
        GreaterEqual,
        Less,
        LessEqual,
        Equals,
        NotEquals,
        Mod,
        Pow,
        Atan2,
        Atan,
        Tan,
        Sin,
        Cos,
        Invert,
        Negate,
    };

    ~MathScript() override;

protected:
    // What a parent reads of an operand without computing it: a fixed number (zeros and
    // constants) or the tree's parameter of an index. Such leaves are most of a tree's nodes.
    struct Leaf {
        enum Kind : unsigned char { Computed, Number, Parameter };
        Kind kind = Computed;
        double number = 0.0;
        int index = 0;
    };

    MathScript();
    explicit MathScript(const Leaf& leaf);
    explicit MathScript(Operation operation);

    // The leaf this node is, for the kinds that are one.
    const Leaf& leafOf() const { return leaf; }

    // Builds the element's child elements through the registry and appends them to the node, at
    // most `wanted` of them (all for -1). Text and comments are no operands, and an element no
    // factory builds is skipped, except that an operand of a fixed count that cannot be built is
    // kept in its place as a zero when a later one is built.
    static void appendOperands(MathScript& node, const util::xml::Element& element, int wanted);
    // The value of child `index`; an absent child counts as 0.0.
    double operandValue(int index) const;
    // The root's parameter list, which every node of the tree reads.
    const std::vector<double>& treeParameters() const { return root().parameters; }
    // The entry at the index; 0.0 for a negative index or one past the list's end.
    static double parameterIn(const std::vector<double>& parameters, int index) {
        // A negative index turns into one far past the end.
        if (static_cast<std::size_t>(index) >= parameters.size()) {
            return 0.0;
        }
        return parameters[static_cast<std::size_t>(index)];
    }
    // Appends the XML form of child `index` to the element, or an empty "zero" for an absent child.
    void appendOperandElement(util::xml::Element& element, int index) const;
    // The subtree's value computed by this node's program, which is built from the subtree at the
    // first evaluation after a change and reused (without allocating) until the next.
    double programValue(const std::vector<double>& parameters) const;

private:
    friend class MathScriptProgram;

    // The node without a parent above this one; this node when it has none.
    const MathScript& root() const {
        const MathScript* node = this;
        while (const MathScript* parent = node->getParent()) {
            node = parent;
        }
        return *node;
    }
    MathScript& root() { return const_cast<MathScript&>(std::as_const(*this).root()); }
    // Marks the programs of this node and its ancestors stale.
    void programsChanged();

    // Only the root's list is read or written.
    std::vector<double> parameters;
    const Leaf leaf{};
    const Operation operation = Operation::Call;
    // Built by the first programValue, kept for the next evaluations. A tree is evaluated from one
    // thread at a time, as its parameters are set on it before every evaluation.
    mutable std::unique_ptr<MathScriptProgram> program;
};

} // namespace kiv::mrl::core
