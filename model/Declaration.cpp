#include "Declaration.h"
