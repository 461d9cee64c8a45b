#include "Cli.h"

namespace cli {
// print INPUT -o OUT.pdf
void addPrintCommands(std::vector<Command>&) {}
} // namespace cli
