#pragma once
// A page of everything the primitives draw, shared by the sample tool and the benchmark.

#include "surface/PageSurface.h"

class Declaration;

// Draws the sample from y = -567 and returns the y below it; rows is the table's length.
int DrawSample(PageSurface& surface, const Declaration& declaration, int rows);
// The declaration whose names the footer shows.
Declaration SampleDeclaration();
