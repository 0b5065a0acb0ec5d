#pragma once

namespace standin {

class CommandRegistry;

// Registers the host's own commands, in a fixed order.
void registerBuiltinCommands(CommandRegistry& registry);

} // namespace standin
