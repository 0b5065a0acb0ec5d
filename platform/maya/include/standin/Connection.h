#pragma once

#include <standin/AttributeSpec.h>
#include <standin/Node.h>

namespace standin {

struct PlugRef {
    NodePtr node;
    std::shared_ptr<AttributeSpec> attribute;

    bool operator==(const PlugRef& other) const { return node == other.node && attribute == other.attribute; }
};

struct Connection {
    PlugRef source;
    PlugRef destination;
};

} // namespace standin
