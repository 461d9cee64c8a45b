#pragma once
// The lists of the title page's two editable choices, in code page 1251 and in list order.

#include <string>
#include <vector>

// The 83 region names of the region list (ComboBox3); a new declaration takes the first.
const std::vector<std::string>& RegionNames();
// The four relations offered for a relative (ComboBox2); a new declaration takes the last.
const std::vector<std::string>& RelationNames();
