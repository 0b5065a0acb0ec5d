#pragma once

#include "kiv/util/Composite_Dynamic.h"
#include "kiv/util/DynamicObject.h"
#include "kiv/util/FactoryManager.h"
#include "kiv/util/xml/Element.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::core {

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
    // Computed afresh from the subtree; never allocates.
    virtual double getValue() const = 0;
    // getValue with the tree's parameter list already in hand, which the default kinds pass down
    // their subtree so that the root is looked up once per evaluation rather than once per
    // parameter node. A kind that computes its value in getValue alone is asked through it.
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

    // Each change of the operands tells the node, so that kinds can keep them at hand.
    void onChildPostAttach(MathScript*, int) override { operandsChanged(); }
    void onChildPostDetach(MathScript*, int) override { operandsChanged(); }

protected:
    // What a parent reads of an operand without a virtual call: a fixed number (zeros and
    // constants) or the tree's parameter of an index. Such leaves are most of a tree's nodes.
    struct Leaf {
        enum Kind : unsigned char { Computed, Number, Parameter };
        Kind kind = Computed;
        double number = 0.0;
        int index = 0;
    };

    MathScript() = default;
    explicit MathScript(const Leaf& leaf) : leaf(leaf) {}

    // The leaf this node is, for the kinds that are one.
    const Leaf& leafOf() const { return leaf; }

    // Builds the element's child elements through the registry and appends them to the node, at
    // most `wanted` of them (all for -1). Text and comments are no operands, and an element no
    // factory builds is skipped, except that an operand of a fixed count that cannot be built is
    // kept in its place as a zero when a later one is built.
    static void appendOperands(MathScript& node, const util::xml::Element& element, int wanted);
    // The value of child `index`; an absent child counts as 0.0.
    double operandValue(int index) const;
    // Inline, since every default node asks its operands through it once per evaluation. A leaf
    // operand is read here; only the other kinds cost a virtual call.
    double operandValue(int index, const std::vector<double>& parameters) const {
        return valueOf(getChild(index), parameters);
    }
    // The value of an operand fetched with getChild; an absent one counts as 0.0.
    static double valueOf(const MathScript* operand, const std::vector<double>& parameters) {
        if (operand == nullptr) {
            return 0.0;
        }
        switch (operand->leaf.kind) {
        case Leaf::Number:
            return operand->leaf.number;
        case Leaf::Parameter:
            return parameterIn(parameters, operand->leaf.index);
        case Leaf::Computed:
            break;
        }
        return operand->valueIn(parameters);
    }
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
    // After an operand came or went.
    virtual void operandsChanged() {}

private:
    // The node without a parent above this one; this node when it has none.
    const MathScript& root() const {
        const MathScript* node = this;
        while (const MathScript* parent = node->getParent()) {
            node = parent;
        }
        return *node;
    }
    MathScript& root() { return const_cast<MathScript&>(std::as_const(*this).root()); }

    // Only the root's list is read or written.
    std::vector<double> parameters;
    const Leaf leaf{};
};

} // namespace kiv::mrl::core
