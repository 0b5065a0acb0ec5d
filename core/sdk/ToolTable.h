#pragma once

namespace kiv::mrl {

class CCameraPlugin;

// The number of rows of the built-in tool table; its indices run from 0 to 40.
constexpr int toolTableSize = 41;

// Makes a new descriptor of one built-in tool, which the caller destroys with destroyMe.
using ToolFactory = CCameraPlugin* (*)();

// Puts the factory into the row at index (null empties the row); nothing outside the table. The
// library of the built-in tools fills the rows when it is loaded, before any core attaches, so the
// core itself depends on no tool.
void setToolFactory(int index, ToolFactory factory);

// A new descriptor of the built-in tool at index, which the caller destroys with destroyMe; null
// outside the table and for a row whose tool is not part of this build. The table's order is the
// order in which the tools are registered, so an earlier tool wins an alias shared with a later one.
// Readers ask every index below toolTableSize rather than stopping at the first null.
CCameraPlugin* getPlugin(int index);

} // namespace kiv::mrl
