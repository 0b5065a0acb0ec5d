/*
 * Describes a link between two plugs, each a node together with one of its attributes.
 */
#pragma once

#include <standin/AttributeDefinition.h>
#include <standin/Node.h>

namespace standin {

struct PlugRef {
    NodePtr node;
    std::shared_ptr<AttributeDefinition> attribute;

    // Attributes compare by pointer, so separate definitions with equal names differ.
    bool operator==(const PlugRef& other) const { return node == other.node && attribute == other.attribute; }
};

struct Connection {
    PlugRef source;
    PlugRef destination;
};

} // namespace standin
