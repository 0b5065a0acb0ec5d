#pragma once

#include "mathscript/MathScript.h"

#include <string>
#include <vector>

// The node kinds of expression trees, each with the factory that reads it from its element. The
// inner kinds compute their subtree through its program (MathScriptProgram), which knows their
// operations.
namespace kiv::mrl::core::MathScript_Default {

// The factory of the node kind Node, nested in it as Node::Factory: Node::read builds the node
// from the element and the name the factory answers to.
template <typename Node> class KindFactory : public MathScript::Factory {
public:
    using MathScript::Factory::Factory;
    MathScript* createInstance(const util::xml::Element& element) override {
        return Node::read(getName(), element);
    }
};

// "zero": always 0.0; whatever the element holds is ignored.
class Zero final : public MathScript {
public:
    using Factory = KindFactory<Zero>;
    static MathScript* read(const std::string& name, const util::xml::Element& element);

    Zero() : MathScript(Leaf{Leaf::Number, 0.0, 0}) {}

    util::xml::Element serialize() const override;
    double getValue() const override;
    double valueIn(const std::vector<double>& parameters) const override;
};

// "constant": a number read from the element's text as a text stream reads a double, kept as the
// node's leaf number.
class Constant final : public MathScript {
public:
    using Factory = KindFactory<Constant>;
    static MathScript* read(const std::string& name, const util::xml::Element& element);

    explicit Constant(double value = 0.0) : MathScript(Leaf{Leaf::Number, value, 0}) {}

    util::xml::Element serialize() const override;
    double getValue() const override;
    double valueIn(const std::vector<double>& parameters) const override;
};

// "parameter": the tree's parameter whose index the element's text gives, kept as the node's leaf
// index.
class Parameter final : public MathScript {
public:
    using Factory = KindFactory<Parameter>;
    static MathScript* read(const std::string& name, const util::xml::Element& element);

    explicit Parameter(int index = 0) : MathScript(Leaf{Leaf::Parameter, 0.0, index}) {}

    util::xml::Element serialize() const override;
    double getValue() const override;
    double valueIn(const std::vector<double>& parameters) const override;
};

// "sum": every child added in order, starting from 0.0.
class Sum final : public MathScript {
public:
    using Factory = KindFactory<Sum>;
    static MathScript* read(const std::string& name, const util::xml::Element& element);

    Sum() : MathScript(Operation::Sum) {}

    util::xml::Element serialize() const override;
    double getValue() const override { return programValue(treeParameters()); }
    double valueIn(const std::vector<double>& parameters) const override { return programValue(parameters); }
};

// The operation on child 0, written under the element name the node was read from.
template <MathScript::Operation computed> class UnaryFunction final : public MathScript {
public:
    using Factory = KindFactory<UnaryFunction>;
    static MathScript* read(const std::string& name, const util::xml::Element& element) {
        auto* node = new UnaryFunction(name);
        appendOperands(*node, element, 1);
        return node;
    }

    explicit UnaryFunction(const std::string& name) : MathScript(computed), name(name) {}

    util::xml::Element serialize() const override {
        util::xml::Element element = util::xml::Tag(name);
        appendOperandElement(element, 0);
        return element;
    }

    double getValue() const override { return programValue(treeParameters()); }
    double valueIn(const std::vector<double>& parameters) const override { return programValue(parameters); }

private:
    std::string name;
};

// The operation on children 0 and 1, written under the element name the node was read from.
// Comparisons give 1.0 or 0.0.
template <MathScript::Operation computed> class BinaryFunction final : public MathScript {
public:
    using Factory = KindFactory<BinaryFunction>;
    static MathScript* read(const std::string& name, const util::xml::Element& element) {
        auto* node = new BinaryFunction(name);
        appendOperands(*node, element, 2);
        return node;
    }

    explicit BinaryFunction(const std::string& name) : MathScript(computed), name(name) {}

    util::xml::Element serialize() const override {
        util::xml::Element element = util::xml::Tag(name);
        appendOperandElement(element, 0);
        appendOperandElement(element, 1);
        return element;
    }

    double getValue() const override { return programValue(treeParameters()); }
    double valueIn(const std::vector<double>& parameters) const override { return programValue(parameters); }

private:
    std::string name;
};

} // namespace kiv::mrl::core::MathScript_Default
