#include "Cli.h"

namespace cli {
// pack, unpack --key, keygen
void addPackCommands(std::vector<Command>&) {}
} // namespace cli
