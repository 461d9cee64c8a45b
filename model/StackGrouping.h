#pragma once
// A scanned stack holds the barcodes of many declarations, their pages in any order. Every
// section text carries its declaration's person block, so the texts are grouped by it: a group
// that has each of the eight sections is one declaration, any other group is reported with
// what it lacks and where its pages were.

#include "model/SectionText.h"

#include <QString>

#include <array>
#include <optional>
#include <string>
#include <vector>

// A section text as the reading found it, on the page of that number (the caller's own
// numbering of the pages it read, from 0).
struct PageSectionText {
    int page = 0;
    std::string text;
};

// One person block's texts.
struct StackDeclaration {
    std::string personBlock;
    std::array<std::string, kSectionCount> texts; // each section's text, when the group is whole
    std::vector<Section> missing;                 // sections no text of the group carries
    std::vector<Section> conflicting;             // sections carried by texts that differ
    std::vector<int> pages;                       // the pages of the group's texts, ascending

    bool complete() const { return missing.empty() && conflicting.empty(); }
};

// Why a group is no whole declaration, in the user's words ("нет раздела 3; раздел 1 прочитан с
// разными сведениями"); empty for a complete one.
QString IncompleteReason(const StackDeclaration& declaration);

struct StackGrouping {
    std::vector<StackDeclaration> declarations; // in the order of their first page
    std::vector<int> strayPages;                // pages with texts of no section or no person block
};

// The section a section text belongs to, told by the tag of its body's first group;
// nothing when it is no section text.
std::optional<Section> SectionOfSectionText(const std::string& text);

// Groups the texts by person block, byte for byte. The same text read twice (a symbol printed
// twice, a page scanned twice) counts once.
StackGrouping GroupByPersonBlock(const std::vector<PageSectionText>& texts);
