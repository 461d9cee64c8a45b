#include "DeclarationJson.h"
