#pragma once

#include <standin/CommandResult.h>
#include <standin/Scene.h>

#include <string>

// Every node with its path, type, values, mesh and set members, and every connection, as text, so that
// tests can compare whole scenes.
inline std::string sceneSnapshot() {
    const standin::Scene& scene = standin::Scene::instance();
    std::string text;
    for (const auto& [key, node] : scene.nodes()) {
        text += scene.fullPathName(*node) + " " + node->name() + " " + node->type().name + ":";
        for (const auto& attribute : node->valueAttributes()) {
            const standin::Value& value = node->value(*attribute);
            text += " " + attribute->longName + "=";
            if (std::holds_alternative<double>(value))
                text += standin::CommandResult::formatNumber(std::get<double>(value));
            else if (std::holds_alternative<std::string>(value))
                text += std::get<std::string>(value);
            else
                text += std::to_string(std::get<std::vector<std::string>>(value).size());
        }
        text += " faces=" + std::to_string(node->mesh().numPolygons()) +
                " keys=" + std::to_string(node->curve().keys().size()) + " members=";
        for (const auto& member : node->members())
            text += member->name() + ",";
        text += "\n";
    }
    for (const auto& [key, connection] : scene.connections())
        text += connection.source.node->name() + "." + connection.source.attribute->longName + " -> " +
                connection.destination.node->name() + "." + connection.destination.attribute->longName + "\n";
    return text;
}
