#pragma once

namespace kiv::mrl::core {

class InstanceReference;

// Asks for a template file (".prm", plain XML or Huffman-coded) over the main window and creates its
// tools as the last children of parent, the root when null. A file that cannot be read, is damaged
// or larger than a template can be (a few bytes can declare gigabytes), or holds no tool is
// reported and creates nothing.
void browseTemplate(InstanceReference* parent);

// Asks where to save and writes the whole tool tree there as a plain XML template, with the tools'
// save data and recorded inputs when withSaveData. A file that cannot be written is reported.
void saveTemplate(bool withSaveData);

} // namespace kiv::mrl::core
