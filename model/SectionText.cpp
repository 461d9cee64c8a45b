#include "SectionText.h"
