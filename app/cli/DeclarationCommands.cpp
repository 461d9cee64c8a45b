#include "Cli.h"

namespace cli {
void addDeclarationCommands(std::vector<Command>&) {}
} // namespace cli
