#pragma once

#include <cstdint>

namespace kiv::mrl::core {

class InstanceReference;

// Templates are kilobytes of XML; a stream that declares more than this is refused before anything
// is allocated for it (a few bytes can declare gigabytes).
constexpr std::uint64_t maxTemplateBytes = std::uint64_t{64} << 20;

// Asks for a template file (".prm", plain XML or Huffman-coded) over the main window and creates its
// tools as the last children of parent, the root when null. A file that cannot be read, is too
// large, is damaged or holds no tool is reported and creates nothing.
void browseTemplate(InstanceReference* parent);

// Asks where to save and writes the whole tool tree there as a plain XML template, with the tools'
// save data and recorded inputs when withSaveData. A file that cannot be written is reported.
void saveTemplate(bool withSaveData);

} // namespace kiv::mrl::core
